/*
 * Builds the local set of services; only the adverts are tied to the scene, whose driver module
 * holds them weakly, so the returned pointer keeps them alive.
 */
#include "platform/services/services.h"

#include "platform/services/local_address_opener.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_push_service.h"

namespace platform {

Services Services::local(Scene& scene, LocalAdvertService::Settings advert_settings) {
    Services s;
    s.analytics = std::make_shared<LocalAnalytics>();
    s.adverts = LocalAdvertService::create_in(scene, advert_settings);
    s.push = std::make_shared<LocalPushService>();
    s.opener = std::make_shared<LocalAddressOpener>();
    return s;
}

}  // namespace platform
