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
    platform::Log::remove_sink(error_sink_);
    platform::EventLog::close();
}

platform::Status RunInputs::open(const std::optional<std::filesystem::path>& script,
                                 const std::optional<std::filesystem::path>& events) {
    if (script) {
        auto loaded = Script::load(*script);
        if (!loaded) return platform::Status::fail(loaded.error());
        script_ = std::move(*loaded);
    }
    if (events) return platform::EventLog::open(*events);
    return platform::Status::ok();
}

}  // namespace app
