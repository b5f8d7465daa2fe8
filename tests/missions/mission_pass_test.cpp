// The stage pass: started by the refresh that flags a stage's last mission during a fight, it
// clears the fight at once, records the stage and ends the fight as won 2.2 s later.

#include <gtest/gtest.h>

#include "../table_case.h"
#include "game/screen_states.h"
#include "missions_fixture.h"
#include "platform/math/vec.h"

namespace dojo::testing {
namespace {

using Progress = ProgressStore;

// The half added before the cast rounds to the nearest frame: 2.1 s gives 42 frames even if the
// float division lands slightly below 42.
class MissionPassTest : public MissionsTest {
  protected:
    // Frames of 0.05 s of game time.
    void run_seconds(float seconds) { frames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }
};

TEST_F(MissionPassTest, TenthKillPassesTheStageAndWinsAfterTwoPointTwoSeconds) {
    stage(0, 0).fight_kills = 10;
    hero_->transform().set_position({1.0f, 0.0f, 2.0f});
    start_fight(3);
    // The fixture's kill() only counts and refreshes and removes no enemy object, so all three
    // enemies are still there after nine kills.
    for (int i = 0; i < 9; ++i) kill();
    EXPECT_TRUE(GameManager::fight_running);
    EXPECT_EQ(live_children(*enemies_).size(), 3u);

    // No points mission is set on this stage, so the score plays no part in the pass. It is set
    // beforehand to show that it survives until the fight is logged and added to the total.
    Progress::fight_points = 1000;
    kill();
    EXPECT_FALSE(GameManager::fight_running) << "a won fight takes no more input";
    EXPECT_FALSE(manager_->beside_hero_spawner_on);
    EXPECT_TRUE(live_children(*enemies_).empty()) << "the enemies go at once";
    // The pass zeroes the kill counter, so the ten kills spent on stage 0 cannot count towards
    // stage 1.
    EXPECT_EQ(Progress::fight_kills, 0);
    EXPECT_FALSE(prefs_->is_fight_kills_mission_met())
        << "the flags are deleted for the next stage";
    EXPECT_TRUE(prefs_->is_stage_passed(0, 0));
    EXPECT_EQ(prefs_->get_stage(), 1);
    EXPECT_EQ(missions_->stage_caption->text, "Stage 2") << "the list shows the next stage";

    platform::GameObject* confetti = scene_.find("Confetti");
    ASSERT_NE(confetti, nullptr);
    // The confetti stands 3 units from the hero along x, 1 - 3 = -2, and shares the hero's z of 2.
    const platform::Vec3 at = confetti->transform().position();
    EXPECT_FLOAT_EQ(at.x, -2.0f);
    EXPECT_FLOAT_EQ(at.z, 2.0f);

    // 42 frames reach 2.1 s, just short of the 2.2 s delay. The 5 frames that follow bring the
    // total to 2.35 s, just beyond it.
    run_seconds(2.1f);
    EXPECT_EQ(main_state_->current_state(), kGameScreen);
    EXPECT_EQ(fights_ended(), 0u);
    run_seconds(0.25f);
    EXPECT_EQ(main_state_->current_state(), kWinScreen) << "the win screen";
    ASSERT_EQ(fights_ended(), 1u);
    EXPECT_EQ(platform::EventLog::lines("fight")[0]["win"], true);
    EXPECT_EQ(platform::EventLog::lines("fight")[0]["points"], 1000) << "the score it was won with";
    EXPECT_EQ(store_->get_int("totalscore3"), 1000);
    EXPECT_EQ(scene_.find("Confetti"), nullptr);
}

TEST_F(MissionPassTest, ScoreMetInAnEarlierFightCountsWhenTheCoinsFollow) {
    stage(0, 0).fight_points = 1000;
    stage(0, 0).fight_coins = 100;
    start_fight(1);
    Progress::fight_points = 1000;
    kill();
    EXPECT_TRUE(prefs_->is_fight_points_mission_met());
    EXPECT_TRUE(GameManager::fight_running) << "the coins are still missing";
    // The test lowers the running flag itself before reporting the loss, and no refresh happens in
    // between, so nothing can pass the stage here.
    GameManager::fight_running = false;  // the fight is lost
    manager_->end_fight(false);
    EXPECT_TRUE(prefs_->is_fight_points_mission_met()) << "a lost fight keeps the flag";

    // The next fight of the same stage starts from zero.
    manager_->reset_for_menu();
    Progress::fight_kills = 0;
    start_fight(2);
    // The points flag from the first fight is still stored, so reaching 100 coins completes the
    // pair at the next refresh.
    Progress::fight_coins = 100;
    kill();
    EXPECT_FALSE(GameManager::fight_running);
    EXPECT_TRUE(prefs_->is_stage_passed(0, 0));
    EXPECT_EQ(prefs_->get_stage(), 1);
}

struct StageCase : test_tables::Named {
    int stage;
    int index_after;
    bool boss_due;
};

// The base fixture already derives from the test class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class StagePass : public MissionPassTest, public ::testing::WithParamInterface<StageCase> {};

// For the last stage the index stays at 2 and the list turns to the boss. Stages 0 and 1 are not
// recorded in that case, so the last stage's record alone makes the boss due.
TEST_P(StagePass, RecordsTheStageAndMovesOnUnlessItWasTheLast) {
    const StageCase c = GetParam();
    stage(0, c.stage).fight_coins = 5;
    play(0, c.stage);
    start_fight(1);
    Progress::fight_coins = 5;
    // Refreshes directly instead of through kill(), so the coins alone trigger the pass.
    missions_->refresh_mission_list();
    EXPECT_FALSE(GameManager::fight_running);
    EXPECT_TRUE(prefs_->is_stage_passed(0, c.stage));
    EXPECT_EQ(prefs_->get_stage(), c.index_after);
    EXPECT_EQ(missions_->boss_fight_due(), c.boss_due);
    if (c.boss_due) {
        EXPECT_EQ(missions_->stage_caption->text, "Boss Fight");
        EXPECT_EQ(texts(rows()), std::vector<std::string>{"Defeat The Boss!"});
    }
}

INSTANTIATE_TEST_SUITE_P(ThreeStages, StagePass,
                         ::testing::Values(StageCase{"FirstStage", 0, 1, false},
                                           StageCase{"MiddleStage", 1, 2, false},
                                           StageCase{"LastStage", 2, 2, true}),
                         ::testing::PrintToStringParamName());

// One kill meets stage 0, and the refresh made during the pass already looks at stage 1, whose
// lifetime threshold of 1 is met by the same kill. The flag may be raised, but the pass must not
// repeat.
TEST_F(MissionPassTest, ThePassOwnRefreshStartsNoSecondPass) {
    stage(0, 0).fight_kills = 1;
    stage(0, 1).lifetime_kills = 1;  // met already by the kill that passes stage 0
    start_fight(1);
    kill();
    EXPECT_TRUE(prefs_->is_lifetime_kills_mission_met())
        << "the pass's refresh flags the next stage";
    EXPECT_EQ(prefs_->get_stage(), 1) << "but it passes nothing more";
    EXPECT_FALSE(prefs_->is_stage_passed(0, 1));
    // Five seconds is more than twice the 2.2 s delay, so a second delayed win would show up as a
    // second fight line.
    run_seconds(5.0f);
    EXPECT_EQ(fights_ended(), 1u);
}

TEST_F(MissionPassTest, RowsAfterThePassingOneSetNoFlagOfTheNextStage) {
    stage(0, 0).fight_kills = 2;
    stage(0, 0).fight_coins = 50;  // coins are not zeroed by the pass
    stage(0, 1).fight_kills = 20;
    stage(0, 1).fight_coins = 500;
    start_fight(1);
    Progress::fight_coins = 60;
    kill();
    EXPECT_TRUE(prefs_->is_fight_coins_mission_met());
    // The refresh is still going through stage 0's rows when the stage changes. If it went on to
    // the old coin row, 60 coins against 50 would raise a flag that then counts for stage 1.
    kill();  // passes at the ROUND_KILL row, before the COIN row
    EXPECT_EQ(prefs_->get_stage(), 1);
    EXPECT_FALSE(prefs_->is_fight_coins_mission_met()) << "60 coins do not meet stage 1's 500";
    EXPECT_EQ(texts(rows()), (std::vector<std::string>{"Kill 20 enemies in one game.(0)",
                                                       "Collect 500 Coin(60)"}));
}

// Flagging and passing are separate steps: a refresh raises the flag at any time, but only a
// running fight turns a met stage into a pass. The 3 s wait outlasts the 2.2 s delay, showing that
// no win was scheduled.
TEST_F(MissionPassTest, StageMetWhileNoFightRunsIsNotPassed) {
    stage(0, 0).fight_coins = 5;
    Progress::fight_coins = 5;
    missions_->refresh_mission_list();
    EXPECT_TRUE(prefs_->is_fight_coins_mission_met());
    EXPECT_TRUE(missions_->stage_missions_met());
    EXPECT_EQ(prefs_->get_stage(), 0);
    EXPECT_FALSE(prefs_->is_stage_passed(0, 0));
    run_seconds(3.0f);
    EXPECT_EQ(fights_ended(), 0u);
}

TEST_F(MissionPassTest, DestroyEnemiesSparesTheManagersOwnObject) {
    start_fight(2);
    // Puts the manager's object among the children that destroy_enemies clears, so the call meets
    // its own object next to the two enemies.
    missions_->game_object().set_parent(enemies_);
    missions_->destroy_enemies();
    EXPECT_EQ(live_children(*enemies_),
              std::vector<platform::GameObject*>{&missions_->game_object()});
}

}  // namespace
}  // namespace dojo::testing
