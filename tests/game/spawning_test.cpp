// The three spawners, their shared countdown and the pacing tables.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../table_case.h"
#include "fight_fixture.h"

namespace dojo::testing {
namespace {

// Checks where and when enemies appear, by calling the spawn methods directly or by switching
// spawners on and running frames. The spawners share one countdown on the manager, so several
// running together drain it faster, and a spawn by one delays the others. Spawned enemies are read
// back from the container, which the beside-hero spawner also uses as its limit; a test that
// spawns repeatedly that way must empty it between rounds. Kinds and places are random, so the
// tests check ranges, shares over many draws, or that both sides turn up.
class SpawningTest : public FightTest {
  protected:
    void SetUp() override {
        FightTest::SetUp();
        frames(1);
    }
    void clear_container() {
        for (platform::GameObject* c : live_enemies()) scene_.destroy(*c);
        // The frame lets the destroyed enemies leave, so the next round starts with an empty
        // container and finds just its own spawn.
        frames(1);
    }
};

// One row of the pacing table: the story level, the expected ramp in seconds and the shortest
// interval between spawns.
struct PacingCase : test_tables::Named {
    int level;
    float time;
    float min;
};

class Pacing : public SpawningTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(Pacing, ByStoryLevel) {
    const PacingCase c = GetParam();
    // The level is read from the store at the time of the call, so no frame is needed between the
    // write and the checks.
    store_->set_int("LEVEL3", c.level);
    EXPECT_EQ(manager_->spawn_ramp_seconds(), c.time);
    EXPECT_EQ(manager_->min_spawn_interval(), c.min);
}

// Higher levels ramp faster and allow shorter intervals. A level beyond the table, such as 9,
// keeps the values of level 3.
INSTANTIATE_TEST_SUITE_P(Levels, Pacing,
                         ::testing::Values(PacingCase{"Level0", 0, 80.0f, 2.5f},
                                           PacingCase{"Level1", 1, 50.0f, 2.0f},
                                           PacingCase{"Level2", 2, 30.0f, 1.7f},
                                           PacingCase{"Level3", 3, 20.0f, 0.8f},
                                           PacingCase{"PastTheTable", 9, 20.0f, 0.8f}),
                         ::testing::PrintToStringParamName());

TEST_F(SpawningTest, EnemyKindOddsFollowTheLevel) {
    // Draws 4000 templates at the given level and returns the shares of the first and second
    // kinds; the third kind is whatever remains.
    const auto first_kind_share = [&](int level) {
        store_->set_int("LEVEL3", level);
        int first = 0, second = 0;
        for (int i = 0; i < 4000; ++i) {
            const platform::Ref<platform::GameObject> t = manager_->random_enemy_template();
            if (t.get() == manager_->enemy_templates[0].get()) ++first;
            if (t.get() == manager_->enemy_templates[1].get()) ++second;
        }
        return std::pair{first / 4000.0, second / 4000.0};
    };
    const auto [level0, level0_second] = first_kind_share(0);
    // The kinds other than the first split the rest evenly: (1 - 0.79) / 2 = 0.105. With 4000
    // draws the standard deviation here is about 0.006, so a tolerance of 0.03 rarely fails by
    // chance.
    EXPECT_NEAR(level0, 0.79, 0.03);
    EXPECT_NEAR(level0_second, 0.105, 0.03);
    EXPECT_NEAR(first_kind_share(2).first, 0.59, 0.03);
    const auto [level8, level8_second] = first_kind_share(8);
    // From level 0 to level 2 the first share falls by 0.1 a level. At that rate level 8 would
    // give 0.79 - 0.8 = -0.01, so the share is held at zero and the other two kinds get half each.
    EXPECT_EQ(level8, 0.0);
    EXPECT_NEAR(level8_second, 0.5, 0.04);
}

TEST_F(SpawningTest, ALevelAtAnEndOfTheRangeKeepsTheOddsAtTheirLimits) {
    // As an imported save may hold it: far past the last level every enemy is of the later
    // kinds, far below the first every one is of the first.
    for (const auto& [level, first_share] : {std::pair{std::numeric_limits<int>::max(), 0.0},
                                             std::pair{std::numeric_limits<int>::min(), 1.0}}) {
        // Arithmetic done in int on either of these levels could overflow, and a wrapped result
        // would turn the odds around.
        store_->set_int("LEVEL3", level);
        int first = 0;
        for (int i = 0; i < 400; ++i)
            if (manager_->random_enemy_template().get() == manager_->enemy_templates[0].get())
                ++first;
        // Exact comparison works because the share is either 0/400 or 400/400; a single draw of
        // the wrong kind fails it.
        EXPECT_EQ(first / 400.0, first_share) << "level " << level;
    }
}

TEST_F(SpawningTest, CircleAndBearing) {
    // The angle is in degrees from the x axis, followed by the radius. The y of the result is the
    // z of the world, as the spawn tests use it.
    const platform::Vec2 p = GameManager::point_on_circle(90.0f, 50.0f);
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 50.0f, 1e-4f);
    EXPECT_NEAR(GameManager::angle_to({1.0f, 1.0f}, {2.0f, 2.0f}), 45.0f, 1e-4f);
    // Bearings run from 0 to 360, so straight down is 270 and not -90.
    EXPECT_NEAR(GameManager::angle_to({0.0f, 0.0f}, {0.0f, -3.0f}), 270.0f, 1e-4f);
    EXPECT_NEAR(GameManager::angle_to({0.0f, 0.0f}, {-1.0f, 0.0f}), 180.0f, 1e-4f);
}

TEST_F(SpawningTest, NormalSpawnerPlacesBesideTheHeroInsideTheSafeArea) {
    // Off centre, so that many candidates on the +x side fall outside the area (x up to 5).
    hero_->transform().set_position({2.5f, 0.0f, 1.0f});
    manager_->spawn_interval = 1.75f;
    int left = 0, right = 0;
    for (int i = 0; i < 60; ++i) {
        // Both sides are emptied each round, so a side found set afterwards was set by this spawn.
        manager_->left_enemy = nullptr;
        manager_->right_enemy = nullptr;
        manager_->spawn_beside_hero(0);
        const auto spawned = live_enemies();
        ASSERT_EQ(spawned.size(), 1u);
        const platform::Vec3 at = spawned[0]->transform().position();
        EXPECT_TRUE(environment_->inside_safe_area({at.x, at.z}));
        EXPECT_FLOAT_EQ(at.y, 0.0f);
        const float dx = at.x - 2.5f, dz = at.z - 1.0f;
        const float r = std::sqrt(dx * dx + dz * dz);
        // Candidates lie in a ring 3 to 6 m from the hero, measured on the ground.
        EXPECT_GE(r, 3.0f - 1e-3f);
        EXPECT_LE(r, 6.0f + 1e-3f);
        EXPECT_LE(std::abs(dz), std::abs(dx) + 1e-3f);  // within 45 degrees of the x axis
        // The positive radius lands on +x: that side's enemy is the left one.
        if (dx > 0.0f) {
            EXPECT_EQ(manager_->left_enemy.get(), spawned[0]);
            EXPECT_FALSE(manager_->right_enemy);
            ++left;
        } else {
            EXPECT_EQ(manager_->right_enemy.get(), spawned[0]);
            ++right;
        }
        EXPECT_EQ(manager_->spawn_countdown, 1.75f);
        clear_container();
    }
    // The +x side has few places that fit: straight along x even the nearest candidate is at 2.5 +
    // 3 = 5.5, past the edge at 5. At 45 degrees it is at about 2.5 + 2.12 = 4.62, which is
    // inside, so this side still turns up.
    EXPECT_GT(left, 0);
    EXPECT_GT(right, left);  // the +x side is mostly outside the area
}

TEST_F(SpawningTest, NormalSpawnerTakesTheLastCandidateWhenNoneFits) {
    // A small area far away, which no point within 6 m of the hero can reach. The search has to
    // give up and still spawn, instead of looping forever or skipping the enemy.
    set_safe_area({100.0f, 0.0f, 100.0f}, 1.0f);
    manager_->spawn_beside_hero(0);
    const auto spawned = live_enemies();
    ASSERT_EQ(spawned.size(), 1u);
    const platform::Vec3 at = spawned[0]->transform().position();
    EXPECT_LE(std::hypot(at.x, at.z), 6.0f + 1e-3f);
}

TEST_F(SpawningTest, FullContainerSkipsTheSpawnButRestartsTheCountdown) {
    // The container takes a third child, never a fourth.
    for (const auto& [before, after] : {std::pair{2u, 3u}, std::pair{3u, 3u}}) {
        // Detaching empties the container at once, without waiting a frame for destruction.
        for (platform::GameObject* child : enemies_->children()) child->set_parent(nullptr);
        // Plain objects fill the places: the limit counts children of the container, whether or
        // not they are enemies.
        for (unsigned i = 0; i < before; ++i) scene_.create("Busy", enemies_);
        manager_->spawn_interval = 2.0f;
        manager_->spawn_countdown = 0.0f;
        manager_->spawn_beside_hero(0);
        EXPECT_EQ(enemies_->child_count(), after) << before << " children before";
        // The countdown restarts even when nothing was spawned, so a full container is tried again
        // after a whole interval and not on the next frame.
        EXPECT_EQ(manager_->spawn_countdown, 2.0f);
    }
}

TEST_F(SpawningTest, MeleeEnemiesJoinTheRing) {
    // The same template in all three places makes the random choice of kind irrelevant.
    manager_->enemy_templates = {melee_enemy_, melee_enemy_, melee_enemy_};
    manager_->spawn_beside_hero(0);
    manager_->spawn_beside_hero(0);
    const auto spawned = live_enemies();
    ASSERT_EQ(spawned.size(), 2u);
    ASSERT_EQ(ring_->enemies.size(), 2u);
    // The ring keeps its entries in the order of spawning, each pointing back to the spawned
    // object.
    EXPECT_EQ(ring_->enemies[0]->root.get(), spawned[0]);
    EXPECT_EQ(ring_->enemies[1]->root.get(), spawned[1]);
}

TEST_F(SpawningTest, OneCountdownForEverySpawner) {
    manager_->spawn_interval = 10.0f;
    manager_->spawn_countdown = 1.0f;
    manager_->combo_time_left = 1.0f;
    manager_->beside_hero_spawner_on = true;
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(manager_->spawn_countdown, 0.75f);
    // The combo time runs down in the same frames as the spawn countdown.
    EXPECT_FLOAT_EQ(manager_->combo_time_left, 0.75f);
    manager_->drop_in_spawner_on = true;
    frames(1, 0.25f);
    // Each of the two active spawners takes off a frame: 0.75 - 2 * 0.25 = 0.25.
    EXPECT_FLOAT_EQ(manager_->spawn_countdown, 0.25f);  // twice per frame
    // At zero the first spawner in the order spawns and restarts the countdown; the drop-in
    // spawner then counts the fresh countdown down in the same frame.
    manager_->spawn_countdown = 0.0f;
    frames(1, 0.25f);
    const auto spawned = live_enemies();
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_FLOAT_EQ(spawned[0]->transform().position().y, 0.0f);  // a Normal spawn, not dropped
    EXPECT_FLOAT_EQ(manager_->spawn_countdown, 9.75f);
    // Paused: nothing counts.
    scene_.time().set_time_scale(0.0f);
    frames(4, 0.25f);
    EXPECT_FLOAT_EQ(manager_->spawn_countdown, 9.75f);
}

TEST_F(SpawningTest, DropInSpawnerDropsFarFromTheOriginAndLands) {
    manager_->fight_type = GameManager::GuardSword;
    manager_->guarded_sword = scene_.spawn(*sword_);
    hero_->transform().set_position({0.0f, 0.5f, 0.0f});
    manager_->spawn_interval = 2.0f;
    bool right_seen = false, left_seen = false;
    for (int i = 0; i < 20; ++i) {
        // No frame runs between the spawns, so the enemies have not begun to fall when their
        // heights are read below.
        manager_->spawn_drop_in();
        EXPECT_EQ(manager_->spawn_countdown, 2.0f);
    }
    const auto spawned = live_enemies();
    ASSERT_EQ(spawned.size(), 20u);  // no child limit
    EXPECT_TRUE(ring_->enemies.empty());
    for (platform::GameObject* e : spawned) {
        const platform::Vec3 at = e->transform().position();
        // The drop starts 5 m above the hero: 0.5 + 5 = 5.5. The landing height checked at the end
        // is the hero's own 0.5, not the ground at 0.
        EXPECT_FLOAT_EQ(at.y, 5.5f);
        const float r = std::hypot(at.x, at.z);
        EXPECT_GE(r, 14.0f - 1e-3f);
        EXPECT_LE(r, 17.0f + 1e-3f);
        const bool right = e->get_component<TapEnemy>()->from_right;
        // An enemy at negative x counts as coming from the right, whatever the name suggests.
        EXPECT_EQ(right, at.x < 0.0f);
        (right ? right_seen : left_seen) = true;
    }
    EXPECT_TRUE(right_seen && left_seen);
    run_for(1.0f);
    for (platform::GameObject* e : live_enemies())
        EXPECT_NEAR(e->transform().position().y, 0.5f, 1e-4f);
}

// The spawn point is 50 m from the centre object, not from the hero, and 50 degrees to either side
// of the hero's bearing: 90 + 50 = 140 or 90 - 50 = 40. The height is taken from the hero.
TEST_F(SpawningTest, RingSpawnerPlacesFiftyMetresOffTheHerosBearing) {
    center_->transform().set_position({1.0f, 0.0f, 1.0f});
    hero_->transform().set_position({1.0f, 0.25f, 5.0f});  // bearing 90 degrees from the centre
    manager_->spawn_interval = 2.5f;
    bool added_seen = false, subtracted_seen = false;
    for (int i = 0; i < 12; ++i) manager_->spawn_on_ring();
    for (platform::GameObject* e : live_enemies()) {
        const platform::Vec3 at = e->transform().position();
        EXPECT_FLOAT_EQ(at.y, 0.25f);
        const float a = GameManager::angle_to({1.0f, 1.0f}, {at.x, at.z});
        EXPECT_NEAR(std::hypot(at.x - 1.0f, at.z - 1.0f), 50.0f, 1e-3f);
        const bool right = e->get_component<TapEnemy>()->from_right;
        if (std::abs(a - 140.0f) < 1e-2f) {
            EXPECT_FALSE(right);
            added_seen = true;
        } else {
            EXPECT_NEAR(a, 40.0f, 1e-2f);
            // At this bearing the flag is set on the +x side, the reverse of the drop-in spawner,
            // so the two cannot share one rule based on the sign of x.
            EXPECT_TRUE(right);
            subtracted_seen = true;
        }
    }
    EXPECT_TRUE(added_seen && subtracted_seen);
    EXPECT_EQ(manager_->spawn_countdown, 2.5f);
}

}  // namespace
}  // namespace dojo::testing
