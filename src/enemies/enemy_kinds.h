#pragma once
// The kinds of enemy as authored data: the ordinary kinds the tap fights draw from, each with
// its tag, colour, toughness and height, and the story's boss, which grows larger, tougher and
// greener with each level. Read from assets/enemies.json.

#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace dojo {

struct EnemyKind {
    std::string tag;  // what the hero's strike and the kill counts know the kind by
    platform::Color color{1.0f};
    int extra_hits = 0;   // hits it survives in the tap fights
    float height = 0.0f;  // metres
};

struct BossKind {
    platform::Color color{1.0f};           // at the first level
    platform::Vec3 color_per_level{0.0f};  // added to red, green and blue each level
    int health = 0;                        // hits it survives at the first level
    int health_per_level = 0;
    float height = 0.0f;  // metres, at the first level
    float height_per_level = 0.0f;
    float animation_speed = 1.0f;  // every move plays this much slower or faster

    /// The boss of level `level` (from 0).
    platform::Color color_at(int level) const {
        const float grow = static_cast<float>(level);
        return {color.r + color_per_level.x * grow, color.g + color_per_level.y * grow,
                color.b + color_per_level.z * grow, color.a};
    }
    int health_at(int level) const { return health + health_per_level * level; }
    float height_at(int level) const {
        return height + height_per_level * static_cast<float>(level);
    }
};

struct EnemyKinds {
    std::vector<EnemyKind> kinds;  // in kind order
    BossKind boss;
};

}  // namespace dojo
