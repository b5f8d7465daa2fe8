// The start of a fight in each mode: what is reset at once, what the timed routines switch on
// and when, the boss introduction, and the hero's fighter put back on its feet.

#include <gtest/gtest.h>

#include <cmath>

#include "../table_case.h"
#include "fight_fixture.h"

namespace dojo::testing {
namespace {

class FightStartTest : public FightTest {
  protected:
    static constexpr float kFrame = 0.05f;

    void SetUp() override {
        FightTest::SetUp();
        frames(1);
    }

    // Leftovers of an earlier fight that every start must clear.
    void DirtyTheFight() {
        scene_.create("OldEnemy", enemies_);
        scene_.create("OldEnemy", enemies_);
        PlayerPreferences::POINT = 420;
        PlayerPreferences::COIN = 9;
        PlayerPreferences::ROUND_KILL = 5;
        PlayerPreferences::ENEMY_1_KILL = 2;
        PlayerPreferences::ENEMY_2_KILL = 2;
        PlayerPreferences::ENEMY_3_KILL = 1;
        manager_->scoreText->text = "420 p";
        fighter_hit_->dead = true;
    }

    void ExpectCountersZeroed() const {
        EXPECT_EQ(PlayerPreferences::POINT, 0);
        EXPECT_EQ(PlayerPreferences::COIN, 0);
        EXPECT_EQ(PlayerPreferences::ROUND_KILL, 0);
        EXPECT_EQ(PlayerPreferences::ENEMY_1_KILL, 0);
        EXPECT_EQ(PlayerPreferences::ENEMY_2_KILL, 0);
        EXPECT_EQ(PlayerPreferences::ENEMY_3_KILL, 0);
        EXPECT_EQ(manager_->scoreText->text, "0 p");
    }

    // The last level's stage recorded: its boss fight is due.
    void MakeBossDue(int level) {
        store_->set_int("LEVEL3", level);
        const int stages = static_cast<int>(missions_->missions.itemList[level].itemList.size());
        prefs_->SetMissionCompleted(level, stages - 1);
        ASSERT_TRUE(missions_->checkBelt());
    }

    void run(float seconds) { frames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }
    std::size_t enemies_in_container() const { return live_enemies().size(); }
};

TEST_F(FightStartTest, NormalStoryStartTimeline) {
    store_->set_int("MISSIONLEVEL3", 2);
    DirtyTheFight();
    ring_->AddEnemy(0, scene_.spawn(*melee_enemy_));
    manager_->battleMode = true;
    manager_->GameType = Gamemanager::Normal;
    manager_->StartGameByType();

    // At once.
    const auto events = analytics_lines();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "start_story");
    EXPECT_EQ(events[0]["value"], 2);
    EXPECT_EQ(fighter_->exp, 0);
    EXPECT_EQ(fighter_->totalExp, kStageTwoPoint);
    EXPECT_EQ(manager_->GameType, Gamemanager::Normal);
    EXPECT_FALSE(manager_->battleMode);
    EXPECT_TRUE(enemies_in_container() == 0u);
    EXPECT_TRUE(ring_->enemies.empty());
    ExpectCountersZeroed();
    EXPECT_EQ(director_->myDirection, KameraScript::Direction::follow);
    EXPECT_FALSE(fighter_hit_->dead);
    EXPECT_FALSE(Gamemanager::start);
    EXPECT_FALSE(manager_->timerStarted);

    // Next frame: the game screen and the Normal spawner.
    frames(1, kFrame);
    EXPECT_EQ(main_state_->current_state(), 1);
    EXPECT_TRUE(manager_->timerStarted);
    EXPECT_FALSE(manager_->timerStarted2);
    EXPECT_FALSE(Gamemanager::start);

    // 0.2 s: input and the interval tween, 3 s down to 2.5 s over 80 s on level 0.
    run(0.25f);
    EXPECT_TRUE(Gamemanager::start);
    EXPECT_TRUE(manager_->id.is_active());
    // Spawned enemies would reach the hero and end the fight: the tween is watched alone.
    manager_->timerStarted = false;
    const float start_interval = manager_->TotaltimeRemaining;
    run(40.0f);
    EXPECT_NEAR(manager_->TotaltimeRemaining, 3.0f - 0.5f * 40.0f / 80.0f, 0.02f);
    EXPECT_LE(start_interval, 3.0f);
    run(45.0f);
    EXPECT_FLOAT_EQ(manager_->TotaltimeRemaining, 2.5f);
    // The arena's healing pickups run with the fight.
    EXPECT_EQ(pickups().size(), 1u);
}

TEST_F(FightStartTest, NormalBossFightShowsTheIntroductionThenSpawnsTheBoss) {
    MakeBossDue(1);
    hero_->transform().set_position({1.0f, 0.0f, 2.0f});
    manager_->GameType = Gamemanager::Normal;
    manager_->StartGameByType();
    EXPECT_EQ(main_state_->current_state(), 8);

    run(0.3f);
    EXPECT_TRUE(manager_->id.is_active());
    EXPECT_FALSE(Gamemanager::start);  // the introduction screen turns it on when it closes
    run(2.0f);
    EXPECT_EQ(main_state_->current_state(), 8);
    EXPECT_EQ(enemies_in_container(), 0u);

    run(0.3f);
    EXPECT_EQ(main_state_->current_state(), 1);
    const auto enemies = live_enemies();
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->name(), "Boss1");
    const platform::Vec3 at = enemies[0]->transform().position();
    EXPECT_FLOAT_EQ(std::abs(at.x - 1.0f), 5.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_FLOAT_EQ(at.z, 2.0f);
    ASSERT_EQ(ring_->enemies.size(), 1u);
    EXPECT_EQ(ring_->enemies[0]->tr.get(), enemies[0]);
    const auto events = analytics_lines();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["name"], "start_bossfight");
    EXPECT_EQ(events[1]["value"], 1);
    // No ordinary spawner runs in a Normal boss fight.
    EXPECT_FALSE(manager_->timerStarted);
    EXPECT_FALSE(manager_->timerStarted2);
    EXPECT_FALSE(Gamemanager::start);
}

TEST_F(FightStartTest, TheBossComesFromEitherSide) {
    MakeBossDue(1);
    bool left = false, right = false;
    for (int i = 0; i < 20 && !(left && right); ++i) {
        manager_->SpawnBoss();
        const auto enemies = live_enemies();
        ASSERT_FALSE(enemies.empty());
        const float x = enemies.back()->transform().position().x;
        EXPECT_FLOAT_EQ(std::abs(x), 5.0f);
        left |= x < 0.0f;
        right |= x > 0.0f;
    }
    EXPECT_TRUE(left && right) << "twenty bosses, all on one side";
}

TEST_F(FightStartTest, ProtectToSwordStoryStartTimeline) {
    DirtyTheFight();
    manager_->battleMode = true;
    manager_->leftEnemy = &scene_.create("Left");
    manager_->rightEnemy = &scene_.create("Right");
    ring_->AddEnemy(0, scene_.spawn(*melee_enemy_));
    hero_->transform().set_position({2.0f, 0.0f, 3.0f});
    hero_->transform().set_euler_angles({0.0f, 90.0f, 0.0f});
    manager_->GameType = Gamemanager::ProtectToSword;
    manager_->StartGameByType();

    EXPECT_FALSE(manager_->battleMode);
    EXPECT_FALSE(manager_->leftEnemy);
    EXPECT_FALSE(manager_->rightEnemy);
    EXPECT_EQ(manager_->GameType, Gamemanager::ProtectToSword);
    EXPECT_EQ(enemies_in_container(), 0u);
    EXPECT_TRUE(ring_->enemies.empty()) << "the ring's records go with the arena's enemies";
    EXPECT_EQ(PlayerPreferences::POINT, 0);
    EXPECT_EQ(manager_->scoreText->text, "0 p");
    // The kill counters are zeroed by the routine's first step, at once.
    EXPECT_EQ(PlayerPreferences::ROUND_KILL, 0);
    ASSERT_TRUE(manager_->Sword);
    EXPECT_EQ(manager_->Sword->transform().position(), platform::vec3::zero);
    EXPECT_EQ(manager_->Sword->parent(), &environment_->currentEnvironment->game_object());
    EXPECT_EQ(hero_->transform().position(), platform::vec3::zero);
    EXPECT_NEAR(hero_->transform().euler_angles().y, 0.0f, 1e-3f);
    EXPECT_EQ(director_->myDirection, KameraScript::Direction::ProtectToSword);
    EXPECT_TRUE(fighter_hit_->dead);  // no revive in this start

    run(1.3f);
    EXPECT_FALSE(Gamemanager::start);
    EXPECT_FALSE(manager_->timerStarted2);
    run(0.2f);
    // 1.4 s: input on before the game screen opens.
    EXPECT_TRUE(Gamemanager::start);
    EXPECT_TRUE(manager_->timerStarted2);
    EXPECT_TRUE(manager_->id.is_active());
    EXPECT_NE(main_state_->current_state(), 1);
    EXPECT_FALSE(manager_->timerStarted);
    run(0.6f);
    EXPECT_EQ(main_state_->current_state(), 1);
    EXPECT_TRUE(manager_->timerStarted);
}

TEST_F(FightStartTest, ProtectToSwordBossFightKeepsInputOff) {
    MakeBossDue(0);
    manager_->GameType = Gamemanager::ProtectToSword;
    manager_->StartGameByType();
    EXPECT_EQ(main_state_->current_state(), 8);
    run(1.5f);
    EXPECT_TRUE(manager_->timerStarted2);
    EXPECT_FALSE(Gamemanager::start);
    run(1.1f);
    EXPECT_EQ(main_state_->current_state(), 1);
    ASSERT_EQ(live_enemies().size(), 1u);
    EXPECT_EQ(live_enemies()[0]->name(), "Boss0");
}

struct BattleCase : test_tables::Named {
    int modeId;
    Gamemanager::gameType type;
    bool normalSpawner;
    bool dropInSpawner;
    bool sword;
    KameraScript::Direction camera;
};

class BattleStart : public FightStartTest, public ::testing::WithParamInterface<BattleCase> {};

TEST_P(BattleStart, StartsAtOnce) {
    const BattleCase c = GetParam();
    DirtyTheFight();
    hero_->transform().set_position({2.0f, 0.0f, 3.0f});
    manager_->StartGameBattleModeByType(c.modeId);

    const auto events = analytics_lines();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "start_battle");
    EXPECT_EQ(events[0]["param"], "mode_id");
    EXPECT_EQ(events[0]["value"], c.modeId);
    EXPECT_TRUE(manager_->battleMode);
    EXPECT_EQ(manager_->GameType, c.type);
    ASSERT_TRUE(environment_->currentEnvironment);
    EXPECT_EQ(environment_->currentEnvironment->game_object().name(),
              "Arena" + std::to_string(c.modeId));
    EXPECT_EQ(enemies_in_container(), 0u);
    ExpectCountersZeroed();
    EXPECT_EQ(manager_->timerStarted, c.normalSpawner);
    EXPECT_EQ(manager_->timerStarted2, c.dropInSpawner);
    EXPECT_EQ(static_cast<bool>(manager_->Sword), c.sword);
    EXPECT_EQ(director_->myDirection, c.camera);
    EXPECT_EQ(hero_->transform().position(), platform::vec3::zero);
    EXPECT_TRUE(manager_->id.is_active());
    EXPECT_FALSE(fighter_hit_->dead);
    EXPECT_EQ(main_state_->current_state(), 1);
    EXPECT_TRUE(Gamemanager::start);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BattleStart,
    ::testing::Values(BattleCase{"Melee", 0, Gamemanager::Normal, true, false, false,
                                 KameraScript::Direction::follow},
                      BattleCase{"ProtectTheSword", 1, Gamemanager::ProtectToSword, false, true,
                                 true, KameraScript::Direction::ProtectToSword}),
    ::testing::PrintToStringParamName());

TEST_F(FightStartTest, ResumeAfterAdvertKeepsTheFightsScore) {
    scene_.create("OldEnemy", enemies_);
    PlayerPreferences::POINT = 300;
    PlayerPreferences::COIN = 4;
    PlayerPreferences::ROUND_KILL = 3;
    manager_->updateScore();
    fighter_hit_->dead = true;
    manager_->TotaltimeRemaining = 3.0f;  // where the fight's end left it

    manager_->startgameAfterAds();
    EXPECT_EQ(enemies_in_container(), 0u);
    EXPECT_TRUE(manager_->timerStarted);
    EXPECT_FALSE(fighter_hit_->dead);
    EXPECT_EQ(director_->myDirection, KameraScript::Direction::follow);
    EXPECT_FALSE(Gamemanager::start);
    run(0.15f);
    EXPECT_TRUE(Gamemanager::start);
    EXPECT_NE(main_state_->current_state(), 1);
    run(2.0f);
    EXPECT_EQ(main_state_->current_state(), 1);
    EXPECT_EQ(PlayerPreferences::POINT, 300);
    EXPECT_EQ(PlayerPreferences::COIN, 4);
    EXPECT_EQ(PlayerPreferences::ROUND_KILL, 3);
    EXPECT_EQ(manager_->scoreText->text, "300 p");
    // No interval tween: the interval stays at 3 s.
    EXPECT_FALSE(manager_->id.is_active());
    EXPECT_EQ(manager_->TotaltimeRemaining, 3.0f);
}

TEST_F(FightStartTest, ResetAndPlacementReviveAndStraightenTheFighter) {
    const platform::Vec3 rest = ragdoll_part_->transform().position();
    ragdoll_part_->transform().set_position({4.0f, -1.0f, 2.0f});
    ragdoll_part_->transform().set_euler_angles({80.0f, 10.0f, 0.0f});
    fighter_hit_->dead = true;
    hero_->transform().set_position({3.0f, 0.0f, 1.0f});
    hero_->transform().set_euler_angles({0.0f, 45.0f, 0.0f});

    manager_->resetGame();
    EXPECT_FALSE(fighter_hit_->dead);
    manager_->AdjustCharacter();
    EXPECT_EQ(hero_->transform().position(), platform::vec3::zero);
    const platform::Vec3 back = ragdoll_part_->transform().position();
    EXPECT_NEAR(back.x, rest.x, 1e-4f);
    EXPECT_NEAR(back.y, rest.y, 1e-4f);
    EXPECT_NEAR(back.z, rest.z, 1e-4f);
    EXPECT_NEAR(ragdoll_part_->transform().euler_angles().x, 0.0f, 1e-3f);
}

TEST_F(FightStartTest, WeaponScreenPutsTheCameraInShopMode) {
    manager_->ShowWeapon();
    EXPECT_EQ(director_->myDirection, KameraScript::Direction::Shop);
    EXPECT_EQ(main_state_->current_state(), 5);
}

}  // namespace
}  // namespace dojo::testing
