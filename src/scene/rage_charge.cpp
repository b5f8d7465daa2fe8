#include "scene/rage_charge.h"

#include "game/gamemanager.h"
#include "progress/player_preferences.h"

namespace dojo::scene {

void charge_rage_for_kill() {
    if (!Gamemanager::instance || Gamemanager::instance->battleMode) return;
    if (PlayerPreferences::instance) PlayerPreferences::instance->SetVorr();
}

}  // namespace dojo::scene
