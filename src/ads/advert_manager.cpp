#include "ads/advert_manager.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/services/advert_service.h"
#include "platform/services/services_module.h"

namespace dojo {

using platform::Log;

AdvertManager::AdvertManager(const AdvertManager& other)
    : Cloneable(other),
      reward(other.reward),
      ads_ended(other.ads_ended),
      ad_closed(other.ad_closed),
      ad_failed_to_load(other.ad_failed_to_load),
      requests_to_skip(other.requests_to_skip),
      interstitial_unit_id(other.interstitial_unit_id),
      rewarded_unit_id(other.rewarded_unit_id),
      keyword(other.keyword) {}

void AdvertManager::on_created() {
    requests_to_skip = 2;
    instance = this;
}

void AdvertManager::on_first_frame() {
    platform::AdvertService* service = advert_service();
    if (service == nullptr) return;
    // Start the service; the game does not care how that goes.
    service->initialize([](const platform::Status&) {});
    // Load the first advert at once.
    load_interstitial();
    load_rewarded();
}

void AdvertManager::on_destroyed() {
    for (auto* slot : {&interstitial_ad_, &rewarded_ad_}) {
        if (*slot) (*slot)->destroy();
        *slot = nullptr;
    }
}

void AdvertManager::load_interstitial() {
    load_into(&AdvertManager::interstitial_ad_, platform::AdFormat::Interstitial,
              interstitial_unit_id);
}

void AdvertManager::load_rewarded() {
    // A deployment without a rewarded unit offers no rewarded advert.
    if (rewarded_unit_id.empty()) return;
    load_into(&AdvertManager::rewarded_ad_, platform::AdFormat::Rewarded, rewarded_unit_id);
}

void AdvertManager::load_into(std::shared_ptr<platform::Advert> AdvertManager::*slot,
                              platform::AdFormat format, const std::string& unit) {
    platform::AdvertService* service = advert_service();
    if (service == nullptr) return;
    const bool rewarded = format == platform::AdFormat::Rewarded;
    const std::string kind = rewarded ? "rewarded" : "interstitial";

    // Drop the advert held now.
    if (this->*slot) {
        (this->*slot)->destroy();
        this->*slot = nullptr;
    }
    Log::info(rewarded ? "Loading the rewarded ad." : "Loading the interstitial ad.");
    // The request carries the targeting keyword.
    platform::AdRequest request;
    request.format = format;
    if (!keyword.empty()) request.keywords.push_back(keyword);
    // The answer arrives on a later frame; nothing retries a failure, the next show request
    // does.
    platform::Ref<AdvertManager> self(this);
    service->load(
        unit, request,
        [self, slot, kind](platform::Result<std::shared_ptr<platform::Advert>> answer) {
            std::shared_ptr<platform::Advert> loaded;
            if (answer) loaded = std::move(answer.value());
            if (!self) {
                // The manager left the scene while the load ran.
                if (loaded) loaded->destroy();
                return;
            }
            if (loaded == nullptr) {
                const std::string error = answer ? "no advert came back" : answer.error();
                Log::error(kind + " ad failed to load an ad with error : " + error);
                return;
            }
            Log::info(kind == "rewarded"
                          ? "Rewarded ad loaded with response : " + loaded->ad_unit_id()
                          : "Interstitial ad loaded with response : " + loaded->ad_unit_id());
            // Two loads overlap when a show request came while one was pending;
            // the later answer replaces the earlier, so one handle is held at a time.
            AdvertManager& manager = *self;
            if (manager.*slot) (manager.*slot)->destroy();
            manager.*slot = std::move(loaded);
        });
}

void AdvertManager::show_interstitial() {
    // None ready: ask for one and leave the countdown alone.
    if (interstitial_ad_ == nullptr || !interstitial_ad_->can_show()) {
        load_interstitial();
        return;
    }
    // The countdown has run out: show, and start it again.
    if (requests_to_skip <= 0) {
        requests_to_skip = 2;
        interstitial_ad_->show();
        return;
    }
    // Skip this request.
    requests_to_skip -= 1;
}

bool AdvertManager::rewarded_ready() const {
    return rewarded_ad_ && rewarded_ad_->can_show();
}

bool AdvertManager::show_rewarded(const std::function<void(bool earned)>& closed) {
    if (!rewarded_ready()) {
        load_rewarded();
        return false;
    }
    // The reward comes before the close; the game acts once the advert is off the screen.
    auto reward = std::make_shared<bool>(false);
    platform::Ref<AdvertManager> self(this);
    rewarded_ad_->on_earned_reward = [reward] { *reward = true; };
    rewarded_ad_->on_closed = [self, reward, closed] {
        if (!self) return;
        // A fresh advert for the next offer; the closed one is dropped with it.
        self->load_rewarded();
        if (closed) closed(*reward);
    };
    // Another advert still on the screen: this one stays loaded for the next press.
    rewarded_ad_->on_failed_to_show = [self, closed](const std::string&) {
        if (self && closed) closed(false);
    };
    rewarded_ad_->show();
    return true;
}

void AdvertManager::handle_ad_loaded() {
    Log::info("HandleAdLoaded event received");
}

void AdvertManager::handle_ad_opened() {
    Log::info("HandleAdOpened event received");
}

void AdvertManager::handle_ad_closed() {
    Log::info("HandleAdClosed event received");
    load_interstitial();
}

platform::AdvertService* AdvertManager::advert_service() {
    auto* services = scene().module<platform::ServicesModule>();
    platform::AdvertService* service = services ? services->services().adverts.get() : nullptr;
    if (service == nullptr && !missing_service_reported_) {
        missing_service_reported_ = true;
        Log::error("AdvertManager: no advert service in the scene; interstitial adverts are off");
    }
    return service;
}

}  // namespace dojo
