#include "missions/mission_manager.h"

#include "missions/mission_kinds.h"
#include "progress/player_preferences.h"

namespace dojo {

void MissionManager::on_created() {
    instance = this;
}

bool MissionManager::checkMission() const {
    const PlayerPreferences& prefs = *PlayerPreferences::instance;
    // 1. The stage being played.
    const int level = prefs.GetLevel();
    const int stage = prefs.GetMissionLevel();
    // 2. Past the catalogue (endless play) there is nothing to meet.
    if (level < 0 || level >= static_cast<int>(missions.itemList.size())) return false;
    const auto& stages = missions.itemList[level].itemList;
    if (stage < 0 || stage >= static_cast<int>(stages.size())) return false;
    // 3. Every mission the stage sets must be flagged; a stage that sets none is met.
    const InventoryItem& current = stages[stage];
    for (const MissionKind& kind : kMissionKinds)
        if (current.*kind.threshold > 0 && !(prefs.*kind.completed)()) return false;
    return true;
}

bool MissionManager::checkBelt() const {
    const PlayerPreferences& prefs = *PlayerPreferences::instance;
    // 1. Past the catalogue there is no boss left.
    const int level = prefs.GetLevel();
    if (level < 0 || level >= static_cast<int>(missions.itemList.size())) return false;
    // 2. The boss is due once the level's last stage is recorded. A level without stages asks
    // for stage -1, which is never recorded.
    const int stages = static_cast<int>(missions.itemList[level].itemList.size());
    return prefs.GetMissionCompleted(level, stages - 1);
}

}  // namespace dojo
