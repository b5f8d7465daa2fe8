#pragma once
// Adverts without a network: loads answer after a short real-time wait with a "house advert" of
// the game's own, which covers the screen and closes itself. It runs in the game's frame, at input
// sampling (where outside events enter), on real time, so it works while the game is paused at
// time scale 0. Writes {"type":"advert","action":...,"unit":...} event-log lines.
//
// Main thread only. The renderer reads showing() and showing_unit() to draw the house advert.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/advert_service.h"

namespace platform {

class Scene;

struct LocalAdvertSettings {
    /// Every load fails with an error text, and no advert is handed out.
    bool fail_loads = false;
    /// Real seconds a load takes.
    float load_seconds = 0.1f;
    /// Real seconds the house advert stays on screen before it closes itself.
    float show_seconds = 2.0f;
};

class LocalAdvertService : public AdvertService {
  public:
    using Settings = LocalAdvertSettings;

    explicit LocalAdvertService(Settings settings = {});
    ~LocalAdvertService() override;
    LocalAdvertService(const LocalAdvertService&) = delete;
    LocalAdvertService& operator=(const LocalAdvertService&) = delete;

    /// A service that `scene` advances every frame by its real (unscaled) frame time.
    static std::shared_ptr<LocalAdvertService> create_in(Scene& scene, Settings settings = {});

    void initialize(std::function<void(Status)> done) override;
    void load(std::string_view ad_unit_id, const AdRequest& request,
              std::function<void(Result<std::shared_ptr<Advert>>)> done) override;

    /// Advances the service by `real_seconds` and delivers what has come due: completions, advert
    /// events, the house advert closing. Work started since the last call waits for the next one.
    void update(float real_seconds);

    /// Makes later loads fail (true) or succeed (false).
    void set_fail_loads(bool fail);
    bool fail_loads() const;
    /// True once an initialize() has completed.
    bool initialized() const;
    /// True while the house advert covers the screen.
    bool showing() const;
    /// The ad unit of the advert on screen, empty when none shows.
    std::string showing_unit() const;
    /// Real seconds until the house advert closes itself; 0 when none shows.
    float seconds_until_close() const;
    /// Adverts put on screen so far.
    int shown_count() const;
    /// Initialisations and loads not completed yet.
    std::size_t requests_in_flight() const;

    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
