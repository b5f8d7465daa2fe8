#include "game/startup_opener.h"

#include "game/game_manager.h"
#include "game/screen_states.h"
#include "platform/core/screen_state_machine.h"

namespace dojo {

void StartupOpener::on_first_frame() {
    // The main menu is the first screen the player sees.
    GameManager::instance->screens->change_state(kMainMenu);
}

}  // namespace dojo
