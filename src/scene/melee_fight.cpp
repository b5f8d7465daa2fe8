#include "scene/melee_fight.h"

#include "game/game_manager.h"
#include "missions/mission_manager.h"

namespace dojo::scene {

bool is_melee_fight() {
    const GameManager* manager = GameManager::instance.get();
    if (manager == nullptr) return false;
    if (manager->fight_type != GameManager::Normal) return false;
    if (manager->battle_mode) return true;
    // The story's boss fight: due once the level's last stage is recorded.
    return MissionManager::instance && MissionManager::instance->boss_fight_due();
}

}  // namespace dojo::scene
