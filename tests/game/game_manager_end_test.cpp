// The end of a fight: what End stops, what it reports, which screen it opens, and the
// bookkeeping it shares with book_ended_fight.

#include <gtest/gtest.h>

#include "../table_case.h"
#include "game/screen_states.h"
#include "game_fixture.h"
#include "platform/tween/object_tweens.h"
#include "platform/tween/tween_manager.h"

namespace dojo::testing {
namespace {

// Ends a running fight through end_fight or book_ended_fight and checks what that leaves in the
// event log, the stored integers, the screen machine and the tween list. Setup steps one frame
// first, because the manager's first frame lowers fight_running and zeroes the points; only then
// does it open the game screen and raise the flag. The tests set stored, static or manager values
// directly and make the call, so no fight is simulated. The outcome and best-score suites run one
// body over a table of cases.
class EndTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        frames(1);
        // A fight on the game screen.
        main_state_->change_state(kGameScreen);
        GameManager::fight_running = true;
    }
};

struct OutcomeCase : test_tables::Named {
    bool win;
    const char* event;
    // The stage number expected in the report. With 4 stored, a win reports 3, one below the
    // stored value, and a loss reports 4 itself.
    int level;
    // Serves both as the expected state and as the index into screens_, so 7 means state 7 and the
    // child named Screen7.
    int screen;
};

class EndOutcome : public EndTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(EndOutcome, ReportsTheStageAndOpensTheResultScreen) {
    const OutcomeCase c = GetParam();
    store_->set_int("MISSIONLEVEL3", 4);
    manager_->end_fight(c.win);

    const auto lines = analytics_lines();
    // The log has been captured since setup, so a count of one also shows that the first frame and
    // the change to the game screen report nothing here.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], c.event);
    EXPECT_EQ(lines[0]["param"], "level");
    EXPECT_EQ(lines[0]["value"], c.level);
    EXPECT_EQ(main_state_->current_state(), c.screen);
    EXPECT_TRUE(screens_[c.screen]->active_self());
    EXPECT_FALSE(screens_[1]->active_self());
    const auto fights = platform::EventLog::lines("fight");
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(fights[0]["win"], c.win);
}

INSTANTIATE_TEST_SUITE_P(WinAndLoss, EndOutcome,
                         ::testing::Values(OutcomeCase{"Win", true, "level_completed", 3, 7},
                                           OutcomeCase{"Loss", false, "level_failed", 4, 2}),
                         ::testing::PrintToStringParamName());

TEST_F(EndTest, StopsSpawningPickupsAndNotifications) {
    // These three values differ from the ones expected after the end, so the checks fail if
    // end_fight leaves them alone.
    manager_->beside_hero_spawner_on = true;
    manager_->drop_in_spawner_on = true;
    manager_->spawn_interval = 0.6f;
    scene_.create("Notification", notify_canvas_);
    scene_.create("Notification", notify_canvas_);
    environment_->start_heal_pickups();

    manager_->end_fight(false);
    EXPECT_FALSE(manager_->beside_hero_spawner_on);
    EXPECT_FALSE(manager_->drop_in_spawner_on);
    EXPECT_EQ(manager_->spawn_interval, 3.0f);
    // 160 steps of 0.25 s. They let the destroyed notifications leave the canvas and give a pickup
    // schedule that was still running time to show itself.
    run_for(40.0f);
    EXPECT_EQ(notify_canvas_->child_count(), 0u);
    EXPECT_TRUE(pickups().empty());
}

TEST_F(EndTest, KillsEveryTweenWithoutItsCallback) {
    bool screen_done = false;
    bool own_done = false;
    platform::tweens::local_move_axis(*screens_[1], 0, 5.0f, 1.0f).on_complete([&] {
        screen_done = true;
    });
    // The first tween belongs to a screen and this one to the manager's own object, so ending the
    // fight has to reach tweens on both.
    platform::tweens::value(
        manager_->game_object(), [&] { return manager_->unused_value; },
        [&](float v) { manager_->unused_value = v; }, 10.0f, 1.0f)
        .on_complete([&] { own_done = true; });
    // Three frames are 0.05 s of a 1 s tween: both have moved but neither is finished. The two
    // asserts below guard this, since values still at zero would make the later comparisons prove
    // nothing.
    frames(3);
    const float x = screens_[1]->transform().local_position().x;
    const float test = manager_->unused_value;
    ASSERT_GT(x, 0.0f);
    ASSERT_GT(test, 0.0f);

    manager_->end_fight(true);
    EXPECT_EQ(scene_.tweens().count(), 0);
    // Longer than the 1 s both tweens last, so a survivor would reach its end value and fire its
    // callback.
    run_for(2.0f);
    EXPECT_EQ(screens_[1]->transform().local_position().x, x);
    EXPECT_EQ(manager_->unused_value, test);
    EXPECT_FALSE(screen_done);
    EXPECT_FALSE(own_done);
}

TEST_F(EndTest, AsksForAnAdvert) {
    settle_adverts();
    const int countdown = admob_->requests_to_skip;
    manager_->end_fight(true);
    // A loaded advert and a countdown not yet run out: this request is skipped.
    EXPECT_EQ(admob_->requests_to_skip, countdown - 1);
}

// The stored total and the session count start at different values, 5 and 2, so mixing them up
// would show.
TEST_F(EndTest, CountsTheFight) {
    store_->set_int("TOTAL_GAME3", 5);
    ProgressStore::session_fights = 2;
    manager_->end_fight(false);
    EXPECT_EQ(store_->get_int("TOTAL_GAME3"), 6);
    EXPECT_EQ(ProgressStore::session_fights, 3);
}

struct BestScoreCase : test_tables::Named {
    // False leaves the key absent, which is not the same as storing 0; `before` is then unused.
    bool stored;
    int before;
    int point;
    int after;
};

class BestScore : public EndTest, public ::testing::WithParamInterface<BestScoreCase> {};

// A lost fight is booked with its running score; a won one with the score its stage pass kept
// (the pass zeroes the running score before the fight ends).
TEST_P(BestScore, KeepsTheHighestFightScore) {
    const BestScoreCase c = GetParam();
    if (c.stored) store_->set_int("totalscore3", c.before);
    ProgressStore::fight_points = c.point;
    manager_->end_fight(false);
    ASSERT_TRUE(store_->has_key("totalscore3"));
    EXPECT_EQ(store_->get_int("totalscore3"), c.after);

    // The loss above may have replaced the record, so it is put back for the win. In the case with
    // no record the 250 just booked stays, and the win meets an equal score.
    if (c.stored) store_->set_int("totalscore3", c.before);
    // Must come before the zeroing: the win is then booked with the kept 900 although the running
    // score is 0.
    manager_->keep_decided_score();
    ProgressStore::fight_points = 0;
    manager_->end_fight(true);
    ASSERT_TRUE(store_->has_key("totalscore3"));
    EXPECT_EQ(store_->get_int("totalscore3"), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Scores, BestScore,
    ::testing::Values(BestScoreCase{"FirstFightEverIsTheRecord", false, 0, 250, 250},
                      BestScoreCase{"HigherScoreReplaces", true, 400, 900, 900},
                      BestScoreCase{"LowerScoreKeepsTheRecord", true, 900, 300, 900},
                      BestScoreCase{"EqualScoreKeepsTheRecord", true, 900, 900, 900}),
    ::testing::PrintToStringParamName());

TEST_F(EndTest, EndPassOnlyBooksTheFight) {
    ProgressStore::fight_points = 120;
    manager_->beside_hero_spawner_on = true;
    manager_->book_ended_fight(true);

    EXPECT_EQ(main_state_->current_state(), kGameScreen);
    EXPECT_TRUE(analytics_lines().empty());
    EXPECT_TRUE(manager_->beside_hero_spawner_on);
    // No score was kept beforehand, so the running 120 is booked, and it becomes the record
    // because none was stored.
    EXPECT_EQ(store_->get_int("totalscore3"), 120);
    EXPECT_EQ(store_->get_int("TOTAL_GAME3"), 1);
    EXPECT_EQ(ProgressStore::session_fights, 1);
}

}  // namespace
}  // namespace dojo::testing
