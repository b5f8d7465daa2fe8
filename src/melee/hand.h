#pragma once
// A striking limb of a melee character. It keeps its recent velocity (the push a hit gives) and
// reports its collisions with another character's ragdoll parts to the striker's hit controller.

#include <array>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace dojo {

class Redirector;
class HitController;

class Hand : public platform::Cloneable<Hand, platform::Behaviour> {
  public:
    platform::Ref<Redirector> redirector;        // copied from root on the first frame
    platform::Ref<HitController> hitController;  // the striker's, from root on the first frame
    platform::Ref<Redirector> root;              // the striker's link record (authored)
    std::array<platform::Vec3, 2> velocities{};  // last two physics-step velocities, newest last
    platform::Vec3 oldPos{0.0f};                 // position at the previous physics step

    /// The mean of the stored velocity samples (metres per second).
    platform::Vec3 Velocity() const;
    /// Shifts the samples one place to the front and stores `value` last.
    void Velocity(platform::Vec3 value);

  protected:
    void on_first_frame() override;
    void on_physics_step() override;
    void on_collision_enter(const platform::Collision& collision) override;
};

}  // namespace dojo

#include "melee/hit_controller.h"
#include "melee/redirector.h"
