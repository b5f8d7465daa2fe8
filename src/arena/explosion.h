#pragma once
// The cube burst of a broken arena piece or a killed enemy: the object hides and a grid of
// small coloured cubes with physics bodies flies apart from where it stood. The debris container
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

    float cubeSize = 0.2f;                     // grid spacing of the debris, metres
    int cubesInRow = 5;                        // cubes along each axis of the grid
    platform::Ref<platform::GameObject> cube;  // debris cube template; authored
    float explosionForce = 50.0f;
    float explosionRadius = 4.0f;  // metres
    float explosionUpward = 0.4f;  // metres the explosion point is lowered by

    /// Hides the object and bursts it into cubes that are pushed apart.
    void explode();
    /// Six seconds later: shows the object again and destroys it (only if it was shown again
    /// meanwhile, since hiding it stops its routines).
    platform::Routine DoSomethingg();
    /// Makes the debris cube at grid cell (x, y, z).
    void createPiece(int x, int y, int z);
    /// Two seconds later, explode. No caller in the game.
    platform::Routine test();

  protected:
    void on_first_frame() override;
    void on_trigger_enter(platform::Collider& other) override;

  private:
    float cubesPivotDistance = 0.0f;
    platform::Vec3 cubesPivot{0.0f};
    platform::Ref<platform::GameObject> piece2;  // debris container of the last burst
};

}  // namespace dojo
