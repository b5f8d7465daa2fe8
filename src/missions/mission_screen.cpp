#include "missions/mission_screen.h"

#include "game/gamemanager.h"

namespace dojo {

void mission::on_created() {
    instance = this;
}

void mission::on_enabled() {
    mssionmanager->updateGUI();
}

void mission::on_disabled() {
    // Left some other way than its back button (the fight it paused ended meanwhile, its end
    // opening a result screen): the pause goes with the screen, or the result screen would wait
    // for ever on a stopped clock.
    if (openedFromFight) mutable_time().set_time_scale(1.0f);
    openedFromFight = false;
}

void mission::backButton() {
    // The game manager paused the fight when it opened this screen.
    mutable_time().set_time_scale(1.0f);
    // Back to the fight it was opened from even when that fight is being decided (its stage
    // passed by this screen's own refresh, say): left for the menu, the fight would end later
    // over whatever the player had opened since.
    Gamemanager::instance->MainState->change_state(Gamemanager::start || openedFromFight ? 1 : 0);
}

}  // namespace dojo
