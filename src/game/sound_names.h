#pragma once
// The names of the game's sounds and music pieces: the event log's "sound" lines carry them.

namespace dojo::sounds {

inline constexpr const char* kSwing = "swing";
inline constexpr const char* kEnemySwing = "enemy_swing";
inline constexpr const char* kHit = "hit";
inline constexpr const char* kKill = "kill";
inline constexpr const char* kMiss = "miss";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kClick = "click";
inline constexpr const char* kRageStart = "rage_start";
inline constexpr const char* kRageEnd = "rage_end";
inline constexpr const char* kCrumble = "crumble";
inline constexpr const char* kHeal = "heal";
inline constexpr const char* kWin = "win";
inline constexpr const char* kLose = "lose";
inline constexpr const char* kBossIntro = "boss_intro";
inline constexpr const char* kBeltAward = "belt_award";

inline constexpr const char* kMenuMusic = "menu_music";
inline constexpr const char* kFightMusic = "fight_music";

}  // namespace dojo::sounds
