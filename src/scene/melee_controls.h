#pragma once
// The game screen's melee controls: each time the screen opens, the joystick, the attack button
// and the hero's bar over his head show, and the hero's fighter drives him, exactly when the
// fight is a melee fight. The bar goes when the screen closes.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/rigid_body.h"

namespace dojo {
class MeleeHero;
}  // namespace dojo

namespace dojo::scene {

class MeleeControls : public platform::Cloneable<MeleeControls, platform::Behaviour> {
  public:
    platform::Ref<MeleeHero> fighter;
    platform::Ref<platform::GameObject> joystick;
    platform::Ref<platform::GameObject> attack_button;
    platform::Ref<platform::RigidBody> hero_body;
    platform::Ref<platform::GameObject> hero_health_bar;
    platform::Ref<platform::GameObject> hero_rig;  // his melee rig, its parts with bodies

  protected:
    void on_enabled() override;
    void on_disabled() override;
};

}  // namespace dojo::scene
