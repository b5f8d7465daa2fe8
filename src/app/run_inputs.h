#pragma once
// What the window and headless runs set up alike before the game starts: the script of timed
// inputs, the event log with the run's error lines copied into it, and the recording of the
// session's inputs.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/script.h"
#include "app/session_recorder.h"
#include "platform/core/result.h"

namespace platform {
class EventLogErrorSink;
class Scene;
}  // namespace platform

namespace app {

class RunInputs {
  public:
    RunInputs();
    /// Closes (and flushes) the event log.
    ~RunInputs();
    RunInputs(const RunInputs&) = delete;
    RunInputs& operator=(const RunInputs&) = delete;

    /// Reads the script at `script`, opens the event log at `events` and the recording at
    /// `record` (each may be none); the error names the file, and the line of a script at fault.
    platform::Status open(const std::optional<std::filesystem::path>& script,
                          const std::optional<std::filesystem::path>& events,
                          const std::optional<std::filesystem::path>& record = std::nullopt);
    /// The script read, or null without one.
    const Script* script() const { return script_ ? &*script_ : nullptr; }

    /// With a recording open, starts recording `scene`'s inputs (`seed`: the run's seed).
    void start_recording(platform::Scene& scene, std::uint32_t seed);
    /// Ends the recording, if one runs; returns `exit_code`, or 1 in place of 0 when the
    /// recording could not all be written (said in one error line).
    int finish_recording(int exit_code);
    /// Writes the recording so far, closed as a finished one is, to `to`; fails when no
    /// recording runs or the copy could not be made (the error says which).
    platform::Status copy_recording(const std::filesystem::path& to);

  private:
    std::optional<Script> script_;
    std::unique_ptr<SessionRecorder> recorder_;
    std::shared_ptr<platform::EventLogErrorSink> error_sink_;
};

}  // namespace app
