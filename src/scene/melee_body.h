#pragma once
// The melee character's body at work: no fighter's body pushes its own or another fighter's
// ragdoll parts (fighters meet with their blows), the hero's body passes through the enemies'
// (only the enemies' keep each other apart), and while a state tagged "attack" plays the
// striking limbs swing out in front, in towards the middle and back, so that their hands meet the
// chest of whoever stands there.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace dojo::scene {

class MeleeBody : public platform::Cloneable<MeleeBody, platform::Behaviour> {
  public:
    platform::Ref<platform::GameObject> ragdoll;             // the "Ragdoll" child
    std::vector<platform::Ref<platform::GameObject>> limbs;  // the striking limbs
    float reach = 0.6f;                                      // metres a swing reaches out
    // While its body is dynamic, its walk goes through the body's velocity instead of the
    // animator placing it: contacts then hold it back, so that fighters of the ring stand apart.
    bool walks_through_body = false;

  protected:
    void on_created() override;
    void on_first_frame() override;
    void on_update() override;
    void on_physics_step() override;

  private:
    std::vector<platform::Vec3> rest_positions_;  // each limb's local position at rest
};

/// Puts the bodies and colliders of a melee rig's parts (`rig`'s children) in the physics
/// world, or takes them out: they strike and take blows in a melee fight only.
void set_rig_in_physics(platform::GameObject& rig, bool in_world);

}  // namespace dojo::scene
