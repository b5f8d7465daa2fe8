// The enemy kinds the game ships with: the three kinds the hero's strike and the kill counts
// know, in the order the counts keep them, and a boss that stays a drawable colour and a
// fighter of sound size up to the story's last level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene_fixture.h"

namespace dojo::testing {
namespace {

class ShippedEnemyKinds : public SceneTest {};

TEST_F(ShippedEnemyKinds, AreTheKindsTheFightsCountAndABossForEveryLevel) {
    std::vector<std::string> tags;
    for (const EnemyKind& kind : assets_.enemies.kinds) tags.push_back(kind.tag);
    EXPECT_EQ(tags, (std::vector<std::string>{"nullenemy", "nullenemy2", "nullenemy3"}));
    const BossKind& boss = assets_.enemies.boss;
    const int levels = static_cast<int>(assets_.missions.levels.size());
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const platform::Color c = boss.color_at(level);
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_GE(c[channel], 0.0f);
            EXPECT_LE(c[channel], 1.0f);
        }
        EXPECT_GT(boss.health_at(level), 0);
        EXPECT_GT(boss.height_at(level), assets_.enemies.kinds[0].height) << "stands taller";
        if (level > 0) {
            EXPECT_GT(boss.health_at(level), boss.health_at(level - 1));
        }
    }
}

}  // namespace
}  // namespace dojo::testing
