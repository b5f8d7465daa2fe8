#include "scene/melee_fight.h"

#include "game/gamemanager.h"
#include "missions/mission_manager.h"

namespace dojo::scene {

bool melee_fight() {
    const Gamemanager* manager = Gamemanager::instance.get();
    if (manager == nullptr) return false;
    if (manager->GameType != Gamemanager::Normal) return false;
    if (manager->battleMode) return true;
    // The story's boss fight: due once the level's last stage is recorded.
    return MissionManager::instance && MissionManager::instance->checkBelt();
}

}  // namespace dojo::scene
