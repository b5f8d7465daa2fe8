/*
 * Looks up the analytics service afresh at each send and hands the event over; the catalogue
 * overload goes through the general one, so both share one missing-service check.
 */
#include "ads/analytics_events.h"

#include <atomic>
#include <string>

#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/services/services_module.h"

namespace dojo {

namespace {

// Once per run: a scene without analytics would otherwise log at every kill.
std::atomic<bool> missing_reported{false};

}  // namespace

void send_event(const platform::Scene& scene, std::string_view event, std::string_view parameter,
                int value) {
    auto* services = scene.module<platform::ServicesModule>();
    if (services == nullptr || services->services().analytics == nullptr) {
        // exchange returns the old value, so just one caller logs even if threads race; the flag
        // is shared by every scene.
        if (!missing_reported.exchange(true))
            platform::Log::error("analytics: no analytics service in the scene; event \"" +
                                 std::string(event) + "\" and all later events are dropped");
        return;
    }
    services->services().analytics->send(event, parameter, value);
}

void send_event(const platform::Scene& scene, const AnalyticsEvent& event, int value) {
    // Four arguments select the general overload, so this doesn't call itself.
    send_event(scene, event.name, event.parameter, value);
}

}  // namespace dojo
