/*
 * Builds one JSON object per event and sends it to a file or a memory buffer, and to the
 * registered listeners. All of it rests on one process-wide state behind a single mutex. File and
 * memory are alternatives: choosing either first closes the other and drops the kept lines, while
 * the clock and the listeners stay. Listeners alone are enough for events to be built, even though
 * the log then reports itself as not enabled.
 */
#include "platform/log/event_log.h"

#include <mutex>

namespace platform {

namespace {
struct State {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool memory = false;
    std::vector<nlohmann::json> kept;
    std::function<double()> clock;
    std::vector<std::pair<std::uint64_t, EventLog::Listener>> listeners;
    std::uint64_t next_listener = 1;
};
State& state() {
    static State s;
    return s;
}
// The caller must already hold the mutex, which is not recursive. Kept lines are cleared too, so
// they have to be read before closing.
void close_locked(State& s) {
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.memory = false;
    s.kept.clear();
}
}  // namespace

Status EventLog::open(const std::filesystem::path& file) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The old output is closed before the new file is tried, so a failed open leaves the log off.
    close_locked(s);
    s.file = std::fopen(file.c_str(), "w");
    if (!s.file) return Status::fail("cannot write the event log " + file.string());
    return Status::ok();
}

void EventLog::capture_in_memory() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    close_locked(s);
    s.memory = true;
}

void EventLog::close() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    close_locked(s);
}

bool EventLog::enabled() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.file || s.memory;
}

void EventLog::set_clock(std::function<double()> clock) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.clock = std::move(clock);
}

std::uint64_t EventLog::add_listener(Listener listener) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    const std::uint64_t id = s.next_listener++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void EventLog::remove_listener(std::uint64_t id) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& entry) { return entry.first == id; });
}

void EventLog::write(std::string_view type, nlohmann::json fields) {
    State& s = state();
    std::vector<Listener> listeners;
    nlohmann::json line = nlohmann::json::object();
    {
        std::lock_guard lock(s.mutex);
        if (!s.file && !s.memory && s.listeners.empty()) return;
        // The clock runs under the lock, so it must not call back into the event log.
        line["t"] = s.clock ? s.clock() : 0.0;
        line["type"] = type;
        // Fields are copied last, so one named "t" or "type" replaces the value set above.
        // Anything but an object adds nothing.
        if (fields.is_object())
            for (auto& [k, v] : fields.items()) line[k] = v;
        if (s.memory) s.kept.push_back(line);
        if (s.file) {
            const std::string text =
                line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            std::fputs(text.c_str(), s.file);
            std::fputc('\n', s.file);
            // Flushing each line hands it to the system at once, so it survives a later crash of
            // the process.
            std::fflush(s.file);
        }
        // Listeners are copied so they can run after the lock is released. One removed after this
        // point still receives this line.
        for (const auto& entry : s.listeners) listeners.push_back(entry.second);
    }
    for (const Listener& listener : listeners) listener(line);
}

std::vector<nlohmann::json> EventLog::lines() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.kept;
}

std::vector<nlohmann::json> EventLog::lines(std::string_view type) {
    std::vector<nlohmann::json> out;
    // The other overload takes the lock itself, so it must not be held here.
    for (auto& l : lines())
        if (l.value("type", "") == type) out.push_back(l);
    return out;
}

}  // namespace platform
