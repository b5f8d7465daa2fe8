#pragma once
// The mission catalogue, a data asset (assets/missions.json): levels, each a list of stages, each
// stage a fight type and up to nine mission thresholds. Indexed by the stored level and stage.

#include <string>
#include <vector>

namespace dojo {

/// One stage of a level. A threshold of 0 or less means the stage has no mission of that kind.
struct StageEntry {
    int fight_type = 0;    // the fight type: 0 Normal, 1 GuardSword
    int stage_number = 0;  // shown after "Stage "
    std::string name = "New Item";
    int lifetime_kills = 0;
    int fight_kills = 0;
    int session_fights = 0;
    int lifetime_fights = 0;
    int fight_normal_kills = 0;
    int fight_green_kills = 0;
    int fight_red_kills = 0;
    int fight_points = 0;
    int fight_coins = 0;
    std::string card_template;  // template of the stage's card on the level screen
};

/// One level: its name (shown as the belt once the level is finished) and its stages in play
/// order.
struct LevelEntry {
    std::string name = "New Item";
    std::string background_template;  // template name; not read
    std::vector<StageEntry> stages;
};

/// The whole catalogue: entry L is story level L.
struct MissionCatalogue {
    std::vector<LevelEntry> levels;
};

}  // namespace dojo
