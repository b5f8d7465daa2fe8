// A story enemy's endings: the kill check with its rewards, the ragdoll, clearing the arena, and
// the two losing sequences that end in the lose result.

#include <gtest/gtest.h>

#include "../hero/tap_fight_fixture.h"
#include "../table_case.h"

namespace dojo::testing {
namespace {

using Direction = Character::Direction;
using platform::Vec3;

class EnemyFinishTest : public TapFightTest {
  protected:
    bool Gone(const platform::GameObject& o) const { return o.destroy_pending(); }
    std::vector<platform::GameObject*> Ragdolls() const {
        std::vector<platform::GameObject*> out;
        for (platform::GameObject* root : scene_.roots())
            if (root->name() == "EnemyRagdoll" && !root->destroy_pending()) out.push_back(root);
        return out;
    }
    int Lost() const {
        int n = 0;
        for (const nlohmann::json& line : platform::EventLog::lines("fight"))
            if (line.contains("win") && line["win"] == false) ++n;
        return n;
    }
};

// --- the kill check -----------------------------------------------------------------------------

struct RewardRow : test_tables::Named {
    const char* kind;
    int points;
    int coins;
    const int* counter;
};

class KillRewardTest : public EnemyFinishTest, public ::testing::WithParamInterface<RewardRow> {};

TEST_P(KillRewardTest, AKillPaysByItsKind) {
    const RewardRow& row = GetParam();
    enemyMovement& e = Spawn(row.kind, {2.0f, 0.0f, -3.0f});
    platform::GameObject& object = e.game_object();
    e.checkKill();
    EXPECT_TRUE(Gone(object));
    EXPECT_FALSE(object.active_self());
    EXPECT_EQ(PlayerPreferences::POINT, row.points);
    EXPECT_EQ(PlayerPreferences::COIN, row.coins);
    EXPECT_EQ(*row.counter, 1);
    EXPECT_EQ(PlayerPreferences::ROUND_KILL, 1);
    EXPECT_EQ(prefs_->GetTotalKill(), 1);
    EXPECT_EQ(manager_->scoreText->text, std::to_string(row.points) + " p");
    ASSERT_EQ(Ragdolls().size(), 1u);
    EXPECT_EQ(Ragdolls()[0]->transform().position(), Vec3(2.0f, 0.0f, -3.0f));
    steps(8);
    EXPECT_EQ(CoinsInFlight(), 5);
}

INSTANTIATE_TEST_SUITE_P(Table, KillRewardTest,
                         ::testing::Values(RewardRow{"FirstKind", "nullenemy", 100, 30,
                                                     &PlayerPreferences::ENEMY_1_KILL},
                                           RewardRow{"SecondKind", "nullenemy2", 150, 50,
                                                     &PlayerPreferences::ENEMY_2_KILL},
                                           RewardRow{"ThirdKind", "nullenemy3", 150, 50,
                                                     &PlayerPreferences::ENEMY_3_KILL}),
                         ::testing::PrintToStringParamName());

TEST_F(EnemyFinishTest, HealthIsTheNumberOfHitsSurvived) {
    enemyMovement& e = Spawn("nullenemy2", {0.0f, 0.0f, -3.0f}, 2);
    e.checkKill();
    e.checkKill();
    EXPECT_EQ(e.health, 0);
    EXPECT_TRUE(e.game_object().active_self());
    EXPECT_EQ(PlayerPreferences::ROUND_KILL, 0);
    e.checkKill();
    EXPECT_TRUE(Gone(e.game_object()));
    EXPECT_EQ(PlayerPreferences::ROUND_KILL, 1);
}

TEST_F(EnemyFinishTest, RageFellsAnOrdinaryEnemyAtTheFirstHitButNotTheBoss) {
    manager_->vorrMode = true;
    enemyMovement& e = Spawn("nullenemy3", {0.0f, 0.0f, -3.0f}, 5);
    e.checkKill();
    EXPECT_TRUE(Gone(e.game_object()));
    enemyMovement& boss = Spawn("boss", {0.0f, 0.0f, 3.0f}, 2);
    boss.checkKill();
    EXPECT_EQ(boss.health, 1);
    EXPECT_FALSE(Gone(boss.game_object()));
}

TEST_F(EnemyFinishTest, TheRagdollIsFlungBackAndUp) {
    physics_->set_gravity({0.0f, -9.81f, 0.0f});
    enemyMovement& e = Spawn("nullenemy", {0.0f, 0.0f, -3.0f});
    e.game_object().transform().set_euler_angles({0.0f, 90.0f, 0.0f});  // faces +x
    e.checkKill();
    steps(1);
    ASSERT_EQ(Ragdolls().size(), 1u);
    platform::GameObject* ragdoll = Ragdolls()[0];
    EXPECT_EQ(ragdoll->parent(), nullptr);
    const Vec3 v = ragdoll->child(0).child(0).get_component<platform::RigidBody>()->velocity();
    // Forces of 20000-34000 N back and 30000-50000 N up, for one 0.02 s step on 70 kg.
    EXPECT_LT(v.x, -20000.0f / 70.0f * kStep + 0.5f);
    EXPECT_GT(v.x, -34000.0f / 70.0f * kStep - 0.5f);
    EXPECT_GT(v.y, 30000.0f / 70.0f * kStep - 0.5f);
    EXPECT_LT(v.y, 50000.0f / 70.0f * kStep + 0.5f);
}

TEST_F(EnemyFinishTest, AKillWithinThreeSecondsOfTheLastRaisesTheCombo) {
    Spawn("nullenemy", {0.0f, 0.0f, -3.0f}).checkKill();
    EXPECT_EQ(manager_->comboTime, 3.0f);
    EXPECT_EQ(manager_->comboCount, 0.0f);
    manager_->comboTime = 1.0f;  // two seconds later
    Spawn("nullenemy", {0.0f, 0.0f, -3.0f}).checkKill();
    EXPECT_EQ(manager_->comboCount, 1.0f);
    EXPECT_EQ(manager_->comboTime, 3.0f);
    manager_->comboTime = 0.0f;  // the window ran out
    Spawn("nullenemy", {0.0f, 0.0f, -3.0f}).checkKill();
    EXPECT_EQ(manager_->comboCount, 0.0f);
}

TEST_F(EnemyFinishTest, AKillRefreshesTheMissionListOutsideBattleMode) {
    stage(0, 0).ROUND_KILL = 5;
    Spawn("nullenemy", {0.0f, 0.0f, -3.0f}).checkKill();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].text.find("1") != std::string::npos, true) << rows()[0].text;

    for (platform::GameObject* row : content_rows_->children()) scene_.destroy(*row);
    steps(1);
    manager_->battleMode = true;
    Spawn("nullenemy", {0.0f, 0.0f, -3.0f}).checkKill();
    EXPECT_TRUE(rows().empty());
}

TEST_F(EnemyFinishTest, TheBossNeedsHealthPlusOneHitsAndCountsThemDown) {
    enemyMovement& boss = Spawn("boss", {0.0f, 0.0f, -3.0f}, 2);
    boss.checkKill();
    EXPECT_EQ(manager_->bossHealthText->text, "2");
    boss.checkKill();
    EXPECT_EQ(manager_->bossHealthText->text, "1");
    EXPECT_FALSE(Gone(boss.game_object()));
    boss.checkKill();
    EXPECT_TRUE(Gone(boss.game_object()));
    EXPECT_EQ(manager_->bossHealthText->text, "0");
}

TEST_F(EnemyFinishTest, ABossKillWinsTheLevelAndOpensTheBeltAward) {
    play(1, 1);
    prefs_->SetMissionCompleted(1, 0);
    prefs_->SetMissionCompleted(1, 1);
    prefs_->SetRoundKillCompleted();
    const int balance = prefs_->GetTotalCoin();
    Gamemanager::start = true;
    boss_panel_->set_active(true);
    enemyMovement& boss = Spawn("boss", {0.0f, 0.0f, -3.0f});
    boss.checkKill();

    EXPECT_FALSE(Gamemanager::start);
    EXPECT_EQ(prefs_->GetLevel(), 2);
    EXPECT_EQ(prefs_->GetMissionLevel(), 0);
    EXPECT_FALSE(prefs_->GetRoundKillCompleted()) << "the stage's mission flags are reset";
    EXPECT_EQ(main_state_->current_state(), 4);
    EXPECT_FALSE(boss_panel_->active_self());
    // Level 1 x 100 coins, read before the level-up, credited by the award screen; no points.
    EXPECT_EQ(prefs_->GetTotalCoin(), balance + 100);
    EXPECT_EQ(PlayerPreferences::POINT, 0);
    EXPECT_EQ(PlayerPreferences::ENEMY_1_KILL + PlayerPreferences::ENEMY_2_KILL +
                  PlayerPreferences::ENEMY_3_KILL,
              0);
    const auto events = analytics_lines();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["name"], "Belt");
    EXPECT_EQ(events.back()["value"], 2);
    // The boss fight's end is written as every fight's is: the level the boss guarded.
    const auto fights = platform::EventLog::lines("fight");
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(fights[0]["win"], true);
    EXPECT_EQ(fights[0]["points"], 0);
    EXPECT_EQ(fights[0]["coins"], 100);
    EXPECT_EQ(fights[0]["level"], 1);
    EXPECT_EQ(fights[0]["stage"], 1);
    // The award screen presents the belt: its camera mode comes 0.5 s later.
    frames(40, kStep);
    EXPECT_EQ(director_->myDirection, KameraScript::Direction::Earn);
}

// --- clearing the arena -------------------------------------------------------------------------

TEST_F(EnemyFinishTest, DestroyEnemiesRagdollsTheActiveAndDropsTheInactive) {
    enemyMovement& self = Spawn("nullenemy", {0.0f, 0.0f, -3.0f});
    enemyMovement& other = Spawn("nullenemy2", {2.0f, 0.0f, -3.0f});
    enemyMovement& hidden = Spawn("nullenemy3", {-2.0f, 0.0f, -3.0f});
    hidden.game_object().set_active(false);
    platform::GameObject& stray = scene_.create("Stray", enemies_);
    self.DestroyEnemies();
    EXPECT_FALSE(Gone(self.game_object()));
    EXPECT_TRUE(Gone(other.game_object()));
    EXPECT_TRUE(Gone(hidden.game_object()));
    EXPECT_TRUE(Gone(stray));
    EXPECT_EQ(Ragdolls().size(), 1u) << "only the active enemy leaves a ragdoll";
}

// --- losing sequences ---------------------------------------------------------------------------

class LosingTest : public EnemyFinishTest {
  protected:
    void SetUp() override {
        EnemyFinishTest::SetUp();
        main_state_->change_state(1);
        Gamemanager::start = true;
        manager_->timerStarted = true;
    }
};

TEST_F(LosingTest, AnEnemyReachingAnIdleHeroKicksInPlaceAndLosesTheFight) {
    enemyMovement& e = Spawn("nullenemy", {0.0f, 0.0f, -1.45f});
    platform::Ref<platform::GameObject> other =
        &Spawn("nullenemy2", {4.0f, 0.0f, -4.0f}).game_object();
    steps(1);
    EXPECT_FALSE(Gamemanager::start);
    EXPECT_FALSE(manager_->timerStarted);
    EXPECT_FALSE(e.isWalk);
    EXPECT_FALSE(e.animator->get_bool("Moving"));
    EXPECT_FALSE(other) << "cleared at the end of the frame";
    EXPECT_FALSE(e.animator->get_bool("BlockTrigger"));
    EXPECT_EQ(director_->myDirection, KameraScript::Direction::Death);
    EXPECT_NEAR(hero_->transform().forward().z, -1.0f, 1e-4f) << "the hero faces the enemy";
    const Vec3 at = e.game_object().transform().position();

    steps(50);  // 1.0 s
    EXPECT_TRUE(e.animator->get_bool("AttackKick2Trigger"));
    steps(10);  // 1.2 s
    EXPECT_TRUE(hero_anim_->get_bool("Death1Trigger"));
    steps(20);
    EXPECT_GT(hero_->transform().position().z, -1e-3f);
    EXPECT_GT(hero_->transform().position().x - 0.0f, 0.4f) << "shoved back along x";
    EXPECT_EQ(e.game_object().transform().position(), at) << "kicked in place";
    steps(78);  // 3.18 s
    EXPECT_EQ(main_state_->current_state(), 1);
    steps(2);  // 3.22 s
    EXPECT_EQ(main_state_->current_state(), 2);
    EXPECT_EQ(Lost(), 1);
    EXPECT_FALSE(Gone(e.game_object())) << "the arriving enemy stays";
}

TEST_F(LosingTest, AnEnemyReachingAStrikingHeroBlocksSlidesBackThenLunges) {
    enemyMovement& e = Spawn("nullenemy", {0.0f, 0.0f, -1.45f});
    character_->Move();
    steps(1);
    ASSERT_FALSE(Gamemanager::start);
    EXPECT_TRUE(e.animator->get_bool("BlockTrigger"));
    const float arrived = -1.45f;  // where it stood when it arrived
    steps(30);
    // Back along its forward (+z, towards the hero) by 100 x step.
    EXPECT_NEAR(e.game_object().transform().position().z, arrived - 2.0f, 1e-3f);
    steps(50);  // past 1 s: the lunge by 150 x frame time
    steps(30);
    EXPECT_NEAR(e.game_object().transform().position().z, arrived - 2.0f + 3.0f, 1e-3f);
    EXPECT_TRUE(e.animator->get_bool("AttackKick2Trigger"));
    steps(100);
    EXPECT_EQ(main_state_->current_state(), 2);
}

struct StageRow : test_tables::Named {
    int stage;
    bool met;
    bool battle;
    int stageAfter;
    bool recorded;
};

class LossStageTest : public LosingTest, public ::testing::WithParamInterface<StageRow> {};

TEST_P(LossStageTest, ALossRecordsAStageWhoseMissionsWereMet) {
    const StageRow& row = GetParam();
    play(0, row.stage);
    stage(0, row.stage).ROUND_KILL = 1;
    if (row.met) prefs_->SetRoundKillCompleted();
    manager_->battleMode = row.battle;
    Spawn("nullenemy", {0.0f, 0.0f, -1.45f});
    steps(1);
    EXPECT_EQ(prefs_->GetMissionLevel(), row.stageAfter);
    EXPECT_EQ(prefs_->GetMissionCompleted(0, row.stage), row.recorded);
    if (row.recorded) {
        EXPECT_FALSE(prefs_->GetRoundKillCompleted()) << "missions reset";
    }
    steps(170);
    EXPECT_EQ(Lost(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LossStageTest,
    ::testing::Values(StageRow{"MetAdvances", 0, true, false, 1, true},
                      StageRow{"MetLastStageStays", 2, true, false, 2, true},
                      StageRow{"UnmetRecordsNothing", 1, false, false, 1, false},
                      StageRow{"BattleModeRecordsNothing", 0, true, true, 0, false}),
    ::testing::PrintToStringParamName());

TEST_F(LosingTest, AnEnemyReachingTheSwordSinksWithTheArenaAndLoses) {
    manager_->GameType = Gamemanager::ProtectToSword;
    manager_->timerStarted = false;
    manager_->timerStarted2 = true;
    manager_->Sword = &scene_.create("Sword");
    hero_->transform().set_position({5.0f, 0.0f, 0.0f});
    enemyMovement& e = Spawn("nullenemy", {0.0f, 0.0f, -1.45f});
    e.isWalk = true;  // its drop-in is over
    platform::Ref<platform::GameObject> other =
        &Spawn("nullenemy2", {-4.0f, 0.0f, -4.0f}).game_object();
    steps(1);
    EXPECT_FALSE(Gamemanager::start);
    EXPECT_FALSE(manager_->timerStarted2);
    EXPECT_FALSE(other);
    EXPECT_EQ(director_->myDirection, KameraScript::Direction::DeathProtect);
    steps(60);  // 1.2 s
    platform::GameObject& centre = *environment_->currentEnvironment->center;
    EXPECT_EQ(e.game_object().parent(), &centre);
    steps(48);  // 2.18 s
    EXPECT_EQ(main_state_->current_state(), 1);
    steps(2);  // 2.22 s
    EXPECT_EQ(main_state_->current_state(), 2);
    EXPECT_EQ(Lost(), 1);
}

}  // namespace
}  // namespace dojo::testing
