/*
 * Polls input every frame and hands a loss of focus to the game manager.
 */
#include "scene/focus_loss_pause.h"

#include "game/game_manager.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"

namespace dojo::scene {

void FocusLossPause::on_update() {
    const platform::Input* input = platform::Input::of(scene());
    // Nothing is remembered here: a loss seen while no manager exists is dropped.
    if (input == nullptr || !input->focus_lost_this_frame() || !GameManager::instance) return;
    GameManager::instance->open_mission_screen();
}

}  // namespace dojo::scene
