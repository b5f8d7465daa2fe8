#pragma once
// The one behaviour that talks to the advert service: it keeps an interstitial advert loaded in
// advance and, when the game manager asks at the end of a fight, shows it on every third request.
// It also keeps a rewarded advert loaded, which the lose screen offers to watch to resume the
// fight. The game never waits for an advert: a request with none ready only asks for a new one.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include "platform/services/advert_service.h"

namespace dojo {

class AdmobManager : public platform::Cloneable<AdmobManager, platform::Behaviour> {
  public:
    // The one behaviour of the scene; set when it is created (the last one created wins).
    static inline platform::Ref<AdmobManager> instance;

    // Kept for the scene's authored data; no operation reads or writes them.
    int reward = 0;
    bool AdsisEnd = false;
    bool close = false;
    bool failedToLoad = false;

  private:
    // The loaded advert, or empty while none is loaded.
    std::shared_ptr<platform::Advert> interstitialAd;
    // The loaded rewarded advert, or empty.
    std::shared_ptr<platform::Advert> rewardedAd;

  public:
    // Show requests still to skip before the next advert shows.
    int ad = 0;

    // Settings, authored from the deployment settings.
    std::string adUnitId;          // the interstitial ad unit
    std::string rewardedAdUnitId;  // the rewarded ad unit; none is loaded while it is empty
    std::string keyword;           // targeting keyword added to every advert request

    AdmobManager() = default;
    /// A copy takes the authored fields and the countdown, never the advert the original holds.
    AdmobManager(const AdmobManager& other);

    /// Drops any held advert and asks the advert service for a new one.
    void LoadInterstitialAd();
    /// One show request (once per finished fight): shows the held advert on every third request.
    void ShowInterstitial();
    /// Drops any held rewarded advert and asks the advert service for a new one.
    void LoadRewardedAd();
    /// True while a rewarded advert is loaded and can be shown.
    bool RewardedAdReady() const;
    /// Shows the held rewarded advert; `closed` runs when it closes, told whether it was
    /// watched to its end, and a new one is loaded. False, with a new load asked for, when none
    /// is ready.
    bool ShowRewardedAd(std::function<void(bool earned)> closed);

    // Advert notices; not connected to the advert's events in this game.
    void HandleOnAdLoaded();
    void HandleOnAdOpened();
    void HandleOnAdClosed();

  protected:
    void on_created() override;
    void on_first_frame() override;
    void on_destroyed() override;

  private:
    // The scene's advert service; the first time there is none, one error is logged.
    platform::AdvertService* adverts();
    // Drops the advert held in `slot` and loads one of `format` for `unit` into it.
    void LoadInto(std::shared_ptr<platform::Advert> AdmobManager::*slot, platform::AdFormat format,
                  const std::string& unit);

    bool missing_service_reported_ = false;
};

}  // namespace dojo
