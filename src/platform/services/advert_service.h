#pragma once
// Full-screen adverts, interstitial or rewarded: initialise the service, load an advert for an ad
// unit, show it once, destroy it. Every completion and event arrives later, on the main thread,
// never inside the call that caused it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace platform {

/// The kinds of full-screen advert: one that shows between screens, and one the player asks to
/// watch for a reward, earned by watching it to its end.
enum class AdFormat { Interstitial, Rewarded };

/// What a load asks for.
struct AdRequest {
    std::vector<std::string> keywords;
    AdFormat format = AdFormat::Interstitial;
};

/// One loaded advert. It can be shown once; destroy it when done with it.
class Advert {
  public:
    virtual ~Advert() = default;

    /// The kind of advert that was loaded.
    virtual AdFormat format() const = 0;

    /// True while the advert is loaded, not yet shown and not destroyed.
    virtual bool can_show() const = 0;
    /// Puts the advert on screen. A destroyed or already shown advert does nothing and logs a
    /// warning.
    virtual void show() = 0;
    /// Releases the advert (taking it off screen if it shows) and drops its handlers; none of
    /// them is called afterwards. Safe to call from inside one of them.
    virtual void destroy() = 0;
    /// The ad unit this advert was loaded for.
    virtual const std::string& ad_unit_id() const = 0;

    // Event handlers, called on the main thread on a frame after the event.
    std::function<void()> on_opened;
    std::function<void()> on_closed;
    std::function<void(std::string error)> on_failed_to_show;
    std::function<void()> on_impression;
    /// A rewarded advert watched to its end: called once, before on_closed.
    std::function<void()> on_earned_reward;
};

class AdvertService {
  public:
    virtual ~AdvertService() = default;
    /// Starts the service; `done` gets the outcome on a later frame.
    virtual void initialize(std::function<void(Status)> done) = 0;
    /// Loads an advert for `ad_unit_id`; `done` gets it, or an error text, on a later frame.
    virtual void load(std::string_view ad_unit_id, const AdRequest& request,
                      std::function<void(Result<std::shared_ptr<Advert>>)> done) = 0;
};

}  // namespace platform
