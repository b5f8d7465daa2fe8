#include "missions/mission_screen.h"

#include "game/gamemanager.h"

namespace dojo {

namespace {
constexpr int kGameScreen = 1;  // the fight's HUD, which opening this screen pauses
}  // namespace

void mission::on_created() {
    instance = this;
}

void mission::on_enabled() {
    const platform::ScreenStateMachine& screens = *Gamemanager::instance->MainState;
    if (screens.previous_state() != screens.current_state()) openedOver_ = screens.previous_state();
    mssionmanager->updateGUI();
}

void mission::on_disabled() {
    // Left some other way than its back button (the fight it paused ended meanwhile, its end
    // opening a result screen): the pause goes with the screen, or the result screen would wait
    // for ever on a stopped clock.
    if (openedOver_ == kGameScreen) mutable_time().set_time_scale(1.0f);
}

void mission::backButton() {
    // The game manager paused the fight when it opened this screen.
    mutable_time().set_time_scale(1.0f);
    // Back to where the player came from: a fight that is starting or already decided goes on
    // to its end, which the menu would cut short and whose coins it would drop.
    const int back = openedOver_ >= 0 ? openedOver_ : (Gamemanager::start ? kGameScreen : 0);
    Gamemanager::instance->MainState->change_state(back);
}

}  // namespace dojo
