#include "platform/log/log.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {
std::mutex g_mutex;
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
    return "info";
}

void ConsoleSink::write(LogLevel level, std::string_view text) {
    if (level < minimum_) return;
    std::fprintf(stderr, "%s: %.*s\n", to_string(level), static_cast<int>(text.size()),
                 text.data());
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
        copy = sinks();
    }
    for (auto& sink : copy) sink->write(level, text);
}

}  // namespace platform
