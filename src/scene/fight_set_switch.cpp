#include "scene/fight_set_switch.h"

#include "enemies/tap_enemy.h"
#include "game/tags.h"
#include "melee/melee_enemy.h"
#include "melee/melee_links.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigid_body.h"
#include "scene/melee_body.h"
#include "scene/melee_fight.h"

namespace dojo::scene {

void FightSetSwitch::on_created() {
    // The template itself is never in a fight: only copies decide.
    const bool on = is_melee_fight();
    if (tap_enemy) tap_enemy->set_enabled(!on);
    // A melee copy hides the tap set's parts; a walker keeps them as its own creation left them
    // (its rope shows only while it drops in, its tap target only in a GuardSword fight).
    if (on)
        for (const auto& part : tap_parts)
            if (part) part->set_active(false);
    if (health_bar) health_bar->set_active(on);
    if (root_collider) root_collider->set_enabled(on);
    if (root_body) root_body->set_is_kinematic(!on);
    // A walker strikes with nothing but its kind trigger and dies into a ragdoll copy of its
    // own: its rig's bodies only carried the animation through every physics step, so they and
    // their colliders are off in a tap fight.
    if (rig) set_rig_in_physics(*rig, on);
    if (melee_controller) melee_controller->set_enabled(on);
    if (melee_links) melee_links->enemy = on ? melee_controller : platform::Ref<MeleeEnemy>();
    // The hero's fighter focuses on objects tagged "Enemy".
    game_object().set_tag(on ? kEnemyTag : kUntaggedTag);
}

}  // namespace dojo::scene
