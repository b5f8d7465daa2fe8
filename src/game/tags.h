#pragma once
// The tags the game puts on its objects (and finds on its animation states) and looks them up
// by. The strings are the scene's and the assets' own, so they stay as they are.

#include <array>
#include <string_view>

namespace dojo {

// The engine's tag of an object given none.
inline constexpr char kUntaggedTag[] = "Untagged";

// The hero's fighter and the camera that follows the fights.
inline constexpr char kPlayerTag[] = "Player";
inline constexpr char kMainCameraTag[] = "MainCamera";

// The melee fighters the hero's fighter turns to.
inline constexpr char kEnemyTag[] = "Enemy";

// A tap-fight enemy's kind is the tag of its sword trigger: grey, green, red, or the boss.
inline constexpr char kNormalEnemyTag[] = "nullenemy";
inline constexpr char kGreenEnemyTag[] = "nullenemy2";
inline constexpr char kRedEnemyTag[] = "nullenemy3";
inline constexpr char kBossTag[] = "boss";
// The collider a tap on a tap-fight enemy lands on.
inline constexpr char kEnemyTapTargetTag[] = "protectEnemy";

// The animation states of a fighter's swing (the controllers' assets tag them).
inline constexpr char kAttackStateTag[] = "attack";

// The arena's walls and its healing pickup.
inline constexpr char kWallTag[] = "wall";
inline constexpr char kHealTag[] = "heal";

// The breakable arena pieces, one per colour.
inline constexpr char kGreenPieceTag[] = "environmentGREEN";
inline constexpr char kBrownPieceTag[] = "environmentBROWN";
inline constexpr char kYellowPieceTag[] = "environmentYELLOW";
inline constexpr char kGrayPieceTag[] = "environmentGRAY";
inline constexpr char kOrangePieceTag[] = "environmentORANGE";
inline constexpr char kRedPieceTag[] = "environmentRED";
inline constexpr std::array<std::string_view, 6> kArenaPieceTags = {
    kGreenPieceTag, kBrownPieceTag, kYellowPieceTag, kGrayPieceTag, kOrangePieceTag, kRedPieceTag,
};

/// True for the tag of a breakable arena piece.
inline bool is_arena_piece(std::string_view tag) {
    for (std::string_view piece : kArenaPieceTags)
        if (tag == piece) return true;
    return false;
}

/// True for the kind of an ordinary tap-fight enemy (grey, green or red; not the boss).
inline bool is_ordinary_enemy_kind(std::string_view tag) {
    return tag == kNormalEnemyTag || tag == kGreenEnemyTag || tag == kRedEnemyTag;
}

}  // namespace dojo
