#pragma once
// The cube burst of a broken arena piece or a killed enemy: the object hides and a grid of
// small coloured cubes with debris bodies flies apart from where it stood. The debris container
// cleans itself up (clear).

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/math/vec.h"

namespace platform {
class Collider;
}

namespace dojo {

class Explosion : public platform::Cloneable<Explosion, platform::Behaviour> {
  public:
    // The last explosion to have had its first frame.
    static inline platform::Ref<Explosion> instance;

    float cube_size = 0.2f;                             // grid spacing of the debris, metres
    int cubes_per_row = 5;                              // cubes along each axis of the grid
    platform::Ref<platform::GameObject> cube_template;  // debris cube template; authored
    float force = 50.0f;
    float radius = 4.0f;            // metres
    float upwards_modifier = 0.4f;  // metres the explosion point is lowered by

    /// Hides the object and bursts it into cubes that are pushed apart.
    void explode();
    /// Six seconds later: shows the object again and destroys it (only if it was shown again
    /// meanwhile, since hiding it stops its routines).
    platform::Routine destroy_after_burst();
    /// Makes the debris cube at grid cell (x, y, z).
    void create_debris_cube(int x, int y, int z);
    /// Two seconds later, explode. No caller in the game.
    platform::Routine explode_later();

  protected:
    void on_first_frame() override;
    void on_trigger_enter(platform::Collider& other) override;

  private:
    float pivot_distance_ = 0.0f;
    platform::Vec3 pivot_{0.0f};
    platform::Ref<platform::GameObject> debris_;  // debris container of the last burst
};

}  // namespace dojo
