#pragma once
// What the window and headless runs set up alike before the game starts: the script of timed
// inputs, and the event log with the run's error lines copied into it.

#include <filesystem>
#include <memory>
#include <optional>

#include "app/script.h"
#include "platform/core/result.h"

namespace platform {
class EventLogErrorSink;
}

namespace app {

class RunInputs {
  public:
    RunInputs();
    /// Closes (and flushes) the event log.
    ~RunInputs();
    RunInputs(const RunInputs&) = delete;
    RunInputs& operator=(const RunInputs&) = delete;

    /// Reads the script at `script` and opens the event log at `events` (either may be none);
    /// the error names the file, and the line of a script at fault.
    platform::Status open(const std::optional<std::filesystem::path>& script,
                          const std::optional<std::filesystem::path>& events);
    /// The script read, or null without one.
    const Script* script() const { return script_ ? &*script_ : nullptr; }

  private:
    std::optional<Script> script_;
    std::shared_ptr<platform::EventLogErrorSink> error_sink_;
};

}  // namespace app
