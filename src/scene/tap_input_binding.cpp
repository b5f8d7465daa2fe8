#include "scene/tap_input_binding.h"

#include "game/game_manager.h"
#include "scene/melee_fight.h"

namespace dojo::scene {

void TapInputBinding::on_update() {
    // Melee fights are played with the joystick and the attack button.
    if (!GameManager::instance || is_melee_fight()) return;
    GameManager& manager = *GameManager::instance;
    if (manager.fight_type == GameManager::GuardSword)
        manager.guard_sword_tap_input();
    else
        manager.normal_tap_input();
}

}  // namespace dojo::scene
