#pragma once
// The engine's log: one line per message, fanned out to any number of sinks (the console, the
// event log, a test's memory sink).

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

const char* to_string(LogLevel level);

/// `text` safe to print on a terminal: control characters (C0, DEL, C1) and bytes that are not
/// UTF-8 are written as escapes ("\n", "\x1b", "\u009b"), so text from outside can neither
/// start a line of its own nor send the terminal a command.
std::string printable(std::string_view text);

/// Receives every line the log writes.
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view text) = 0;
};

/// Writes lines to standard error ("info: ...", "warning: ...", "error: ..."), each made
/// printable().
class ConsoleSink : public LogSink {
  public:
    explicit ConsoleSink(LogLevel minimum = LogLevel::Info) : minimum_(minimum) {}
    void write(LogLevel level, std::string_view text) override;

  private:
    LogLevel minimum_;
};

/// Keeps every line in memory; tests read it.
class MemorySink : public LogSink {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    void write(LogLevel level, std::string_view text) override;
    std::vector<Line> lines() const;
    /// Number of lines at `level` whose text contains `part`.
    int count(LogLevel level, std::string_view part = {}) const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

/// The process-wide log. Sinks are shared so a caller may keep its own handle on one.
class Log {
  public:
    static void add_sink(std::shared_ptr<LogSink> sink);
    static void remove_sink(const std::shared_ptr<LogSink>& sink);
    static void clear_sinks();

    static void write(LogLevel level, std::string_view text);
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
};

}  // namespace platform
