#include "missions/mission_screen.h"

#include "game/gamemanager.h"

namespace dojo {

void mission::on_created() {
    instance = this;
}

void mission::on_enabled() {
    mssionmanager->updateGUI();
}

void mission::backButton() {
    // The game manager paused the fight when it opened this screen.
    mutable_time().set_time_scale(1.0f);
    Gamemanager::instance->MainState->change_state(Gamemanager::start ? 1 : 0);
}

}  // namespace dojo
