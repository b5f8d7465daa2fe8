#pragma once
// The main state machine's screens by index. The event log prints these numbers, so they are
// kept as they are; the level and settings screens are the states after the last indexed one.

namespace dojo {

inline constexpr int kMainMenu = 0;
inline constexpr int kGameScreen = 1;
inline constexpr int kLoseScreen = 2;
inline constexpr int kMissionScreen = 3;
inline constexpr int kBeltAward = 4;
inline constexpr int kWeaponScreen = 5;
inline constexpr int kUnusedScreen = 6;
inline constexpr int kWinScreen = 7;
inline constexpr int kBossIntroduction = 8;
inline constexpr int kInventoryScreen = 9;
inline constexpr int kBattleScreen = 10;
inline constexpr int kLevelScreen = 11;
inline constexpr int kSettingsScreen = 12;
inline constexpr int kScreenCount = 13;

}  // namespace dojo
