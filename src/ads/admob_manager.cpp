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
}

void AdmobManager::on_destroyed() {
    if (interstitialAd) interstitialAd->destroy();
    interstitialAd = nullptr;
}

void AdmobManager::LoadInterstitialAd() {
    platform::AdvertService* service = adverts();
    if (service == nullptr) return;

    // 1. Drop the advert held now.
    if (interstitialAd) {
        interstitialAd->destroy();
        interstitialAd = nullptr;
    }
    // 2.
    Log::info("Loading the interstitial ad.");
    // 3. The request carries the targeting keyword.
    platform::AdRequest request;
    if (!keyword.empty()) request.keywords.push_back(keyword);
    // 4. The answer arrives on a later frame; nothing retries a failure, the next show request
    // does.
    platform::Ref<AdmobManager> self(this);
    service->load(adUnitId, request,
                  [self](platform::Result<std::shared_ptr<platform::InterstitialAd>> answer) {
                      std::shared_ptr<platform::InterstitialAd> loaded;
                      if (answer) loaded = std::move(answer.value());
                      if (!self) {
                          // The manager left the scene while the load ran.
                          if (loaded) loaded->destroy();
                          return;
                      }
                      if (loaded == nullptr) {
                          const std::string error = answer ? "no advert came back" : answer.error();
                          Log::error("interstitial ad failed to load an ad with error : " + error);
                          return;
                      }
                      Log::info("Interstitial ad loaded with response : " + loaded->ad_unit_id());
                      // Two loads overlap when a show request came while one was pending;
                      // the later answer replaces the earlier, so one handle is held at a time.
                      AdmobManager& manager = *self;
                      if (manager.interstitialAd) manager.interstitialAd->destroy();
                      manager.interstitialAd = std::move(loaded);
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
