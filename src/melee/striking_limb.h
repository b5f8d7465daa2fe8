#pragma once
// A striking limb of a melee character. It keeps its recent velocity (the push a hit gives) and
// reports its collisions with another character's ragdoll parts to the striker's hit controller.

#include <array>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace dojo {

class MeleeLinks;
class HitController;

class StrikingLimb : public platform::Cloneable<StrikingLimb, platform::Behaviour> {
  public:
    platform::Ref<MeleeLinks> links;              // copied from root on the first frame
    platform::Ref<HitController> hit_controller;  // the striker's, from root on the first frame
    platform::Ref<MeleeLinks> striker_links;      // the striker's link record (authored)
    std::array<platform::Vec3, 2>
        velocity_samples{};              // last two physics-step velocities, newest last
    platform::Vec3 last_position{0.0f};  // position at the previous physics step

    /// The mean of the stored velocity samples (metres per second).
    platform::Vec3 velocity() const;
    /// Shifts the samples one place to the front and stores `value` last.
    void push_velocity(platform::Vec3 value);

  protected:
    void on_first_frame() override;
    void on_physics_step() override;
    void on_collision_enter(const platform::Collision& collision) override;
};

}  // namespace dojo

#include "melee/hit_controller.h"
#include "melee/melee_links.h"
