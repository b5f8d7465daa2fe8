#pragma once
// The outside services the game talks to, one of each, built once by the app and handed to the
// game. Tests and headless runs use the local set.

#include <memory>

#include "platform/services/address_opener.h"
#include "platform/services/advert_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/local_advert_service.h"
#include "platform/services/push_service.h"

namespace platform {

class Scene;

struct Services {
    std::shared_ptr<AnalyticsService> analytics;
    std::shared_ptr<AdvertService> adverts;
    std::shared_ptr<PushService> push;
    std::shared_ptr<AddressOpener> opener;

    /// The local implementations; the advert service runs in `scene`'s frame.
    static Services local(Scene& scene, LocalAdvertService::Settings advert_settings = {});
};

}  // namespace platform
