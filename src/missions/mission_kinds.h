#pragma once
// The nine mission kinds in their fixed order: the threshold each reads from a stage, the counter
// it compares and the flag pair that records it. The catalogue loader, the mission check and the
// mission display all walk this one table, so a kind cannot be paired with another's flag.

#include <array>
#include <string_view>

#include "missions/mission_catalogue.h"
#include "progress/progress_store.h"

namespace dojo {

struct MissionKind {
    std::string_view catalogue_field;  // the threshold's field name in the catalogue
    int StageEntry::*threshold;
    int (ProgressStore::*counter)() const;
    bool (ProgressStore::*met)() const;
    void (ProgressStore::*mark_met)();
};

inline constexpr std::array<MissionKind, 9> kMissionKinds = {{
    {"TOTAL_KILL", &StageEntry::lifetime_kills, &ProgressStore::get_lifetime_kills,
     &ProgressStore::is_lifetime_kills_mission_met,
     &ProgressStore::mark_lifetime_kills_mission_met},
    {"ROUND_KILL", &StageEntry::fight_kills, &ProgressStore::get_fight_kills,
     &ProgressStore::is_fight_kills_mission_met, &ProgressStore::mark_fight_kills_mission_met},
    {"TOTAL_GAME_SESSION", &StageEntry::session_fights, &ProgressStore::get_session_fights,
     &ProgressStore::is_session_fights_mission_met,
     &ProgressStore::mark_session_fights_mission_met},
    {"TOTAL_GAME", &StageEntry::lifetime_fights, &ProgressStore::get_lifetime_fights,
     &ProgressStore::is_lifetime_fights_mission_met,
     &ProgressStore::mark_lifetime_fights_mission_met},
    {"ENEMY_1_KILL", &StageEntry::fight_normal_kills, &ProgressStore::get_fight_normal_kills,
     &ProgressStore::is_fight_normal_kills_mission_met,
     &ProgressStore::mark_fight_normal_kills_mission_met},
    {"ENEMY_2_KILL", &StageEntry::fight_green_kills, &ProgressStore::get_fight_green_kills,
     &ProgressStore::is_fight_green_kills_mission_met,
     &ProgressStore::mark_fight_green_kills_mission_met},
    {"ENEMY_3_KILL", &StageEntry::fight_red_kills, &ProgressStore::get_fight_red_kills,
     &ProgressStore::is_fight_red_kills_mission_met,
     &ProgressStore::mark_fight_red_kills_mission_met},
    {"POINT", &StageEntry::fight_points, &ProgressStore::get_fight_points,
     &ProgressStore::is_fight_points_mission_met, &ProgressStore::mark_fight_points_mission_met},
    {"COIN", &StageEntry::fight_coins, &ProgressStore::get_fight_coins,
     &ProgressStore::is_fight_coins_mission_met, &ProgressStore::mark_fight_coins_mission_met},
}};

}  // namespace dojo
