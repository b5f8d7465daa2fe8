/*
 * Passes each message to the registered sinks, and turns raw text into something a terminal can
 * show. A write copies the sink list under the global mutex and calls the sinks after releasing
 * it, so they can run on several threads at once and must guard their own state. The console sink
 * filters by level and escapes the text, while the memory sink stores it unchanged for later
 * queries.
 */
#include "platform/log/log.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace platform {

namespace {
std::mutex g_mutex;
// A function-local static is built on first use, so sinks can be added during static
// initialisation elsewhere.
std::vector<std::shared_ptr<LogSink>>& sinks() {
    static std::vector<std::shared_ptr<LogSink>> s;
    return s;
}
}  // namespace

const char* to_string(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enumerators.
    return "info";
}

namespace {

// Length of the UTF-8 sequence at the start of `text`, or 0 when it is not one.
std::size_t utf8_length(std::string_view text, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // `text` must not be empty, which the loop in printable() ensures.
    const unsigned char lead = byte(0);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xe  ? 3
                         : (lead >> 3) == 0x1e ? 4
                                               : 0;
    // The length test keeps the loop below from reading past the end when a sequence is cut short.
    if (length == 0 || length > text.size()) return 0;
    // The shift leaves the payload bits of the lead byte: 0x1f, 0x0f or 0x07 for lengths 2, 3 and
    // 4. For the bytes c3 a9, c3 gives 3, then 3 << 6 | 0x29 gives 0xe9.
    code = length == 1 ? lead : lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    // Overlong forms and surrogates are not UTF-8 either.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The bytes c0 80 decode to 0, below the 0x80 that two bytes must reach, so they are refused.
    if (code < kSmallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return length;
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char escape[12];
    while (!text.empty()) {
        char32_t code = 0;
        const std::size_t length = utf8_length(text, code);
        if (length == 0) {
            // Only one byte is dropped, so decoding resumes at the very next one: e2 followed by
            // "A" becomes \xe2 and then A.
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(text[0]));
            out += escape;
            text.remove_prefix(1);
            continue;
        }
        if (code == '\n') {
            out += "\\n";
        } else if (code == '\t') {
            out += "\\t";
        } else if (code == '\r') {
            out += "\\r";
        } else if (code < 0x20 || code == 0x7f) {
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(code));
            out += escape;
        } else if (code >= 0x80 && code < 0xa0) {
            // C1 controls arrive as two bytes, such as c2 9b for 0x9b, so they are tested by code
            // point after decoding.
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(code));
            out += escape;
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out;
}

void ConsoleSink::write(LogLevel level, std::string_view text) {
    // This relies on the enumerators being declared from least to most severe.
    if (level < minimum_) return;
    const std::string line = printable(text);
    std::fprintf(stderr, "%s: %s\n", to_string(level), line.c_str());
}

void MemorySink::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

std::vector<MemorySink::Line> MemorySink::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

int MemorySink::count(LogLevel level, std::string_view part) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
        // An empty `part` is found in any text, so the count is then by level alone.
        return l.level == level && l.text.find(part) != std::string::npos;
    }));
}

void MemorySink::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void Log::add_sink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(g_mutex);
    sinks().push_back(std::move(sink));
}

void Log::remove_sink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(g_mutex);
    auto& s = sinks();
    // Removes every registration of this sink. Adding does not check for duplicates, so a sink
    // added twice gets each line twice.
    s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}

void Log::clear_sinks() {
    std::lock_guard lock(g_mutex);
    sinks().clear();
}

void Log::write(LogLevel level, std::string_view text) {
    std::vector<std::shared_ptr<LogSink>> copy;
    {
        std::lock_guard lock(g_mutex);
        // The copied shared pointers keep each sink alive through the loop below even if it is
        // removed meanwhile, and a sink may add or remove sinks without deadlocking.
        copy = sinks();
    }
    for (auto& sink : copy) sink->write(level, text);
}

}  // namespace platform
