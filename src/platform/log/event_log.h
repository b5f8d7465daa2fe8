#pragma once
// The event log: one JSON object a line, each with the game time `t` and a `type` ("analytics",
// "screen", "fight", "advert", "error", ...). Developers and scenario tests read it; it is off
// unless a file or a memory buffer is attached.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"
#include "platform/log/log.h"

namespace platform {

class EventLog {
  public:
    /// Starts writing to `file` (truncated). One clear error when it cannot be opened.
    static Status open(const std::filesystem::path& file);
    /// Keeps lines in memory instead (tests); read them with lines().
    static void capture_in_memory();
    /// Stops writing and closes the file.
    static void close();
    static bool enabled();

    /// The clock that stamps `t` (game seconds); 0 until one is set.
    static void set_clock(std::function<double()> clock);

    /// Writes {"t": <now>, "type": type, ...fields}. Does nothing while the log is off.
    static void write(std::string_view type, nlohmann::json fields = nlohmann::json::object());

    /// Hands every line written from now on to `listener`, whether or not the log is on (a
    /// built-in player watches the game this way). Called after the line is written, outside
    /// the log's lock, so a listener may write lines of its own.
    using Listener = std::function<void(const nlohmann::json&)>;
    static std::uint64_t add_listener(Listener listener);
    static void remove_listener(std::uint64_t id);

    /// Lines kept by capture_in_memory(), oldest first.
    static std::vector<nlohmann::json> lines();
    /// Lines of one type kept by capture_in_memory().
    static std::vector<nlohmann::json> lines(std::string_view type);
};

/// A log sink that copies error lines into the event log as {"type": "error", "text": ...}.
class EventLogErrorSink : public LogSink {
  public:
    void write(LogLevel level, std::string_view text) override {
        if (level == LogLevel::Error) EventLog::write("error", {{"text", std::string(text)}});
    }
};

}  // namespace platform
