#pragma once
// The mission catalogue, a data asset (assets/missions.json): levels, each a list of stages, each
// stage a fight type and up to nine mission thresholds. Indexed by the stored level and stage.

#include <string>
#include <vector>

namespace dojo {

/// One stage of a level. A threshold of 0 or less means the stage has no mission of that kind.
struct InventoryItem {
    int gameType = 0;  // the fight type: 0 Normal, 1 ProtectToSword
    int stageID = 0;   // shown after "Stage "
    std::string itemName = "New Item";
    int TOTAL_KILL = 0;
    int ROUND_KILL = 0;
    int TOTAL_GAME_SESSION = 0;
    int TOTAL_GAME = 0;
    int ENEMY_1_KILL = 0;
    int ENEMY_2_KILL = 0;
    int ENEMY_3_KILL = 0;
    int POINT = 0;
    int COIN = 0;
    std::string imageBG;  // template of the stage's card on the level screen
};

/// One level: its name (shown as the belt once the level is finished) and its stages in play
/// order.
struct InventoryMissionList {
    std::string Name = "New Item";
    std::string imageBG;  // template name; not read
    std::vector<InventoryItem> itemList;
};

/// The whole catalogue: entry L is story level L.
struct InventoryItemList {
    std::vector<InventoryMissionList> itemList;
};

}  // namespace dojo
