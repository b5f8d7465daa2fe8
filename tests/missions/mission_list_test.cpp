// The mission list: one row per mission of the current stage with its text and done mark, the
// captions for the boss fight and endless play, and the mission screen around it.

#include <gtest/gtest.h>

#include "../table_case.h"
#include "missions_fixture.h"

namespace dojo::testing {
namespace {

using P = PlayerPreferences;

TEST_F(MissionsTest, RowsTellEachMissionWithItsProgressInPlace) {
    stage(0, 0).ROUND_KILL = 15;
    stage(0, 0).COIN = 200;
    P::ROUND_KILL = 3;
    P::COIN = 90;
    missions_->updateGUI();
    EXPECT_EQ(missions_->missionName->text, "MISSIONS");
    EXPECT_EQ(missions_->stageName->text, "Stage 1");
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Kill 15 enemies in one game.(3)");
    EXPECT_EQ(shown[1].text, "Collect 200 Coin(90)");
    EXPECT_FALSE(shown[0].done);
    EXPECT_FALSE(shown[1].done);
    const auto placed = live_children(*content_rows_);
    EXPECT_EQ(placed[0]->get_component<platform::RectTransform>()->anchored_position().y, 0.0f);
    EXPECT_EQ(placed[1]->get_component<platform::RectTransform>()->anchored_position().y, -120.0f);
    EXPECT_EQ(placed[1]->transform().local_scale(), platform::vec3::one);
}

TEST_F(MissionsTest, EveryKindHasItsTextInTheFixedOrder) {
    InventoryItem& s = stage(0, 0);
    s.TOTAL_KILL = 101, s.ROUND_KILL = 102, s.TOTAL_GAME_SESSION = 103, s.TOTAL_GAME = 104;
    s.ENEMY_1_KILL = 105, s.ENEMY_2_KILL = 106, s.ENEMY_3_KILL = 107, s.POINT = 108, s.COIN = 109;
    for (int i = 0; i < 4; ++i) prefs_->SetTotalKill();
    for (int i = 0; i < 2; ++i) prefs_->SetTotalGame();
    P::ROUND_KILL = 1, P::TOTAL_GAME_SESSION = 3, P::ENEMY_1_KILL = 5, P::ENEMY_2_KILL = 6;
    P::ENEMY_3_KILL = 7, P::POINT = 8, P::COIN = 9;
    missions_->updateGUI();
    EXPECT_EQ(texts(rows()), (std::vector<std::string>{
                                 "Kill 101 enemies.(4)",
                                 "Kill 102 enemies in one game.(1)",
                                 "Die 103 times(3)",
                                 "Die 104 times in total.(2)",
                                 "Kill 105 normal enemies in one game(5)",
                                 "Kill 106 green enemies in one game(6)",
                                 "Kill 107 red enemies in one game.(7)",
                                 "Reach 108 score(8)",
                                 "Collect 109 Coin(9)",
                             }));
}

TEST_F(MissionsTest, DoneMarkStaysWhenTheCounterDropsAgain) {
    stage(0, 0).POINT = 100;
    stage(0, 0).COIN = 1000;
    P::POINT = 150;
    missions_->updateGUI();
    EXPECT_TRUE(prefs_->GetPointCompleted());
    EXPECT_TRUE(rows()[0].done);
    EXPECT_FALSE(rows()[1].done);
    P::POINT = 0;  // a new fight
    missions_->updateGUI();
    ASSERT_EQ(rows().size(), 2u) << "the old rows are gone";
    EXPECT_EQ(rows()[0].text, "Reach 100 score(0)");
    EXPECT_TRUE(rows()[0].done);
}

TEST_F(MissionsTest, BossDueShowsOneRowToDefeatTheBoss) {
    stage(0, 2).ROUND_KILL = 4;
    play(0, 2);
    prefs_->SetMissionCompleted(0, 2);
    P::ROUND_KILL = 9;
    missions_->updateGUI();
    EXPECT_EQ(missions_->missionName->text, "MISSIONS");
    EXPECT_EQ(missions_->stageName->text, "Boss Fight");
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Defeat The Boss!");
    EXPECT_TRUE(shown[0].done) << "the mark is left as the template has it";
    EXPECT_FALSE(prefs_->GetRoundKillCompleted()) << "no mission is evaluated while it is due";
}

TEST_F(MissionsTest, PastTheLastLevelIsEndlessMode) {
    play(2, 0);
    missions_->updateGUI();
    EXPECT_EQ(missions_->missionName->text, "-");
    EXPECT_EQ(missions_->stageName->text, "ENDLESS MODE");
    EXPECT_TRUE(rows().empty());
}

TEST_F(MissionsTest, HiddenListIsClearedAndStillEvaluates) {
    stage(0, 0).COIN = 10;
    stage(0, 0).POINT = 500;
    missions_->updateGUI();
    content_rows_->set_active(false);
    P::COIN = 10;
    missions_->updateGUI();
    missions_->updateGUI();
    EXPECT_TRUE(prefs_->GetCoinCompleted());
    EXPECT_EQ(rows().size(), 2u) << "one refresh's rows, not three";
}

TEST_F(MissionsTest, OpeningTheMissionScreenRefreshes) {
    stage(0, 0).COIN = 10;
    P::COIN = 12;
    manager_->ShowMission();
    EXPECT_EQ(mission::getInstance().get(), screen_);
    EXPECT_EQ(main_state_->current_state(), 3);
    EXPECT_EQ(texts(rows()), std::vector<std::string>{"Collect 10 Coin(12)"});
    EXPECT_TRUE(prefs_->GetCoinCompleted());
}

struct BackCase : test_tables::Named {
    bool fight;
    int screen;
};

class MissionScreenBack : public MissionsTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(MissionScreenBack, ResumesTimeAndReturnsWhereThePlayerCameFrom) {
    if (GetParam().fight) start_fight(0);
    manager_->ShowMission();
    EXPECT_EQ(scene_.time().time_scale(), GetParam().fight ? 0.0f : 1.0f);
    screen_->backButton();
    EXPECT_EQ(scene_.time().time_scale(), 1.0f);
    EXPECT_EQ(main_state_->current_state(), GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(FightAndMenu, MissionScreenBack,
                         ::testing::Values(BackCase{"DuringAFight", true, 1},
                                           BackCase{"FromTheMenu", false, 0}),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace dojo::testing
