#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "melee_fixture.h"
#include "missions/earnbelt.h"

namespace dojo::testing {
namespace {

using platform::Vec3;

class RingTest : public MeleeTest {
  protected:
    void SetUp() override {
        MeleeTest::SetUp();
        hero_m_ = Make("Hero", true, {0.0f, 0.0f, 0.0f});
        frames(1, kStep);
    }
    // An enemy registered at `at`, its first frame run.
    Melee Add(Vec3 at) {
        Melee m = Make("Enemy" + std::to_string(count_), false, at);
        ring_->AddEnemy(count_++, *m.root);
        return m;
    }
    const EnemyCollectiveController::Enemy& RecordOf(const Melee& m) const {
        for (const auto& e : ring_->enemies)
            if (e->controller.get() == m.enemy) return *e;
        ADD_FAILURE() << "no record";
        return *ring_->enemies.front();
    }
    static void ExpectAt(Vec3 actual, Vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }

    Melee hero_m_;
    int count_ = 0;
};

TEST_F(RingTest, ALoneEnemyAttacks) {
    Melee a = Add({3.0f, 0.0f, 3.0f});
    EXPECT_TRUE(RecordOf(a).current);
    EXPECT_EQ(RecordOf(a).number, 0);
    EXPECT_EQ(ring_->maxCurrentEnemies, 1);
    EXPECT_EQ(a.enemy->enemyData.get(), &RecordOf(a));
    EXPECT_EQ(a.enemy->targetBody.get(), hero_m_.root);
    EXPECT_EQ(a.enemy->targetHead.get(), hero_m_.head);
    frames(1, kStep);
    EXPECT_TRUE(a.enemy->isAttackState);
    ExpectAt(a.enemy->moveTargetPosition, hero_m_.root->transform().position());
}

TEST_F(RingTest, NewcomersWaitAtAngleZeroWhileTheAttackerLives) {
    Melee a = Add({3.0f, 0.0f, 3.0f});
    Melee b = Add({-3.0f, 0.0f, 3.0f});
    Melee c = Add({0.0f, 0.0f, -4.0f});
    EXPECT_TRUE(RecordOf(a).current);
    EXPECT_EQ(RecordOf(b).number, -1) << "no re-forming while an attacker lives";
    EXPECT_EQ(RecordOf(c).number, -1);
    frames(1, kStep);
    EXPECT_FALSE(b.enemy->isAttackState);
    ExpectAt(b.enemy->moveTargetPosition, {0.0f, 0.0f, 5.0f});
    ExpectAt(c.enemy->moveTargetPosition, {0.0f, 0.0f, 5.0f});
}

TEST_F(RingTest, WhenTheAttackerDiesTheNearestToTheNewApproachTakesOver) {
    Melee a = Add({0.0f, 0.0f, 2.0f});
    std::vector<Melee> waiting;
    for (int i = 0; i < 4; ++i) {
        const float t = glm::radians(45.0f + 90.0f * i);
        waiting.push_back(Add({5.0f * std::sin(t), 0.0f, 5.0f * std::cos(t)}));
    }
    a.hit->Die();
    ASSERT_EQ(ring_->enemies.size(), 4u);

    const float r = glm::radians(ring_->rotation);
    const Vec3 approach = 2.0f * Vec3(std::sin(r), 0.0f, std::cos(r));
    const Melee* nearest = nullptr;
    for (const Melee& m : waiting)
        if (!nearest ||
            platform::math::distance(m.root->transform().position(), approach) <
                platform::math::distance(nearest->root->transform().position(), approach))
            nearest = &m;
    EXPECT_TRUE(RecordOf(*nearest).current);
    EXPECT_EQ(RecordOf(*nearest).number, 0);

    // The others hold distinct slots that are list positions, spread over n - 1 = 3.
    std::set<int> slots;
    for (const Melee& m : waiting)
        if (&m != nearest) {
            EXPECT_FALSE(RecordOf(m).current);
            slots.insert(RecordOf(m).number);
        }
    EXPECT_EQ(slots.size(), 3u);
    for (int s : slots) EXPECT_TRUE(s >= 0 && s < 4) << s;
    frames(1, kStep);
    for (const Melee& m : waiting)
        if (&m != nearest) {
            const float angle = glm::radians(RecordOf(m).number * 360.0f / 3.0f);
            ExpectAt(m.enemy->moveTargetPosition, 5.0f * Vec3(std::sin(angle), 0, std::cos(angle)));
        }
}

TEST_F(RingTest, AWaitingEnemysDeathLeavesTheRingAlone) {
    Melee a = Add({0.0f, 0.0f, 2.0f});
    Melee b = Add({5.0f, 0.0f, 0.0f});
    Melee c = Add({-5.0f, 0.0f, 0.0f});
    const float rotation = ring_->rotation;
    b.hit->Die();
    EXPECT_TRUE(RecordOf(a).current);
    EXPECT_EQ(ring_->rotation, rotation);
    EXPECT_EQ(RecordOf(c).number, -1);
    EXPECT_EQ(ring_->enemies.size(), 2u);
}

TEST_F(RingTest, PermissionsAreNotRefreshedWhileTheHeroIsDead) {
    Melee a = Add({3.0f, 0.0f, 3.0f});
    frames(1, kStep);
    ASSERT_TRUE(a.enemy->isAttackState);
    hero_m_.hit->dead = true;
    a.enemy->isAttackState = false;
    frames(3, kStep);
    EXPECT_FALSE(a.enemy->isAttackState);
    hero_m_.hit->dead = false;
    frames(1, kStep);
    EXPECT_TRUE(a.enemy->isAttackState);
}

TEST_F(RingTest, StopAndReset) {
    Melee a = Add({3.0f, 0.0f, 3.0f});
    Add({-3.0f, 0.0f, 3.0f});
    frames(1, kStep);
    a.animator->set_float("velocity", 1.0f);
    ring_->StopEnemies();
    EXPECT_EQ(a.animator->get_float("velocity"), 0.0f);
    for (const auto& e : ring_->enemies) {
        EXPECT_FALSE(e->current);
        EXPECT_EQ(e->number, -1);
        EXPECT_FALSE(e->controller->isAttackState);
    }
    ring_->Reset();
    EXPECT_TRUE(ring_->enemies.empty());
    EXPECT_TRUE(a.root->active_self());
    frames(1, kStep);  // no records, nothing to move
    EXPECT_TRUE(ring_->enemies.empty());
}

// The enemy's own driver.

TEST_F(RingTest, AnEnemyAtTheHeroSwingsAfterAShortPause) {
    Gamemanager::start = true;
    Melee a = Add({0.0f, 0.0f, 0.4f});
    world_->ignore_collision(*a.body, *hero_m_.body);  // the two roots stand in each other
    int swings = 0;
    for (int i = 0; i < 40 && swings == 0; ++i) {
        frames(1, kStep);
        if (a.animator->current_state(0).is_tag("attack")) ++swings;
    }
    ASSERT_EQ(swings, 1) << "within 0.8 s";
    const int number = a.animator->get_integer("number");
    EXPECT_TRUE(number >= 0 && number < 3) << number;
    EXPECT_TRUE(a.enemy->timeLeft >= 0.1f && a.enemy->timeLeft <= 0.3f);
}

TEST_F(RingTest, AFarEnemyRunsAndWalksAgainWithinFourMetres) {
    Gamemanager::start = true;
    Melee a = Add({0.0f, 0.0f, 6.0f});
    frames(1, kStep);
    EXPECT_TRUE(a.enemy->isRun);
    EXPECT_TRUE(a.animator->get_bool("run"));
    a.root->transform().set_position({0.0f, 0.0f, 4.0f});
    frames(1, kStep);
    EXPECT_FALSE(a.enemy->isRun);
    EXPECT_FALSE(a.animator->get_bool("run"));
}

TEST_F(RingTest, AnEnemyWalksTowardsItsPointAndFacesTheHero) {
    Gamemanager::start = true;
    Melee a = Add({3.0f, 0.0f, 0.0f});
    frames(2, kStep);
    // Attacking: its point is the hero's body, straight ahead once it faces him.
    EXPECT_NEAR(a.root->transform().euler_angles().y, 270.0f, 0.5f);
    EXPECT_FLOAT_EQ(a.enemy->inputVelocity, 1.0f);
    EXPECT_NEAR(a.animator->get_float("direction"), 0.0f, 1e-3f);
}

TEST_F(RingTest, DamageDependsOnTheStage) {
    Melee a = Add({3.0f, 0.0f, 0.0f});
    frames(1, kStep);
    for (int i = 0; i < 50; ++i) {
        const int d = a.enemy->GetDamage();
        EXPECT_TRUE(d >= 25 && d < 35) << d;
        const int h = hero_m_.fighter->GetDamage();
        EXPECT_TRUE(h >= 25 && h < 35) << h;
    }
    EXPECT_EQ(a.hit->totalHealth, 60);
    EXPECT_EQ(hero_m_.hit->totalHealth, 300);
}

TEST_F(RingTest, DamageAndHealthGrowWithTheStage) {
    for (const int m : {0, 2, 5}) {
        SCOPED_TRACE("stage " + std::to_string(m));
        store_->set_int("MISSIONLEVEL3", m);
        Melee enemy = Add({3.0f, 0.0f, 0.0f});
        Melee boss = Make("Boss" + std::to_string(m), false, {-3.0f, 0.0f, 0.0f});
        boss.enemy->isBoss = true;
        frames(1, kStep);
        EXPECT_EQ(enemy.hit->totalHealth, m * 20 + 60);
        EXPECT_EQ(boss.hit->totalHealth, m * 200 + 300);
        hero_m_.hit->Revive(false);
        EXPECT_EQ(hero_m_.hit->health, m * 50 + 300);
        // Both ends of the range come up in 200 draws.
        std::set<int> dealt, taken;
        for (int i = 0; i < 200; ++i) {
            dealt.insert(enemy.enemy->GetDamage());
            taken.insert(hero_m_.fighter->GetDamage());
        }
        for (const std::set<int>* d : {&dealt, &taken}) {
            EXPECT_EQ(*d->begin(), 5 * m + 25);
            EXPECT_EQ(*d->rbegin(), 5 * m + 34);
        }
    }
}

TEST_F(RingTest, AKillPaysThirtyCoinsAndTheBossItsLevelsHundreds) {
    platform::GameObject& award = *screens_[4];
    auto& belt = award.add_component<earnbelt>();
    belt.pelvis = pelvis_;
    for (auto* field : {&belt.Okbutton, &belt.bg, &belt.shine})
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
        Melee m = Add({3.0f, 0.0f, 0.0f});
        m.enemy->isBoss = c.boss;
        frames(1, kStep);
        // The belt award credits the fight's coins to the balance as it opens.
        auto earned = [&] { return PlayerPreferences::COIN + prefs_->GetTotalCoin(); };
        const int before = earned();
        const std::size_t fights = platform::EventLog::lines("fight").size();
        const int fight_coins = PlayerPreferences::COIN;
        m.hit->health = 0;
        m.hit->Die();
        EXPECT_EQ(earned() - before, c.coins);
        EXPECT_EQ(store_->get_int("LEVEL3"), c.boss ? c.level + 1 : c.level);
        // Only the boss's death ends the fight, and writes it as every fight's end is written.
        const auto ended = platform::EventLog::lines("fight");
        ASSERT_EQ(ended.size(), fights + (c.boss ? 1 : 0));
        if (c.boss) {
            EXPECT_EQ(ended.back()["win"], true);
            EXPECT_EQ(ended.back()["coins"], fight_coins + c.coins);
            EXPECT_EQ(ended.back()["level"], c.level) << "the level the boss guarded";
        }
        frames(1, kStep);
    }
}

}  // namespace
}  // namespace dojo::testing
