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

class AdvertManager : public platform::Cloneable<AdvertManager, platform::Behaviour> {
  public:
    // The one behaviour of the scene; set when it is created (the last one created wins).
    static inline platform::Ref<AdvertManager> instance;

    // Kept for the scene's authored data; no operation reads or writes them.
    int reward = 0;
    bool ads_ended = false;
    bool ad_closed = false;
    bool ad_failed_to_load = false;

  private:
    // The loaded advert, or empty while none is loaded.
    std::shared_ptr<platform::Advert> interstitial_ad_;
    // The loaded rewarded advert, or empty.
    std::shared_ptr<platform::Advert> rewarded_ad_;

  public:
    // Show requests still to skip before the next advert shows.
    int requests_to_skip = 0;

    // Settings, authored from the deployment settings.
    std::string interstitial_unit_id;  // the interstitial ad unit
    std::string rewarded_unit_id;      // the rewarded ad unit; none is loaded while it is empty
    std::string keyword;               // targeting keyword added to every advert request

    AdvertManager() = default;
    /// A copy takes the authored fields and the countdown, never the advert the original holds.
    AdvertManager(const AdvertManager& other);

    /// Drops any held advert and asks the advert service for a new one.
    void load_interstitial();
    /// One show request (once per finished fight): shows the held advert on every third request.
    void show_interstitial();
    /// Drops any held rewarded advert and asks the advert service for a new one.
    void load_rewarded();
    /// True while a rewarded advert is loaded and can be shown.
    bool rewarded_ready() const;
    /// Shows the held rewarded advert; `closed` runs when it closes, told whether it was
    /// watched to its end, and a new one is loaded. False, with a new load asked for, when none
    /// is ready.
    bool show_rewarded(const std::function<void(bool earned)>& closed);

    // Advert notices; not connected to the advert's events in this game.
    void handle_ad_loaded();
    void handle_ad_opened();
    void handle_ad_closed();

  protected:
    void on_created() override;
    void on_first_frame() override;
    void on_destroyed() override;

  private:
    // The scene's advert service; the first time there is none, one error is logged.
    platform::AdvertService* advert_service();
    // Drops the advert held in `slot` and loads one of `format` for `unit` into it.
    void load_into(std::shared_ptr<platform::Advert> AdvertManager::*slot,
                   platform::AdFormat format, const std::string& unit);

    bool missing_service_reported_ = false;
};

}  // namespace dojo
