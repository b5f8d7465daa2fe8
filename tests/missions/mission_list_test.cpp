// The mission list: one row per mission of the current stage with its text and done mark, the
// captions for the boss fight and endless play, and the mission screen around it.

#include <gtest/gtest.h>

#include "../table_case.h"
#include "game/screen_states.h"
#include "missions_fixture.h"

namespace dojo::testing {
namespace {

using Progress = ProgressStore;

TEST_F(MissionsTest, RowsTellEachMissionWithItsProgressInPlace) {
    stage(0, 0).fight_kills = 15;
    stage(0, 0).fight_coins = 200;
    Progress::fight_kills = 3;
    Progress::fight_coins = 90;
    // The counters are set before this call because the rows take their numbers when they are
    // built.
    missions_->refresh_mission_list();
    EXPECT_EQ(missions_->heading_text->text, "MISSIONS");
    EXPECT_EQ(missions_->stage_caption->text, "Stage 1");
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Kill 15 enemies in one game.(3)");
    EXPECT_EQ(shown[1].text, "Collect 200 Coin(90)");
    EXPECT_FALSE(shown[0].done);
    EXPECT_FALSE(shown[1].done);
    const auto placed = live_children(*content_rows_);
    EXPECT_EQ(placed[0]->get_component<platform::RectTransform>()->anchored_position().y, 0.0f);
    // Rows run downwards in steps of 120: row 0 stands at 0 and row 1 at -120.
    EXPECT_EQ(placed[1]->get_component<platform::RectTransform>()->anchored_position().y, -120.0f);
    EXPECT_EQ(placed[1]->transform().local_scale(), platform::vec3::one);
}

TEST_F(MissionsTest, EveryKindHasItsTextInTheFixedOrder) {
    StageEntry& s = stage(0, 0);
    // Thresholds run from 101 to 109 in the order of the expected rows, so a row out of place is
    // seen at once.
    s.lifetime_kills = 101, s.fight_kills = 102, s.session_fights = 103, s.lifetime_fights = 104;
    s.fight_normal_kills = 105, s.fight_green_kills = 106, s.fight_red_kills = 107,
    s.fight_points = 108, s.fight_coins = 109;
    // The two lifetime counters are raised one by one through prefs_, the others are written
    // directly. No two of the nine end on the same number, so a row that reads the wrong counter
    // fails.
    for (int i = 0; i < 4; ++i) prefs_->add_lifetime_kill();
    for (int i = 0; i < 2; ++i) prefs_->add_lifetime_fight();
    Progress::fight_kills = 1, Progress::session_fights = 3, Progress::fight_normal_kills = 5,
    Progress::fight_green_kills = 6;
    Progress::fight_red_kills = 7, Progress::fight_points = 8, Progress::fight_coins = 9;
    missions_->refresh_mission_list();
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
    stage(0, 0).fight_points = 100;
    stage(0, 0).fight_coins = 1000;
    // 150 points pass the threshold of 100, while the coins stay at 0 of 1000: one mission met and
    // one open in the same refresh.
    Progress::fight_points = 150;
    missions_->refresh_mission_list();
    EXPECT_TRUE(prefs_->is_fight_points_mission_met());
    EXPECT_TRUE(rows()[0].done);
    EXPECT_FALSE(rows()[1].done);
    Progress::fight_points = 0;  // a new fight
    missions_->refresh_mission_list();
    ASSERT_EQ(rows().size(), 2u) << "the old rows are gone";
    // The row shows the live counter, now 0, but its mark comes from what was recorded when the
    // mission was met.
    EXPECT_EQ(rows()[0].text, "Reach 100 score(0)");
    EXPECT_TRUE(rows()[0].done);
}

TEST_F(MissionsTest, BossDueShowsOneRowToDefeatTheBoss) {
    stage(0, 2).fight_kills = 4;
    play(0, 2);
    // This record is what makes the boss due; the position set by play() alone would still list
    // the missions of the stage.
    prefs_->mark_stage_passed(0, 2);
    // Nine kills would meet the threshold of 4, so the unmet mission checked at the end shows that
    // it was not evaluated.
    Progress::fight_kills = 9;
    missions_->refresh_mission_list();
    EXPECT_EQ(missions_->heading_text->text, "MISSIONS");
    EXPECT_EQ(missions_->stage_caption->text, "Boss Fight");
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Defeat The Boss!");
    EXPECT_TRUE(shown[0].done) << "the mark is left as the template has it";
    EXPECT_FALSE(prefs_->is_fight_kills_mission_met()) << "no mission is evaluated while it is due";
}

TEST_F(MissionsTest, PastTheLastLevelIsEndlessMode) {
    // The fixture has levels 0 and 1, so level 2 lies past the last one and has no stage to list.
    play(2, 0);
    missions_->refresh_mission_list();
    EXPECT_EQ(missions_->heading_text->text, "-");
    EXPECT_EQ(missions_->stage_caption->text, "ENDLESS MODE");
    EXPECT_TRUE(rows().empty());
}

TEST_F(MissionsTest, HiddenListIsClearedAndStillEvaluates) {
    stage(0, 0).fight_coins = 10;
    stage(0, 0).fight_points = 500;
    missions_->refresh_mission_list();
    // Hidden after a first refresh has left two rows, so the next refreshes have old rows to clear
    // while the list is inactive.
    content_rows_->set_active(false);
    // Reaches the threshold of 10 exactly, which already counts as met.
    Progress::fight_coins = 10;
    missions_->refresh_mission_list();
    missions_->refresh_mission_list();
    EXPECT_TRUE(prefs_->is_fight_coins_mission_met());
    // Three refreshes of two rows each would leave six if the old ones stayed.
    EXPECT_EQ(rows().size(), 2u) << "one refresh's rows, not three";
}

TEST_F(MissionsTest, OpeningTheMissionScreenRefreshes) {
    stage(0, 0).fight_coins = 10;
    Progress::fight_coins = 12;
    // The test never refreshes the list itself, so both the row and the met mission must come from
    // opening the screen.
    manager_->open_mission_screen();
    EXPECT_EQ(MissionScreen::get_instance().get(), screen_);
    EXPECT_EQ(main_state_->current_state(), kMissionScreen);
    EXPECT_EQ(texts(rows()), std::vector<std::string>{"Collect 10 Coin(12)"});
    EXPECT_TRUE(prefs_->is_fight_coins_mission_met());
}

// Says whether a fight is running when the screen opens, and which state of the main machine must
// be current after going back.
struct BackCase : test_tables::Named {
    bool fight;
    int screen;
};

// Takes the parameter through WithParamInterface because MissionsTest already is a test fixture;
// TestWithParam would bring in a second ::testing::Test base.
class MissionScreenBack : public MissionsTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(MissionScreenBack, ResumesTimeAndReturnsWhereThePlayerCameFrom) {
    if (GetParam().fight) start_fight(0);
    manager_->open_mission_screen();
    // Opening the screen stops time during a fight, and from the menu time keeps running at 1.
    // Checking this first gives the return to 1 below something to prove.
    EXPECT_EQ(scene_.time().time_scale(), GetParam().fight ? 0.0f : 1.0f);
    screen_->go_back();
    EXPECT_EQ(scene_.time().time_scale(), 1.0f);
    EXPECT_EQ(main_state_->current_state(), GetParam().screen);
}

// The last value is the state index: a fight goes back to 1, the menu to 0.
INSTANTIATE_TEST_SUITE_P(FightAndMenu, MissionScreenBack,
                         ::testing::Values(BackCase{"DuringAFight", true, 1},
                                           BackCase{"FromTheMenu", false, 0}),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace dojo::testing
