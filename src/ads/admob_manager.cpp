#include "ads/admob_manager.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/services/advert_service.h"
#include "platform/services/services_module.h"

namespace dojo {

using platform::Log;

AdmobManager::AdmobManager(const AdmobManager& other)
    : Cloneable(other),
      reward(other.reward),
      AdsisEnd(other.AdsisEnd),
      close(other.close),
      failedToLoad(other.failedToLoad),
      ad(other.ad),
      adUnitId(other.adUnitId),
      rewardedAdUnitId(other.rewardedAdUnitId),
      keyword(other.keyword) {}

void AdmobManager::on_created() {
    ad = 2;
    instance = this;
}

void AdmobManager::on_first_frame() {
    platform::AdvertService* service = adverts();
    if (service == nullptr) return;
    // 1. Start the service; the game does not care how that goes.
    service->initialize([](platform::Status) {});
    // 2. Load the first advert at once.
    LoadInterstitialAd();
    LoadRewardedAd();
}

void AdmobManager::on_destroyed() {
    for (auto* slot : {&interstitialAd, &rewardedAd}) {
        if (*slot) (*slot)->destroy();
        *slot = nullptr;
    }
}

void AdmobManager::LoadInterstitialAd() {
    LoadInto(&AdmobManager::interstitialAd, platform::AdFormat::Interstitial, adUnitId);
}

void AdmobManager::LoadRewardedAd() {
    // A deployment without a rewarded unit offers no rewarded advert.
    if (rewardedAdUnitId.empty()) return;
    LoadInto(&AdmobManager::rewardedAd, platform::AdFormat::Rewarded, rewardedAdUnitId);
}

void AdmobManager::LoadInto(std::shared_ptr<platform::Advert> AdmobManager::*slot,
                            platform::AdFormat format, const std::string& unit) {
    platform::AdvertService* service = adverts();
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
    platform::Ref<AdmobManager> self(this);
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
            AdmobManager& manager = *self;
            if (manager.*slot) (manager.*slot)->destroy();
            manager.*slot = std::move(loaded);
        });
}

void AdmobManager::ShowInterstitial() {
    // 1. None ready: ask for one and leave the countdown alone.
    if (interstitialAd == nullptr || !interstitialAd->can_show()) {
        LoadInterstitialAd();
        return;
    }
    // 2. The countdown has run out: show, and start it again.
    if (ad <= 0) {
        ad = 2;
        interstitialAd->show();
        return;
    }
    // 3. Skip this request.
    ad -= 1;
}

bool AdmobManager::RewardedAdReady() const {
    return rewardedAd && rewardedAd->can_show();
}

bool AdmobManager::ShowRewardedAd(std::function<void(bool earned)> closed) {
    if (!RewardedAdReady()) {
        LoadRewardedAd();
        return false;
    }
    // The reward comes before the close; the game acts once the advert is off the screen.
    auto reward = std::make_shared<bool>(false);
    platform::Ref<AdmobManager> self(this);
    rewardedAd->on_earned_reward = [reward] { *reward = true; };
    rewardedAd->on_closed = [self, reward, closed] {
        if (!self) return;
        // A fresh advert for the next offer; the closed one is dropped with it.
        self->LoadRewardedAd();
        if (closed) closed(*reward);
    };
    // Another advert still on the screen: this one stays loaded for the next press.
    rewardedAd->on_failed_to_show = [self, closed](std::string) {
        if (self && closed) closed(false);
    };
    rewardedAd->show();
    return true;
}

void AdmobManager::HandleOnAdLoaded() {
    Log::info("HandleAdLoaded event received");
}

void AdmobManager::HandleOnAdOpened() {
    Log::info("HandleAdOpened event received");
}

void AdmobManager::HandleOnAdClosed() {
    Log::info("HandleAdClosed event received");
    LoadInterstitialAd();
}

platform::AdvertService* AdmobManager::adverts() {
    auto* services = scene().module<platform::ServicesModule>();
    platform::AdvertService* service = services ? services->services().adverts.get() : nullptr;
    if (service == nullptr && !missing_service_reported_) {
        missing_service_reported_ = true;
        Log::error("AdmobManager: no advert service in the scene; interstitial adverts are off");
    }
    return service;
}

}  // namespace dojo
