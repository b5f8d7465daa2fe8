/*
 * Tests how the ring shares the hero out among enemies and how an enemy then moves, swings, deals
 * damage and pays on death. Adding an enemy or the attacker's death decides who attacks and which
 * slot the others hold, and the next frame passes that on to each enemy as may_attack and
 * move_target. The hero must exist and have run a frame before the first enemy is added. Stage,
 * level, coins and the fight flag are shared through the store and static members, so the tests
 * set them before the frame that uses them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "melee_fixture.h"
#include "missions/belt_award_screen.h"

namespace dojo::testing {
namespace {

using platform::Vec3;

// Puts the hero at the origin, so an enemy's position is also its offset from him and the expected
// targets can be written as plain coordinates.
class RingTest : public MeleeTest {
  protected:
    void SetUp() override {
        MeleeTest::SetUp();
        hero_m_ = make("Hero", true, {0.0f, 0.0f, 0.0f});
        frames(1, kStep);
    }
    // An enemy registered at `at`, its first frame run.
    Melee add(Vec3 at) {
        // count_ gives both the object's name and the id in the ring, and goes up only after both
        // are used, so they agree and no id repeats within a test.
        Melee m = make("Enemy" + std::to_string(count_), false, at);
        ring_->add_enemy(count_++, *m.root);
        return m;
    }
    // Finds the record by the enemy's address. With no match it reports a failure and returns the
    // first record, only because a reference must be returned, so the ring must not be empty.
    const EnemyRing::EnemyRecord& record_of(const Melee& m) const {
        for (const auto& e : ring_->enemies)
            if (e->enemy.get() == m.enemy) return *e;
        ADD_FAILURE() << "no record";
        return *ring_->enemies.front();
    }
    // Compares x and z only, because the ring places enemies on the ground plane and height is not
    // part of the check.
    static void expect_at(Vec3 actual, Vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }

    Melee hero_m_;
    int count_ = 0;
};

// With one enemy the ring makes it the attacker at once, in slot 0. Role and links are set by
// add_enemy, while permission and target come with the next frame.
TEST_F(RingTest, ALoneEnemyAttacks) {
    Melee a = add({3.0f, 0.0f, 3.0f});
    EXPECT_TRUE(record_of(a).attacker);
    EXPECT_EQ(record_of(a).slot, 0);
    EXPECT_EQ(ring_->max_attackers, 1);
    EXPECT_EQ(a.enemy->record.get(), &record_of(a));
    EXPECT_EQ(a.enemy->hero_body.get(), hero_m_.root);
    EXPECT_EQ(a.enemy->hero_head.get(), hero_m_.head);
    frames(1, kStep);
    EXPECT_TRUE(a.enemy->may_attack);
    expect_at(a.enemy->move_target, hero_m_.root->transform().position());
}

// Slot -1 means no place on the ring yet. Such an enemy is sent to angle 0 at radius 5, which is
// (5 sin 0, 0, 5 cos 0) = (0, 0, 5), so both newcomers get the same point.
TEST_F(RingTest, NewcomersWaitAtAngleZeroWhileTheAttackerLives) {
    Melee a = add({3.0f, 0.0f, 3.0f});
    Melee b = add({-3.0f, 0.0f, 3.0f});
    Melee c = add({0.0f, 0.0f, -4.0f});
    EXPECT_TRUE(record_of(a).attacker);
    EXPECT_EQ(record_of(b).slot, -1) << "no re-forming while an attacker lives";
    EXPECT_EQ(record_of(c).slot, -1);
    frames(1, kStep);
    EXPECT_FALSE(b.enemy->may_attack);
    expect_at(b.enemy->move_target, {0.0f, 0.0f, 5.0f});
    expect_at(c.enemy->move_target, {0.0f, 0.0f, 5.0f});
}

// The dead attacker's record goes and the ring forms again with a new attack_angle. The test reads
// that angle back and works out the expected successor from it, so it holds whatever angle was
// chosen.
TEST_F(RingTest, WhenTheAttackerDiesTheNearestToTheNewApproachTakesOver) {
    Melee a = add({0.0f, 0.0f, 2.0f});
    std::vector<Melee> waiting;
    for (int i = 0; i < 4; ++i) {
        // The four wait at 45, 135, 225 and 315 degrees on the circle of radius 5, one in each
        // quarter.
        const float t = glm::radians(45.0f + 90.0f * i);
        waiting.push_back(add({5.0f * std::sin(t), 0.0f, 5.0f * std::cos(t)}));
    }
    // No frame runs between the death and the checks, so the ring must form again within die()
    // itself.
    a.hit->die();
    ASSERT_EQ(ring_->enemies.size(), 4u);

    const float r = glm::radians(ring_->attack_angle);
    // The approach point lies 2 m from the hero in the direction of attack_angle. Angles are
    // measured from +z towards +x, hence sine for x and cosine for z.
    const Vec3 approach = 2.0f * Vec3(std::sin(r), 0.0f, std::cos(r));
    const Melee* nearest = nullptr;
    for (const Melee& m : waiting)
        if (!nearest ||
            platform::math::distance(m.root->transform().position(), approach) <
                platform::math::distance(nearest->root->transform().position(), approach))
            nearest = &m;
    EXPECT_TRUE(record_of(*nearest).attacker);
    EXPECT_EQ(record_of(*nearest).slot, 0);

    // The others hold distinct slots that are list positions, spread over n - 1 = 3.
    std::set<int> slots;
    for (const Melee& m : waiting)
        if (&m != nearest) {
            EXPECT_FALSE(record_of(m).attacker);
            slots.insert(record_of(m).slot);
        }
    EXPECT_EQ(slots.size(), 3u);
    for (int s : slots) EXPECT_TRUE(s >= 0 && s < 4) << s;
    frames(1, kStep);
    for (const Melee& m : waiting)
        if (&m != nearest) {
            // With three still waiting the step is 120 degrees. Slot 1, for example, gives 5 *
            // (sin 120, 0, cos 120), about (4.33, 0, -2.5).
            const float angle = glm::radians(record_of(m).slot * 360.0f / 3.0f);
            expect_at(m.enemy->move_target, 5.0f * Vec3(std::sin(angle), 0, std::cos(angle)));
        }
}

// Only the attacker's death forms the ring again. The angle is compared exactly, because it must
// not be touched at all, and c keeps slot -1.
TEST_F(RingTest, AWaitingEnemysDeathLeavesTheRingAlone) {
    Melee a = add({0.0f, 0.0f, 2.0f});
    Melee b = add({5.0f, 0.0f, 0.0f});
    Melee c = add({-5.0f, 0.0f, 0.0f});
    const float rotation = ring_->attack_angle;
    b.hit->die();
    EXPECT_TRUE(record_of(a).attacker);
    EXPECT_EQ(ring_->attack_angle, rotation);
    EXPECT_EQ(record_of(c).slot, -1);
    EXPECT_EQ(ring_->enemies.size(), 2u);
}

// may_attack is cleared by hand, so it can only become true again if the ring writes it. Three
// frames with a dead hero leave it false, and one frame after he lives again restores it.
TEST_F(RingTest, PermissionsAreNotRefreshedWhileTheHeroIsDead) {
    Melee a = add({3.0f, 0.0f, 3.0f});
    frames(1, kStep);
    ASSERT_TRUE(a.enemy->may_attack);
    hero_m_.hit->dead = true;
    a.enemy->may_attack = false;
    frames(3, kStep);
    EXPECT_FALSE(a.enemy->may_attack);
    hero_m_.hit->dead = false;
    frames(1, kStep);
    EXPECT_TRUE(a.enemy->may_attack);
}

// Stopping takes away roles, slots and permissions but keeps the records. Resetting drops the
// records too, yet leaves the enemy objects active in the scene. The second enemy is there so that
// a waiting one is covered as well as the attacker.
TEST_F(RingTest, StopAndReset) {
    Melee a = add({3.0f, 0.0f, 3.0f});
    add({-3.0f, 0.0f, 3.0f});
    frames(1, kStep);
    // Given a value first so that the zero below shows stop_enemies cleared it, and not that it
    // was zero all along.
    a.animator->set_float("velocity", 1.0f);
    ring_->stop_enemies();
    EXPECT_EQ(a.animator->get_float("velocity"), 0.0f);
    for (const auto& e : ring_->enemies) {
        EXPECT_FALSE(e->attacker);
        EXPECT_EQ(e->slot, -1);
        EXPECT_FALSE(e->enemy->may_attack);
    }
    ring_->reset();
    EXPECT_TRUE(ring_->enemies.empty());
    EXPECT_TRUE(a.root->active_self());
    frames(1, kStep);  // no records, nothing to move
    EXPECT_TRUE(ring_->enemies.empty());
}

// The enemy's own driver.

TEST_F(RingTest, AnEnemyAtTheHeroSwingsAfterAShortPause) {
    GameManager::fight_running = true;
    Melee a = add({0.0f, 0.0f, 0.4f});
    world_->ignore_collision(*a.body, *hero_m_.body);  // the two roots stand in each other
    int swings = 0;
    // Forty frames of 0.02 s make the 0.8 s limit. The loop ends at the first frame in an attack
    // state, so swings is 0 or 1 and one long swing is not counted twice.
    for (int i = 0; i < 40 && swings == 0; ++i) {
        frames(1, kStep);
        if (a.animator->current_state(0).is_tag("attack")) ++swings;
    }
    ASSERT_EQ(swings, 1) << "within 0.8 s";
    // The swing is picked at random, so the test checks the range 0 to 2 and the delay's limits
    // rather than exact values.
    const int number = a.animator->get_integer("number");
    EXPECT_TRUE(number >= 0 && number < 3) << number;
    EXPECT_TRUE(a.enemy->swing_delay >= 0.1f && a.enemy->swing_delay <= 0.3f);
}

// The enemy runs at 6 m and is then placed at exactly 4 m, the edge, which must already count as
// walking. The animator's run flag has to follow the enemy's own.
TEST_F(RingTest, AFarEnemyRunsAndWalksAgainWithinFourMetres) {
    GameManager::fight_running = true;
    Melee a = add({0.0f, 0.0f, 6.0f});
    frames(1, kStep);
    EXPECT_TRUE(a.enemy->running);
    EXPECT_TRUE(a.animator->get_bool("run"));
    a.root->transform().set_position({0.0f, 0.0f, 4.0f});
    frames(1, kStep);
    EXPECT_FALSE(a.enemy->running);
    EXPECT_FALSE(a.animator->get_bool("run"));
}

// From +x the hero lies towards -x, which is a yaw of 270 degrees when 0 faces +z. Once turned,
// the enemy has its target straight ahead, so the sideways part, direction, is close to 0.
TEST_F(RingTest, AnEnemyWalksTowardsItsPointAndFacesTheHero) {
    GameManager::fight_running = true;
    Melee a = add({3.0f, 0.0f, 0.0f});
    frames(2, kStep);
    // Attacking: its point is the hero's body, straight ahead once it faces him.
    EXPECT_NEAR(a.root->transform().euler_angles().y, 270.0f, 0.5f);
    EXPECT_FLOAT_EQ(a.enemy->walk_strength, 1.0f);
    EXPECT_NEAR(a.animator->get_float("direction"), 0.0f, 1e-3f);
}

// No stage is stored here, so these are the values of stage 0: damage from 25 to 34 for both
// sides, 60 health for the enemy and 300 for the hero.
TEST_F(RingTest, DamageDependsOnTheStage) {
    Melee a = add({3.0f, 0.0f, 0.0f});
    frames(1, kStep);
    for (int i = 0; i < 50; ++i) {
        const int d = a.enemy->hit_damage();
        EXPECT_TRUE(d >= 25 && d < 35) << d;
        const int h = hero_m_.fighter->hit_damage();
        EXPECT_TRUE(h >= 25 && h < 35) << h;
    }
    EXPECT_EQ(a.hit->max_health, 60);
    EXPECT_EQ(hero_m_.hit->max_health, 300);
}

// For stage 2 the formulas give 100 health for an enemy, 700 for a boss, 400 for the hero and
// damage from 35 to 44.
TEST_F(RingTest, DamageAndHealthGrowWithTheStage) {
    for (const int m : {0, 2, 5}) {
        SCOPED_TRACE("stage " + std::to_string(m));
        store_->set_int("MISSIONLEVEL3", m);
        Melee enemy = add({3.0f, 0.0f, 0.0f});
        Melee boss = make("Boss" + std::to_string(m), false, {-3.0f, 0.0f, 0.0f});
        // The stage and the boss flag are set before the frame runs, and the maxima are read after
        // it.
        boss.enemy->is_boss = true;
        frames(1, kStep);
        EXPECT_EQ(enemy.hit->max_health, m * 20 + 60);
        EXPECT_EQ(boss.hit->max_health, m * 200 + 300);
        // The hero was made before this stage was stored, so he is revived to take his health from
        // the new one.
        hero_m_.hit->revive(false);
        EXPECT_EQ(hero_m_.hit->health, m * 50 + 300);
        // Both ends of the range come up in 200 draws.
        std::set<int> dealt, taken;
        // With ten equally likely values, 200 draws miss a given end with a chance of 0.9^200,
        // about 7 in ten thousand million.
        for (int i = 0; i < 200; ++i) {
            dealt.insert(enemy.enemy->hit_damage());
            taken.insert(hero_m_.fighter->hit_damage());
        }
        for (const std::set<int>* d : {&dealt, &taken}) {
            // A std::set is sorted, so its first and last elements are the lowest and highest
            // damage drawn.
            EXPECT_EQ(*d->begin(), 5 * m + 25);
            EXPECT_EQ(*d->rbegin(), 5 * m + 34);
        }
    }
}

// A boss pays 100 coins for each level held when it dies: nothing at level 0 and 200 at level 2.
// The belt screen gets its parts first, because the boss's death opens it.
TEST_F(RingTest, AKillPaysThirtyCoinsAndTheBossItsLevelsHundreds) {
    platform::GameObject& award = *screens_[4];
    auto& belt = award.add_component<BeltAwardScreen>();
    belt.pelvis = pelvis_;
    for (auto* field : {&belt.ok_button, &belt.background, &belt.shine})
        *field = &scene_.create("AwardPart", &award);
    struct Case {
        bool boss;
        int level;
        int coins;
    };
    for (const Case c : {Case{false, 2, 30}, Case{true, 0, 0}, Case{true, 2, 200}}) {
        SCOPED_TRACE(std::string(c.boss ? "boss" : "enemy") + " at level " +
                     std::to_string(c.level));
        store_->set_int("LEVEL3", c.level);
        Melee m = add({3.0f, 0.0f, 0.0f});
        m.enemy->is_boss = c.boss;
        frames(1, kStep);
        // The belt award credits the fight's coins to the balance as it opens.
        auto earned = [&] { return ProgressStore::fight_coins + prefs_->get_coin_balance(); };
        const int before = earned();
        // The log keeps its lines from one case to the next, so the test compares with the count
        // from before the death instead of expecting a fixed number.
        const std::size_t fights = platform::EventLog::lines("fight").size();
        const int fight_coins = ProgressStore::fight_coins;
        m.hit->health = 0;
        m.hit->die();
        EXPECT_EQ(earned() - before, c.coins);
        // The boss's death raises the stored level by one, while the fight line below keeps the
        // old one: with level 2, the store holds 3 and the line says 2.
        EXPECT_EQ(store_->get_int("LEVEL3"), c.boss ? c.level + 1 : c.level);
        // Only the boss's death ends the fight, and writes it as every fight's end is written.
        const auto ended = platform::EventLog::lines("fight");
        ASSERT_EQ(ended.size(), fights + (c.boss ? 1 : 0));
        if (c.boss) {
            EXPECT_EQ(ended.back()["win"], true);
            // The line holds the whole fight's coins, so what had been collected before this death
            // is added to the pay for the boss.
            EXPECT_EQ(ended.back()["coins"], fight_coins + c.coins);
            EXPECT_EQ(ended.back()["level"], c.level) << "the level the boss guarded";
        }
        frames(1, kStep);
    }
}

}  // namespace
}  // namespace dojo::testing
