/*
 * Reads the best scores of battle modes 0 and 1 from the progress store whenever the screen is
 * enabled; the labels are not refreshed while it stays open.
 */
#include "melee/battle_mode_screen.h"

#include <string>

#include "game/game_manager.h"
#include "game/screen_states.h"
#include "progress/progress_store.h"

namespace dojo {

void BattleModeScreen::on_enabled() {
    best_score_first_mode->text = std::to_string(ProgressStore::instance->get_battle_best_score(0));
    best_score_second_mode->text =
        std::to_string(ProgressStore::instance->get_battle_best_score(1));
}

void BattleModeScreen::back_to_menu() {
    GameManager::instance->screens->change_state(kMainMenu);
}

}  // namespace dojo
