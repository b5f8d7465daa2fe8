#include "scene/tap_input_binding.h"

#include "game/gamemanager.h"

namespace dojo::scene {

void TapInputBinding::on_update() {
    if (!Gamemanager::instance) return;
    Gamemanager& manager = *Gamemanager::instance;
    if (manager.GameType == Gamemanager::ProtectToSword)
        manager.ProtectToSwordInput();
    else
        manager.NormalInput();
}

}  // namespace dojo::scene
