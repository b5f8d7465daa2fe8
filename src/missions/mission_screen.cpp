#include "missions/mission_screen.h"

#include "game/game_manager.h"
#include "game/screen_states.h"

namespace dojo {

void MissionScreen::on_created() {
    instance = this;
}

void MissionScreen::on_enabled() {
    const platform::ScreenStateMachine& screens = *GameManager::instance->screens;
    if (screens.previous_state() != screens.current_state())
        opened_over_ = screens.previous_state();
    mission_manager->refresh_mission_list();
}

void MissionScreen::on_disabled() {
    // Left some other way than its back button (the fight it paused ended meanwhile, its end
    // opening a result screen): the pause goes with the screen, or the result screen would wait
    // for ever on a stopped clock.
    if (opened_over_ == kGameScreen) mutable_time().set_time_scale(1.0f);
}

void MissionScreen::go_back() {
    // The game manager paused the fight when it opened this screen.
    mutable_time().set_time_scale(1.0f);
    // Back to where the player came from: a fight that is starting or already decided goes on
    // to its end, which the menu would cut short and whose coins it would drop.
    const int back =
        opened_over_ >= 0 ? opened_over_ : (GameManager::fight_running ? kGameScreen : kMainMenu);
    GameManager::instance->screens->change_state(back);
}

}  // namespace dojo
