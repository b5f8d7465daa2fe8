/*
 * Adds one charge through the progress store, and does nothing while either singleton is missing.
 */
#include "scene/rage_charge.h"

#include "game/game_manager.h"
#include "progress/progress_store.h"

namespace dojo::scene {

void charge_rage_for_kill() {
    if (!GameManager::instance || GameManager::instance->battle_mode) return;
    if (ProgressStore::instance) ProgressStore::instance->add_rage_charge();
}

}  // namespace dojo::scene
