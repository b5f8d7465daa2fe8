#include "scene/fight_set_switch.h"

#include "enemies/enemy_movement.h"
#include "melee/enemy_controller.h"
#include "melee/redirector.h"
#include "scene/melee_fight.h"

namespace dojo::scene {

void FightSetSwitch::on_created() {
    // The template itself is never in a fight: only copies decide.
    const bool on = melee_fight();
    if (tap) tap->set_enabled(!on);
    // A melee copy hides the tap set's parts; a walker keeps them as its own creation left them
    // (its rope shows only while it drops in, its tap target only in a ProtectToSword fight).
    if (on)
        for (const auto& part : tapParts)
            if (part) part->set_active(false);
    if (healthBar) healthBar->set_active(on);
    if (meleeCollider) meleeCollider->set_enabled(on);
    if (meleeBody) meleeBody->set_is_kinematic(!on);
    if (melee) melee->set_enabled(on);
    if (link) link->enemyController = on ? melee : platform::Ref<EnemyController>();
    // The hero's fighter focuses on objects tagged "Enemy".
    game_object().set_tag(on ? "Enemy" : "Untagged");
}

}  // namespace dojo::scene
