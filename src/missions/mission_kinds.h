#pragma once
// The nine mission kinds in their fixed order: the threshold each reads from a stage, the counter
// it compares and the flag pair that records it. The catalogue loader, the mission check and the
// mission display all walk this one table, so a kind cannot be paired with another's flag.

#include <array>
#include <string_view>

#include "missions/mission_catalogue.h"
#include "progress/player_preferences.h"

namespace dojo {

struct MissionKind {
    std::string_view field;  // the threshold's field name in the catalogue
    int InventoryItem::*threshold;
    int (PlayerPreferences::*counter)() const;
    bool (PlayerPreferences::*completed)() const;
    void (PlayerPreferences::*set_completed)();
};

inline constexpr std::array<MissionKind, 9> kMissionKinds = {{
    {"TOTAL_KILL", &InventoryItem::TOTAL_KILL, &PlayerPreferences::GetTotalKill,
     &PlayerPreferences::GetTotalKillCompleted, &PlayerPreferences::SetTotalKillCompleted},
    {"ROUND_KILL", &InventoryItem::ROUND_KILL, &PlayerPreferences::GetRoundKill,
     &PlayerPreferences::GetRoundKillCompleted, &PlayerPreferences::SetRoundKillCompleted},
    {"TOTAL_GAME_SESSION", &InventoryItem::TOTAL_GAME_SESSION,
     &PlayerPreferences::GetTotalGameSession, &PlayerPreferences::GetTotalGameSessionCompleted,
     &PlayerPreferences::SetTotalGameSessionCompleted},
    {"TOTAL_GAME", &InventoryItem::TOTAL_GAME, &PlayerPreferences::GetTotalGame,
     &PlayerPreferences::GetTotalGameCompleted, &PlayerPreferences::SetTotalGameCompleted},
    {"ENEMY_1_KILL", &InventoryItem::ENEMY_1_KILL, &PlayerPreferences::GetEnemy1Kill,
     &PlayerPreferences::GetEnemy1KillCompleted, &PlayerPreferences::SetEnemy1KillCompleted},
    {"ENEMY_2_KILL", &InventoryItem::ENEMY_2_KILL, &PlayerPreferences::GetEnemy2Kill,
     &PlayerPreferences::GetEnemy2KillCompleted, &PlayerPreferences::SetEnemy2KillCompleted},
    {"ENEMY_3_KILL", &InventoryItem::ENEMY_3_KILL, &PlayerPreferences::GetEnemy3Kill,
     &PlayerPreferences::GetEnemy3KillCompleted, &PlayerPreferences::SetEnemy3KillCompleted},
    {"POINT", &InventoryItem::POINT, &PlayerPreferences::GetPoint,
     &PlayerPreferences::GetPointCompleted, &PlayerPreferences::SetPointCompleted},
    {"COIN", &InventoryItem::COIN, &PlayerPreferences::GetCoin,
     &PlayerPreferences::GetCoinCompleted, &PlayerPreferences::SetCoinCompleted},
}};

}  // namespace dojo
