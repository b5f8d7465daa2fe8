#pragma once
// The game screen's melee controls: each time the screen opens, the joystick and the attack
// button show, and the hero's fighter drives him, exactly when the fight is a melee fight.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/rigid_body.h"

namespace dojo {
class FighterController;
}  // namespace dojo

namespace dojo::scene {

class MeleeControls : public platform::Cloneable<MeleeControls, platform::Behaviour> {
  public:
    platform::Ref<FighterController> fighter;
    platform::Ref<platform::GameObject> joystick;
    platform::Ref<platform::GameObject> attackButton;
    platform::Ref<platform::RigidBody> heroBody;

  protected:
    void on_enabled() override;
};

}  // namespace dojo::scene
