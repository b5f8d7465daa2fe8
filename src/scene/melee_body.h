#pragma once
// The melee character's body at work: no fighter's body pushes its own or another fighter's
// ragdoll parts (fighters meet with their blows), and while a state tagged "attack" plays the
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

  protected:
    void on_created() override;
    void on_first_frame() override;
    void on_update() override;

  private:
    std::vector<platform::Vec3> rest_;  // each limb's local position at rest
};

}  // namespace dojo::scene
