#pragma once
// What each mission kind says to the player, in the order of kMissionKinds: "Kill 15 enemies in
// one game.(3)" is lead, threshold, rest, then the counter in brackets.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "missions/mission_kinds.h"

namespace dojo {

struct MissionText {
    std::string_view lead;
    std::string_view rest;
};

inline constexpr std::array<MissionText, 9> kMissionTexts = {{
    {"Kill ", " enemies."},                    // TOTAL_KILL
    {"Kill ", " enemies in one game."},        // ROUND_KILL
    {"Die ", " times"},                        // TOTAL_GAME_SESSION
    {"Die ", " times in total."},              // TOTAL_GAME
    {"Kill ", " normal enemies in one game"},  // ENEMY_1_KILL
    {"Kill ", " green enemies in one game"},   // ENEMY_2_KILL
    {"Kill ", " red enemies in one game."},    // ENEMY_3_KILL
    {"Reach ", " score"},                      // POINT
    {"Collect ", " Coin"},                     // COIN
}};
static_assert(kMissionTexts.size() == kMissionKinds.size(), "one text per mission kind");

/// The text of mission kind `kind` (an index of kMissionKinds) with its threshold and the
/// counter's value.
inline std::string mission_text(std::size_t kind, int threshold, int counter) {
    const MissionText& t = kMissionTexts[kind];
    std::string out(t.lead);
    out += std::to_string(threshold);
    out += t.rest;
    out += '(';
    out += std::to_string(counter);
    out += ')';
    return out;
}

}  // namespace dojo
