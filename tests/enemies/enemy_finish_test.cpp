// A story enemy's endings: the kill check with its rewards, the ragdoll, clearing the arena, and
// the two losing sequences that end in the lose result.

#include <gtest/gtest.h>

#include "../hero/tap_fight_fixture.h"
#include "../table_case.h"
#include "game/screen_states.h"

namespace dojo::testing {
namespace {

using Direction = HeroStrike::State;
using platform::Vec3;

// The kill tests call take_hit() on a spawned enemy and read the outcome straight away: the
// ProgressStore counters, the saved progress, the manager's texts and the ragdolls among the
// scene's roots. The losing tests put an enemy 1.45 m from its target, let one step bring about
// the arrival, then count steps of 0.02 s to look at the sequence at set moments up to the lose
// screen. A destroyed object stays readable until the frame ends, so a kill is checked with gone()
// before any step, while a Ref shows the removal afterwards. Losses, and the boss win, are also
// read back from the "fight" event log.
class EnemyFinishTest : public TapFightTest {
  protected:
    bool gone(const platform::GameObject& o) const { return o.destroy_pending(); }
    // Searching the roots is enough because a ragdoll has no parent. Those already due for removal
    // are left out.
    std::vector<platform::GameObject*> ragdolls() const {
        std::vector<platform::GameObject*> out;
        for (platform::GameObject* root : scene_.roots())
            if (root->name() == "EnemyRagdoll" && !root->destroy_pending()) out.push_back(root);
        return out;
    }
    // The contains check has to come first: indexing a const json object by an absent key is
    // undefined behaviour. A line without a win field is not counted.
    int lost() const {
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
    // A pointer, so the test reads the counter after the kill and not the value it had when the
    // table was built.
    const int* counter;
};

class KillRewardTest : public EnemyFinishTest, public ::testing::WithParamInterface<RewardRow> {};

TEST_P(KillRewardTest, AKillPaysByItsKind) {
    const RewardRow& row = GetParam();
    TapEnemy& e = spawn_enemy(row.kind, {2.0f, 0.0f, -3.0f});
    platform::GameObject& object = e.game_object();
    e.take_hit();
    EXPECT_TRUE(gone(object));
    EXPECT_FALSE(object.active_self());
    EXPECT_EQ(ProgressStore::fight_points, row.points);
    EXPECT_EQ(ProgressStore::fight_coins, row.coins);
    EXPECT_EQ(*row.counter, 1);
    EXPECT_EQ(ProgressStore::fight_kills, 1);
    EXPECT_EQ(prefs_->get_lifetime_kills(), 1);
    EXPECT_EQ(manager_->score_text->text, std::to_string(row.points) + " p");
    ASSERT_EQ(ragdolls().size(), 1u);
    // Compared exactly, because no step has yet let physics move the ragdoll from where the enemy
    // fell.
    EXPECT_EQ(ragdolls()[0]->transform().position(), Vec3(2.0f, 0.0f, -3.0f));
    // 0.16 s. The number of coins flying is 5 for every row, though the rewards are 30 and 50.
    steps(8);
    EXPECT_EQ(coins_in_flight(), 5);
}

INSTANTIATE_TEST_SUITE_P(Table, KillRewardTest,
                         ::testing::Values(RewardRow{"FirstKind", "nullenemy", 100, 30,
                                                     &ProgressStore::fight_normal_kills},
                                           RewardRow{"SecondKind", "nullenemy2", 150, 50,
                                                     &ProgressStore::fight_green_kills},
                                           RewardRow{"ThirdKind", "nullenemy3", 150, 50,
                                                     &ProgressStore::fight_red_kills}),
                         ::testing::PrintToStringParamName());

TEST_F(EnemyFinishTest, HealthIsTheNumberOfHitsSurvived) {
    // Health goes 2, 1, 0 over two hits and the enemy still stands; the third hit finds it at 0
    // and kills. An enemy spawned without the last argument falls at the first hit.
    TapEnemy& e = spawn_enemy("nullenemy2", {0.0f, 0.0f, -3.0f}, 2);
    e.take_hit();
    e.take_hit();
    EXPECT_EQ(e.health, 0);
    EXPECT_TRUE(e.game_object().active_self());
    EXPECT_EQ(ProgressStore::fight_kills, 0);
    e.take_hit();
    EXPECT_TRUE(gone(e.game_object()));
    EXPECT_EQ(ProgressStore::fight_kills, 1);
}

TEST_F(EnemyFinishTest, RageFellsAnOrdinaryEnemyAtTheFirstHitButNotTheBoss) {
    manager_->rage_mode_on = true;
    // Without rage, health 5 would take six hits.
    TapEnemy& e = spawn_enemy("nullenemy3", {0.0f, 0.0f, -3.0f}, 5);
    e.take_hit();
    EXPECT_TRUE(gone(e.game_object()));
    TapEnemy& boss = spawn_enemy("boss", {0.0f, 0.0f, 3.0f}, 2);
    boss.take_hit();
    // The boss loses a single point, 2 to 1, as it would without rage.
    EXPECT_EQ(boss.health, 1);
    EXPECT_FALSE(gone(boss.game_object()));
}

TEST_F(EnemyFinishTest, TheRagdollIsFlungBackAndUp) {
    // In the one step run below, gravity takes about 0.2 m/s off the upward speed, which the 0.5
    // m/s margins absorb.
    physics_->set_gravity({0.0f, -9.81f, 0.0f});
    TapEnemy& e = spawn_enemy("nullenemy", {0.0f, 0.0f, -3.0f});
    e.game_object().transform().set_euler_angles({0.0f, 90.0f, 0.0f});  // faces +x
    e.take_hit();
    steps(1);
    ASSERT_EQ(ragdolls().size(), 1u);
    platform::GameObject* ragdoll = ragdolls()[0];
    EXPECT_EQ(ragdoll->parent(), nullptr);
    // The body measured sits two levels below the ragdoll's root. Since the enemy faced +x, back
    // is -x: the speed lies between 20000 / 70 x 0.02 = 5.7 and 34000 / 70 x 0.02 = 9.7 m/s, and
    // upwards between 8.6 and 14.3 m/s, before the margins.
    const Vec3 v = ragdoll->child(0).child(0).get_component<platform::RigidBody>()->velocity();
    // Forces of 20000-34000 N back and 30000-50000 N up, for one 0.02 s step on 70 kg.
    EXPECT_LT(v.x, -20000.0f / 70.0f * kStep + 0.5f);
    EXPECT_GT(v.x, -34000.0f / 70.0f * kStep - 0.5f);
    EXPECT_GT(v.y, 30000.0f / 70.0f * kStep - 0.5f);
    EXPECT_LT(v.y, 50000.0f / 70.0f * kStep + 0.5f);
}

TEST_F(EnemyFinishTest, AKillWithinThreeSecondsOfTheLastRaisesTheCombo) {
    // The first kill opens the 3 s window and leaves the count at 0; combo_kills counts the kills
    // that follow it within the window, so the second makes it 1.
    spawn_enemy("nullenemy", {0.0f, 0.0f, -3.0f}).take_hit();
    EXPECT_EQ(manager_->combo_time_left, 3.0f);
    EXPECT_EQ(manager_->combo_kills, 0.0f);
    manager_->combo_time_left = 1.0f;  // two seconds later
    spawn_enemy("nullenemy", {0.0f, 0.0f, -3.0f}).take_hit();
    EXPECT_EQ(manager_->combo_kills, 1.0f);
    EXPECT_EQ(manager_->combo_time_left, 3.0f);
    // With no time left the next kill starts a new chain, and the count drops from 1 to 0.
    manager_->combo_time_left = 0.0f;  // the window ran out
    spawn_enemy("nullenemy", {0.0f, 0.0f, -3.0f}).take_hit();
    EXPECT_EQ(manager_->combo_kills, 0.0f);
}

TEST_F(EnemyFinishTest, AKillRefreshesTheMissionListOutsideBattleMode) {
    // A mission of five kills. After one kill the row must contain a 1, which the target of 5
    // cannot supply.
    stage(0, 0).fight_kills = 5;
    spawn_enemy("nullenemy", {0.0f, 0.0f, -3.0f}).take_hit();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].text.find("1") != std::string::npos, true) << rows()[0].text;

    // Empties the list and lets a step carry out the removal, so any row found later would come
    // from the kill in battle mode.
    for (platform::GameObject* row : content_rows_->children()) scene_.destroy(*row);
    steps(1);
    manager_->battle_mode = true;
    spawn_enemy("nullenemy", {0.0f, 0.0f, -3.0f}).take_hit();
    EXPECT_TRUE(rows().empty());
}

TEST_F(EnemyFinishTest, TheBossNeedsHealthPlusOneHitsAndCountsThemDown) {
    TapEnemy& boss = spawn_enemy("boss", {0.0f, 0.0f, -3.0f}, 2);
    boss.take_hit();
    // The text shows the hits still needed, which is health + 1: this hit took health from 2 to 1,
    // so it reads 2.
    EXPECT_EQ(manager_->boss_health_text->text, "2");
    boss.take_hit();
    EXPECT_EQ(manager_->boss_health_text->text, "1");
    EXPECT_FALSE(gone(boss.game_object()));
    boss.take_hit();
    EXPECT_TRUE(gone(boss.game_object()));
    EXPECT_EQ(manager_->boss_health_text->text, "0");
}

TEST_F(EnemyFinishTest, ABossKillWinsTheLevelAndOpensTheBeltAward) {
    play(1, 1);
    prefs_->mark_stage_passed(1, 0);
    prefs_->mark_stage_passed(1, 1);
    prefs_->mark_fight_kills_mission_met();
    // Read before the kill, so the reward can be told from coins the save already held.
    const int balance = prefs_->get_coin_balance();
    GameManager::fight_running = true;
    // Switched on so that the check further down proves the kill hides it.
    boss_panel_->set_active(true);
    TapEnemy& boss = spawn_enemy("boss", {0.0f, 0.0f, -3.0f});
    boss.take_hit();

    EXPECT_FALSE(GameManager::fight_running);
    EXPECT_EQ(prefs_->get_level(), 2);
    EXPECT_EQ(prefs_->get_stage(), 0);
    EXPECT_FALSE(prefs_->is_fight_kills_mission_met()) << "the stage's mission flags are reset";
    EXPECT_EQ(main_state_->current_state(), kBeltAward);
    EXPECT_FALSE(boss_panel_->active_self());
    // Level 1 x 100 coins, read before the level-up, credited by the award screen; no points.
    EXPECT_EQ(prefs_->get_coin_balance(), balance + 100);
    EXPECT_EQ(ProgressStore::fight_points, 0);
    EXPECT_EQ(ProgressStore::fight_normal_kills + ProgressStore::fight_green_kills +
                  ProgressStore::fight_red_kills,
              0);
    const auto events = analytics_lines();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["name"], "Belt");
    // This is the new level. The fight line below still carries level 1 and stage 1, the ones
    // fought, although the save already holds 2 and 0.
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
    // The 40 frames make 0.8 s, past the 0.5 s delay.
    EXPECT_EQ(director_->current_mode, CameraDirector::Mode::BeltAward);
}

// --- clearing the arena -------------------------------------------------------------------------

TEST_F(EnemyFinishTest, DestroyEnemiesRagdollsTheActiveAndDropsTheInactive) {
    TapEnemy& self = spawn_enemy("nullenemy", {0.0f, 0.0f, -3.0f});
    TapEnemy& other = spawn_enemy("nullenemy2", {2.0f, 0.0f, -3.0f});
    TapEnemy& hidden = spawn_enemy("nullenemy3", {-2.0f, 0.0f, -3.0f});
    hidden.game_object().set_active(false);
    platform::GameObject& stray = scene_.create("Stray", enemies_);
    // The enemy it is called on is spared. Everything else under enemies_ goes, including the
    // stray, which was given no TapEnemy.
    self.clear_other_enemies();
    EXPECT_FALSE(gone(self.game_object()));
    EXPECT_TRUE(gone(other.game_object()));
    EXPECT_TRUE(gone(hidden.game_object()));
    EXPECT_TRUE(gone(stray));
    EXPECT_EQ(ragdolls().size(), 1u) << "only the active enemy leaves a ragdoll";
}

// --- losing sequences ---------------------------------------------------------------------------

class LosingTest : public EnemyFinishTest {
  protected:
    // Setting the game screen lets a test tell a sequence still running from one that has reached
    // the lose screen. The fight is already on when a test spawns its enemy, so the first step is
    // the arrival.
    void SetUp() override {
        EnemyFinishTest::SetUp();
        main_state_->change_state(kGameScreen);
        GameManager::fight_running = true;
        manager_->beside_hero_spawner_on = true;
    }
};

TEST_F(LosingTest, AnEnemyReachingAnIdleHeroKicksInPlaceAndLosesTheFight) {
    TapEnemy& e = spawn_enemy("nullenemy", {0.0f, 0.0f, -1.45f});
    // A Ref turns false once its object is destroyed, so it can still be asked after the step that
    // removes the enemy.
    platform::Ref<platform::GameObject> other =
        &spawn_enemy("nullenemy2", {4.0f, 0.0f, -4.0f}).game_object();
    steps(1);
    EXPECT_FALSE(GameManager::fight_running);
    EXPECT_FALSE(manager_->beside_hero_spawner_on);
    EXPECT_FALSE(e.approach_enabled);
    EXPECT_FALSE(e.animator->get_bool("Moving"));
    EXPECT_FALSE(other) << "cleared at the end of the frame";
    EXPECT_FALSE(e.animator->get_bool("BlockTrigger"));
    EXPECT_EQ(director_->current_mode, CameraDirector::Mode::HeroReached);
    EXPECT_NEAR(hero_->transform().forward().z, -1.0f, 1e-4f) << "the hero faces the enemy";
    // Taken after the arrival step; the later comparison shows that this ending has neither the
    // slide nor the lunge seen against a striking hero.
    const Vec3 at = e.game_object().transform().position();

    steps(50);  // 1.0 s
    EXPECT_TRUE(e.animator->get_bool("AttackKick2Trigger"));
    steps(10);  // 1.2 s
    EXPECT_TRUE(hero_anim_->get_bool("Death1Trigger"));
    steps(20);
    EXPECT_GT(hero_->transform().position().z, -1e-3f);
    EXPECT_GT(hero_->transform().position().x - 0.0f, 0.4f) << "shoved back along x";
    EXPECT_EQ(e.game_object().transform().position(), at) << "kicked in place";
    // The times include the arrival step: 1 + 50 + 10 + 20 + 78 = 159 steps are 3.18 s and 161 are
    // 3.22 s, so the lose screen comes at about 3.2 s.
    steps(78);  // 3.18 s
    EXPECT_EQ(main_state_->current_state(), kGameScreen);
    steps(2);  // 3.22 s
    EXPECT_EQ(main_state_->current_state(), kLoseScreen);
    EXPECT_EQ(lost(), 1);
    EXPECT_FALSE(gone(e.game_object())) << "the arriving enemy stays";
}

TEST_F(LosingTest, AnEnemyReachingAStrikingHeroBlocksSlidesBackThenLunges) {
    TapEnemy& e = spawn_enemy("nullenemy", {0.0f, 0.0f, -1.45f});
    // Must be open before the arrival step, because what the hero is doing then chooses between
    // the kick in place and the block.
    character_->open_strike_window();
    steps(1);
    ASSERT_FALSE(GameManager::fight_running);
    EXPECT_TRUE(e.animator->get_bool("BlockTrigger"));
    const float arrived = -1.45f;  // where it stood when it arrived
    steps(30);
    // Back along its forward (+z, towards the hero) by 100 x step.
    EXPECT_NEAR(e.game_object().transform().position().z, arrived - 2.0f, 1e-3f);
    steps(50);  // past 1 s: the lunge by 150 x frame time
    steps(30);
    // The slide is 100 x 0.02 = 2 m and the lunge 150 x 0.02 = 3 m, so the enemy ends at -1.45 - 2
    // + 3 = -0.45.
    EXPECT_NEAR(e.game_object().transform().position().z, arrived - 2.0f + 3.0f, 1e-3f);
    EXPECT_TRUE(e.animator->get_bool("AttackKick2Trigger"));
    // 211 steps or 4.22 s in all. This checks that the sequence ends in the lose screen, not the
    // exact moment.
    steps(100);
    EXPECT_EQ(main_state_->current_state(), kLoseScreen);
}

struct StageRow : test_tables::Named {
    int stage;
    bool met;
    bool battle;
    // Kept apart from recorded because the last stage, 2, is recorded as passed while the saved
    // stage stays at 2.
    int stage_after;
    bool recorded;
};

class LossStageTest : public LosingTest, public ::testing::WithParamInterface<StageRow> {};

TEST_P(LossStageTest, ALossRecordsAStageWhoseMissionsWereMet) {
    const StageRow& row = GetParam();
    play(0, row.stage);
    stage(0, row.stage).fight_kills = 1;
    // Nobody is killed in this test, so this flag alone separates a met mission from an unmet one.
    if (row.met) prefs_->mark_fight_kills_mission_met();
    manager_->battle_mode = row.battle;
    spawn_enemy("nullenemy", {0.0f, 0.0f, -1.45f});
    // The stage is recorded on arrival, within this one step. The loss is counted after 170 more,
    // 3.42 s in all, when the sequence has run its course.
    steps(1);
    EXPECT_EQ(prefs_->get_stage(), row.stage_after);
    EXPECT_EQ(prefs_->is_stage_passed(0, row.stage), row.recorded);
    if (row.recorded) {
        EXPECT_FALSE(prefs_->is_fight_kills_mission_met()) << "missions reset";
    }
    steps(170);
    EXPECT_EQ(lost(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LossStageTest,
    ::testing::Values(StageRow{"MetAdvances", 0, true, false, 1, true},
                      StageRow{"MetLastStageStays", 2, true, false, 2, true},
                      StageRow{"UnmetRecordsNothing", 1, false, false, 1, false},
                      StageRow{"BattleModeRecordsNothing", 0, true, true, 0, false}),
    ::testing::PrintToStringParamName());

TEST_F(LosingTest, AnEnemyReachingTheSwordSinksWithTheArenaAndLoses) {
    manager_->fight_type = GameManager::GuardSword;
    // Undoes the switch LosingTest::SetUp turned on; this fight type uses the drop-in spawner
    // instead.
    manager_->beside_hero_spawner_on = false;
    manager_->drop_in_spawner_on = true;
    manager_->guarded_sword = &scene_.create("Sword");
    // Moved 5 m away, so the enemy at -1.45 is close to the sword and not to the hero.
    hero_->transform().set_position({5.0f, 0.0f, 0.0f});
    TapEnemy& e = spawn_enemy("nullenemy", {0.0f, 0.0f, -1.45f});
    e.approach_enabled = true;  // its drop-in is over
    platform::Ref<platform::GameObject> other =
        &spawn_enemy("nullenemy2", {-4.0f, 0.0f, -4.0f}).game_object();
    steps(1);
    EXPECT_FALSE(GameManager::fight_running);
    EXPECT_FALSE(manager_->drop_in_spawner_on);
    EXPECT_FALSE(other);
    EXPECT_EQ(director_->current_mode, CameraDirector::Mode::SwordReached);
    steps(60);  // 1.2 s
    platform::GameObject& centre = *environment_->current_arena->center_piece;
    // As a child of the centre piece the enemy moves along with it. The parent is what is checked
    // here, not the height.
    EXPECT_EQ(e.game_object().parent(), &centre);
    // 1 + 60 + 48 = 109 steps are 2.18 s and 111 are 2.22 s, so this sequence ends about a second
    // sooner than the one at the hero.
    steps(48);  // 2.18 s
    EXPECT_EQ(main_state_->current_state(), kGameScreen);
    steps(2);  // 2.22 s
    EXPECT_EQ(main_state_->current_state(), kLoseScreen);
    EXPECT_EQ(lost(), 1);
}

}  // namespace
}  // namespace dojo::testing
