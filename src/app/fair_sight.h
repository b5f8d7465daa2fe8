#pragma once
// What a fair player knows of a fight: only what the screen shows. An enemy counts as seen from
// the first frame any part of its body is on the screen, and the player can act on it once a
// person's reaction time has passed since then. Where a seen enemy stands and how far it is from
// the hero are read from the figure itself, as a person reads them from the picture.

#include <vector>

#include "platform/core/ref.h"
#include "platform/ui/rect.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace app {

/// Seconds from the first sight of an enemy to the first thing a player does about it.
inline constexpr double kReactionSeconds = 0.25;

class FairSight {
  public:
    struct Seen {
        platform::GameObject* enemy = nullptr;
        platform::Rect screen_rect;  // pixels, the part of its body that shows on the screen
    };

    /// Looks at the screen this frame: notes which enemies under `enemies` show on it, and since
    /// when each has been seen. `now` is in real seconds.
    void look(const platform::Scene& scene, const platform::GameObject& enemies, double now);
    /// The enemies on the screen now that were first seen at least a reaction time ago.
    const std::vector<Seen>& ready() const { return ready_; }

  private:
    struct Sighting {
        platform::Ref<platform::GameObject> enemy;
        double first_seen = 0.0;
    };
    std::vector<Sighting> sightings_;
    std::vector<Seen> ready_;
};

}  // namespace app
