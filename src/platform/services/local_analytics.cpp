/*
 * Checks both names before it records anything, so a refused event leaves only its warning and
 * reaches neither the list nor the event log.
 */
#include "platform/services/local_analytics.h"

#include "platform/log/event_log.h"
#include "platform/log/log.h"

namespace platform {

void LocalAnalytics::send(std::string_view event, std::string_view parameter, int value) {
    if (event.empty()) {
        Log::warning("analytics: event not sent: its name is empty");
        return;
    }
    if (parameter.empty()) {
        Log::warning("analytics: event " + std::string(event) +
                     " not sent: its parameter name is empty");
        return;
    }
    // Stored as owned strings, since the caller's views may point at text that is gone after the
    // call.
    sent_.push_back({std::string(event), std::string(parameter), value});
    EventLog::write(
        "analytics",
        {{"name", std::string(event)}, {"param", std::string(parameter)}, {"value", value}});
    Log::info("analytics: " + std::string(event) + " " + std::string(parameter) + "=" +
              std::to_string(value));
}

}  // namespace platform
