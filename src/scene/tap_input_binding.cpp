#include "scene/tap_input_binding.h"

#include "game/gamemanager.h"
#include "scene/melee_fight.h"

namespace dojo::scene {

void TapInputBinding::on_update() {
    // Melee fights are played with the joystick and the attack button.
    if (!Gamemanager::instance || melee_fight()) return;
    Gamemanager& manager = *Gamemanager::instance;
    if (manager.GameType == Gamemanager::ProtectToSword)
        manager.ProtectToSwordInput();
    else
        manager.NormalInput();
}

}  // namespace dojo::scene
