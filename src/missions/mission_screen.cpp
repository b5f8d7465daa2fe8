#include "missions/mission_screen.h"

#include "game/gamemanager.h"

namespace dojo {

void mission::on_created() {
    instance = this;
}

void mission::on_enabled() {
    const platform::ScreenStateMachine& screens = *Gamemanager::instance->MainState;
    if (screens.previous_state() != screens.current_state()) openedOver_ = screens.previous_state();
    mssionmanager->updateGUI();
}

void mission::backButton() {
    // The game manager paused the fight when it opened this screen.
    mutable_time().set_time_scale(1.0f);
    // Back to where the player came from: a fight that is starting or already decided goes on
    // to its end, which the menu would cut short and whose coins it would drop.
    const int back = openedOver_ >= 0 ? openedOver_ : (Gamemanager::start ? 1 : 0);
    Gamemanager::instance->MainState->change_state(back);
}

}  // namespace dojo
