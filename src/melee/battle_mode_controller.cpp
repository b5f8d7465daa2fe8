/*
 * Copies the stored best scores of modes 0 and 1 into two labels at each enabling, so a score
 * changed meanwhile appears at the next opening.
 */
#include "melee/battle_mode_controller.h"

#include <string>

#include "game/gamemanager.h"
#include "progress/player_preferences.h"

namespace dojo {

void BattleModeController::on_enabled() {
    bestScoreModeOne->text = std::to_string(PlayerPreferences::instance->GetBestScoreByMode(0));
    bestScoreModeTwo->text = std::to_string(PlayerPreferences::instance->GetBestScoreByMode(1));
}

void BattleModeController::BackMenu() {
    Gamemanager::instance->MainState->change_state(0);
}

}  // namespace dojo
