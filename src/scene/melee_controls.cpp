#include "scene/melee_controls.h"

#include "melee/melee_hero.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigid_body.h"
#include "scene/melee_body.h"
#include "scene/melee_fight.h"

namespace dojo::scene {

void MeleeControls::on_enabled() {
    const bool on = is_melee_fight();
    if (fighter) fighter->set_enabled(on);
    if (joystick) joystick->set_active(on);
    if (attack_button) attack_button->set_active(on);
    if (hero_health_bar) hero_health_bar->set_active(on);
    // A tap fight moves the hero only by turning and dashing him: his body stays kinematic, so
    // that nothing the enemies carry can shove him off the arena.
    if (!on && hero_body) hero_body->set_is_kinematic(true);
    // His rig's bodies strike and take the blows of a melee fight only; in a tap fight they
    // would just carry his animation through every physics step, so they are off.
    if (hero_rig) set_rig_in_physics(*hero_rig, on);
}

void MeleeControls::on_disabled() {
    if (hero_health_bar) hero_health_bar->set_active(false);
}

}  // namespace dojo::scene
