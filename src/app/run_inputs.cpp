/*
 * Holds the script, event log and recorder that a run shares from before its session until after
 * it. The calls go in order: open, then start_recording once a scene exists, then finish_recording
 * with the run's exit code.
 */
#include "app/run_inputs.h"

#include <utility>

#include "platform/log/event_log.h"
#include "platform/log/log.h"

namespace app {

RunInputs::RunInputs() : error_sink_(std::make_shared<platform::EventLogErrorSink>()) {
    // Error lines of the run reach the event log too, once it is open.
    platform::Log::add_sink(error_sink_);
}

RunInputs::~RunInputs() {
    // The sink goes first, so no error line is passed on to a log that has been closed.
    platform::Log::remove_sink(error_sink_);
    platform::EventLog::close();
}

platform::Status RunInputs::open(const std::optional<std::filesystem::path>& script,
                                 const std::optional<std::filesystem::path>& events,
                                 const std::optional<std::filesystem::path>& record) {
    // The script is read first, so a faulty one fails before the event log or the recording is
    // opened.
    if (script) {
        auto loaded = Script::load(*script);
        if (!loaded) return platform::Status::fail(loaded.error());
        script_ = std::move(*loaded);
    }
    if (events)
        if (platform::Status s = platform::EventLog::open(*events); !s) return s;
    if (record) {
        auto recorder = SessionRecorder::open(*record);
        if (!recorder) return platform::Status::fail(recorder.error());
        recorder_ = std::move(*recorder);
    }
    return platform::Status::ok();
}

void RunInputs::start_recording(platform::Scene& scene, std::uint32_t seed) {
    if (recorder_) recorder_->attach(scene, seed);
}

int RunInputs::finish_recording(int exit_code) {
    if (!recorder_) return exit_code;
    platform::Status s = recorder_->finish();
    // Dropped even after a failure, so a later finish does nothing and a later copy reports that
    // no recording runs.
    recorder_.reset();
    if (s) return exit_code;
    platform::Log::error(s.error());
    // A code the run has already set is kept, as it tells of the earlier fault.
    return exit_code == 0 ? 1 : exit_code;
}

platform::Status RunInputs::copy_recording(const std::filesystem::path& to) {
    if (!recorder_) return platform::Status::fail("nothing is being recorded (no --record)");
    return recorder_->write_copy(to);
}

}  // namespace app
