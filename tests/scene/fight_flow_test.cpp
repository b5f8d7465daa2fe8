// The way in and out of a fight as a player takes it in the authored scene: the mission screen
// opened over a fight, the boss introduction left before the fight, a second press of the start
// control, and what a fight's end books.

#include <gtest/gtest.h>

#include <string>

#include "../table_case.h"
#include "app/autoplayer.h"
#include "enemies/tap_enemy.h"
#include "melee/hit_controller.h"
#include "melee/melee_enemy.h"
#include "platform/input/input.h"
#include "scene_fixture.h"

namespace dojo::testing {
namespace {

// Plays the start and end of fights by pressing the scene's own controls, then reads the outcome
// from the screen state, the saved store and the event log. A test first seeds the store with the
// level and stage it wants, then calls build(), then alternates presses with stepped frames, since
// timed screen changes need frames to arrive. Many cases aim an interruption at the gap between an
// event and the screen that follows it. The log and the store are shared by everything in a test,
// so counts cover all its fights.
class FightFlowTest : public SceneTest {
  protected:
    // Chooses the story stage the next start opens. Both numbers count from 0, and the tests call
    // this before build() so that the scene comes up with them in place.
    void play(int level, int stage) {
        store_->set_int("LEVEL3", level);
        store_->set_int("MISSIONLEVEL3", stage);
    }
    // A boss is due when the stage index rests on the level's last stage and that stage is marked
    // complete. boss_due(0, 4) writes level 0, stage 3 and sets MISSION_COMPLETED3-0-3 to 1.
    void boss_due(int level, int stages) {
        play(level, stages - 1);
        store_->set_int(
            "MISSION_COMPLETED3-" + std::to_string(level) + "-" + std::to_string(stages - 1), 1);
    }
    int analytics_count(const char* name) const {
        int n = 0;
        for (const auto& l : platform::EventLog::lines("analytics"))
            if (l["name"] == name) ++n;
        return n;
    }
    // Later lines overwrite earlier ones, so the latest event of that name decides. The -1 for no
    // event stays distinct from stage 0, which is a real value.
    int analytics_value(const char* name) const {
        int value = -1;
        for (const auto& l : platform::EventLog::lines("analytics"))
            if (l["name"] == name) value = l["value"];
        return value;
    }
    // Counts by component and flag without asking whether the behaviour is enabled, so a boss that
    // stands idle among the enemies is counted too.
    int bosses() const {
        int n = 0;
        for (platform::GameObject* e : game_.enemies->children())
            if (auto* ai = e->get_component<MeleeEnemy>(); ai && ai->is_boss) ++n;
        return n;
    }
    // Runs until `done` holds, at most `seconds` of game time.
    template <typename Done>
    bool run_until(float seconds, Done done) {
        // Sixty frames make a second, so 5.0 gives at most 300 frames. The condition is asked
        // before each frame, and one that already holds costs none.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) frames(1);
        // Asked again because the loop may have stopped at its frame limit. On success the
        // condition therefore runs twice on the same frame, so one with side effects must bear
        // that.
        return done();
    }
    // The mission screen opened over the game screen and left again after a while.
    void visit_missions() {
        press("MissionButton");
        frames(1);
        // ASSERT macros return from the function they stand in, which is why this helper returns
        // void. A failure ends the visit, not the calling test.
        ASSERT_EQ(state(), kMissionScreen);
        run_for(2.0f);
        EXPECT_EQ(state(), kMissionScreen) << "the fight waits while the list shows";
        press("MissionBackButton");
        frames(1);
        EXPECT_EQ(state(), kGameScreen) << "back to the screen it was opened over";
    }
};

// The pass is recorded at once but the win screen comes later. The missions are opened in that
// gap, where the pending win could be lost or booked twice.
TEST_F(FightFlowTest, MissionsVisitedDuringTheStagePassKeepTheWinAndItsCoins) {
    build();
    app::Autoplayer player(scene_, 0);
    ASSERT_TRUE(autoplay_until(*this, player, 120.0f,
                               [&] { return store_->get_int("MISSION_COMPLETED3-0-0") == 1; }));
    // Confirms that the visit really falls between the pass and the win screen.
    ASSERT_EQ(state(), kGameScreen);
    visit_missions();
    ASSERT_TRUE(run_until(5.0f, [&] { return state() == kWinScreen; }));
    const auto fights = platform::EventLog::lines("fight");
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_GT(fights[0]["coins"].get<int>(), 0);
    // No balance was seeded, so the store must hold this fight's coins and nothing else.
    EXPECT_EQ(store_->get_int("COIN3"), fights[0]["coins"].get<int>());
    // Leaves time for a screen change still pending from before the visit to show itself.
    run_for(3.0f);
    EXPECT_EQ(state(), kWinScreen);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(FightFlowTest, MissionsVisitedDuringALostFightsFinishKeepTheLossBooked) {
    build();
    frames(2);
    press("StartButton");
    run_for(1.0f);
    // Given directly so that the sum is known: with no balance seeded, COIN3 must read exactly 60
    // once the loss is booked.
    ProgressStore::instance->add_fight_coins(60);  // two pieces broken
    // Nobody strikes: the first enemy reaches the hero.
    ASSERT_TRUE(run_until(30.0f, [] { return !GameManager::fight_running; }));
    // The fight stops running before the lose screen opens, and the visit is made in between.
    ASSERT_EQ(state(), kGameScreen);
    visit_missions();
    ASSERT_TRUE(run_until(5.0f, [&] { return state() == kLoseScreen; }));
    ASSERT_EQ(platform::EventLog::lines("fight").size(), 1u);
    EXPECT_EQ(store_->get_int("TOTAL_GAME3"), 1);
    EXPECT_EQ(store_->get_int("COIN3"), 60);
    // The failed stage is stage 0. A -1 here would mean that no such event was logged.
    EXPECT_EQ(analytics_value("level_failed"), 0);
}

TEST_F(FightFlowTest, MissionsVisitedAsTheFightStartsReturnToTheFight) {
    build();
    frames(2);
    press("StartButton");
    // Two frames are about 0.03 s, well inside the 0.2 s before input comes on.
    frames(2);
    ASSERT_EQ(state(), kGameScreen);
    ASSERT_FALSE(GameManager::fight_running) << "input comes on 0.2 s in";
    visit_missions();
    // Longer than whatever can be left of the 0.2 s wait after coming back.
    run_for(0.5f);
    EXPECT_TRUE(GameManager::fight_running);
    EXPECT_EQ(state(), kGameScreen);
}

struct WinCase : test_tables::Named {
    // Stage index in level 0, and also the value the level_completed event must carry.
    int stage;
};

class WonStageBooking : public FightFlowTest, public ::testing::WithParamInterface<WinCase> {};

// The stage pass zeroes the fight's score and keeps a level's last stage on its index: the win
// is still booked with the score it was won with, and reported with the stage it passed.
TEST_P(WonStageBooking, BooksTheScoreAndStageTheFightWasWonWith) {
    const WinCase c = GetParam();
    play(0, c.stage);                  // level 0: four stages, 0 and 3 fought Normal
    store_->set_int("TUTORIAL3", 12);  // the lifetime kills the last stage asks for
    build();
    app::Autoplayer player(scene_, 0);
    const std::string passed = "MISSION_COMPLETED3-0-" + std::to_string(c.stage);
    int points_at_pass = 0;  // the score the frame before the pass
    ASSERT_TRUE(autoplay_until(*this, player, 240.0f, [&] {
        // Sampled each frame until the mark appears. The pass zeroes the live score, so a reading
        // taken afterwards would lose the number the booking is compared with.
        if (store_->get_int(passed) != 1) points_at_pass = ProgressStore::fight_points;
        return store_->get_int(passed) == 1;
    }));
    // With a score of 0 the lower bound below would hardly test that the score was kept.
    ASSERT_GT(points_at_pass, 0);
    ASSERT_TRUE(autoplay_until(*this, player, 5.0f, [&] { return state() == kWinScreen; }));
    const auto fights = platform::EventLog::lines("fight");
    ASSERT_EQ(fights.size(), 1u);
    // The kill that passed the stage scored too.
    EXPECT_GE(fights[0]["points"].get<int>(), points_at_pass + 100);
    EXPECT_EQ(store_->get_int("totalscore3"), fights[0]["points"].get<int>());
    // Passing stage 0 moves the index on to 1, while passing stage 3 leaves it at 3. The event
    // must name the passed stage either way.
    EXPECT_EQ(analytics_value("level_completed"), c.stage);
}

// The first string of each case labels the test, so it has to be unique and made of characters
// gtest accepts in a name.
INSTANTIATE_TEST_SUITE_P(FirstAndLast, WonStageBooking,
                         ::testing::Values(WinCase{"FirstStage", 0}, WinCase{"LastStage", 3}),
                         ::testing::PrintToStringParamName());

TEST_F(FightFlowTest, LeavingTheBossIntroductionCallsTheBossFightOff) {
    boss_due(0, 4);
    build();
    frames(2);
    press("StartButton");
    frames(2);
    ASSERT_EQ(state(), kBossIntroduction);
    press("BossBackButton");
    frames(1);
    ASSERT_EQ(state(), kMainMenu);
    // The introduction gives way to the fight about 2.5 s after the start, so 4 s is enough for a
    // hand-over left pending to fire.
    run_for(4.0f);
    EXPECT_EQ(state(), kMainMenu) << "no game screen opens behind the menu";
    EXPECT_FALSE(GameManager::fight_running);
    EXPECT_EQ(bosses(), 0);
    EXPECT_EQ(analytics_count("start_bossfight"), 0);

    // Started again, the fight has one boss.
    press("StartButton");
    ASSERT_TRUE(run_until(4.0f, [&] { return state() == kGameScreen; }));
    frames(2);
    // A boss kept from the abandoned start would make this 2.
    EXPECT_EQ(bosses(), 1);
    EXPECT_TRUE(GameManager::fight_running);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(FightFlowTest, LeavingTheBossIntroductionForABattleKeepsTheLevel) {
    boss_due(0, 4);
    build();
    frames(2);
    press("StartButton");
    frames(2);
    press("BossBackButton");
    // Short on purpose of the introduction's 2.5 s, so that a leftover hand-over would come due
    // during the battle.
    run_for(0.5f);
    press("BattleButton");
    frames(1);
    press("BattleMode0Button");
    run_for(6.0f);
    EXPECT_EQ(bosses(), 0) << "the battle has only its own fighters";
    EXPECT_EQ(store_->get_int("LEVEL3"), 0);
    EXPECT_TRUE(GameManager::instance->battle_mode);
}

TEST_F(FightFlowTest, TheMenuTakesNoSecondStartWhileAFightStarts) {
    play(0, 2);  // guard the sword: the game screen opens 2 s after the start
    build();
    run_for(1.0f);
    press("StartButton");
    // Halfway through the 2 s opening: the start has been taken but the menu still shows.
    run_for(1.0f);
    ASSERT_EQ(state(), kMainMenu);
    // Goes to the interface directly because the refusal itself is the result wanted here.
    auto again = platform::Interface::of(scene_)->press("StartButton");
    EXPECT_FALSE(again) << "the start control is locked while the fight starts";
    EXPECT_FALSE(platform::Interface::of(scene_)->press("InventoryButton"));
    ASSERT_TRUE(run_until(2.0f, [&] { return state() == kGameScreen; }));
    run_for(1.0f);
    EXPECT_EQ(analytics_count("start_story"), 1);
    // Counts loose swords among the scene's roots and those lying beside the guarded one under its
    // parent. The two sets cannot overlap, so none is counted twice.
    int swords = 0;
    for (platform::GameObject* o : game_.root->scene().roots())
        if (o->name() == "sword") ++swords;
    const platform::GameObject* arena = GameManager::instance->guarded_sword->parent();
    ASSERT_NE(arena, nullptr);
    for (platform::GameObject* o : arena->children())
        if (o->name() == "sword") ++swords;
    EXPECT_EQ(swords, 1);
}

TEST_F(FightFlowTest, ContinueAfterTheRewardedAdvertResumesTheLostFightOnce) {
    build();
    frames(2);
    press("StartButton");
    run_for(1.0f);
    ProgressStore::instance->add_fight_coins(60);
    ASSERT_TRUE(run_until(30.0f, [&] { return state() == kLoseScreen; }));
    EXPECT_EQ(store_->get_int("COIN3"), 60);
    run_for(2.0f);
    // Kept as a reference because the same control is looked at again after the second loss.
    const platform::GameObject& offer = game_.screens.lose.resume_button->game_object();
    ASSERT_TRUE(offer.active_in_hierarchy()) << "a story Normal fight may go on";

    press("ContinueButton");
    run_for(1.0f);
    EXPECT_EQ(state(), kLoseScreen) << "the advert plays first";
    ASSERT_TRUE(run_until(2.0f, [&] { return state() == kGameScreen; }));
    run_for(0.2f);
    EXPECT_TRUE(GameManager::fight_running);
    EXPECT_EQ(ProgressStore::fight_coins, 60) << "the fight goes on with its coins";
    EXPECT_EQ(game_.screens.hud_coin_text->text, "60");

    // The first loss already paid 60. The second must pay only these 30, making 90; paying the
    // running total again would make 60 + 90 = 150.
    ProgressStore::instance->add_fight_coins(30);
    ASSERT_TRUE(run_until(30.0f, [&] { return state() == kLoseScreen; }));
    EXPECT_EQ(game_.screens.lose.coin_text->text, "30") << "only what came after the resume";
    EXPECT_EQ(store_->get_int("COIN3"), 90);
    EXPECT_EQ(store_->get_int("TOTAL_GAME3"), 1) << "one fight";
    EXPECT_EQ(analytics_count("level_failed"), 1);
    const auto fights = platform::EventLog::lines("fight");
    // The log has one line for each loss, though the totals above count a single fight. The
    // resumed flag tells the second line apart.
    ASSERT_EQ(fights.size(), 2u);
    EXPECT_TRUE(fights[1]["resumed"].get<bool>());
    // The same wait after which the offer showed the first time, so its absence is not a matter of
    // looking too early.
    run_for(2.0f);
    EXPECT_FALSE(offer.active_in_hierarchy()) << "once per fight";
    EXPECT_TRUE(errors().empty()) << errors().front();
}

struct NoOfferCase : test_tables::Named {
    // True takes the guard-the-sword battle from the battle menu, false the story stage of the
    // same kind.
    bool battle;
};

class NoContinueOffer : public FightFlowTest, public ::testing::WithParamInterface<NoOfferCase> {};

TEST_P(NoContinueOffer, GuardingTheSwordIsNotResumed) {
    play(0, 2);
    build();
    frames(2);
    if (GetParam().battle) {
        press("BattleButton");
        frames(1);
        press("BattleMode1Button");
    } else {
        press("StartButton");
    }
    ASSERT_TRUE(run_until(60.0f, [&] { return state() == kLoseScreen; }));
    run_for(2.0f);
    EXPECT_FALSE(game_.screens.lose.resume_button->game_object().active_in_hierarchy());
}

INSTANTIATE_TEST_SUITE_P(Fights, NoContinueOffer,
                         ::testing::Values(NoOfferCase{"Story", false},
                                           NoOfferCase{"Battle", true}),
                         ::testing::PrintToStringParamName());

TEST_F(FightFlowTest, SwitchingAwayFromTheWindowPausesTheFightOnTheMissionScreen) {
    build();
    frames(2);
    platform::Input& input = *platform::Input::of(scene_);
    input.queue_focus(false);  // on the menu: nothing to pause
    frames(2);
    EXPECT_EQ(state(), kMainMenu);
    input.queue_focus(true);
    press("StartButton");
    run_for(1.0f);
    ASSERT_EQ(state(), kGameScreen);
    // Focus changes are queued like other input, so frames must pass before the screen can react.
    input.queue_focus(false);
    frames(2);
    EXPECT_EQ(state(), kMissionScreen);
    EXPECT_FLOAT_EQ(scene_.time().time_scale(), 0.0f) << "the fight waits";
    input.queue_focus(true);
    press("MissionBackButton");
    frames(1);
    EXPECT_EQ(state(), kGameScreen);
    EXPECT_FLOAT_EQ(scene_.time().time_scale(), 1.0f);
}

// Killing one enemy must leave the saved gauge at exactly 1, although the finish turns further
// enemies into ragdolls.
TEST_F(FightFlowTest, OnlyKillsChargeTheRageGauge) {
    play(0, 2);
    build();
    frames(2);
    press("StartButton");
    // One enemy killed, then the rest left to reach the sword; the finish clears them away.
    bool killed = false;
    // -1 means not counted yet. The count is taken once, on the first frame seen after the fight
    // stops.
    int ragdolls = -1;
    ASSERT_TRUE(run_until(60.0f, [&] {
        if (killed && !GameManager::fight_running && ragdolls < 0) {
            ragdolls = 0;
            // Only scene roots are searched: a living fighter's own rig is also called Ragdoll but
            // hangs below the fighter.
            for (platform::GameObject* o : scene_.roots())
                if (o->name().find("Ragdoll") != std::string::npos) ++ragdolls;
        }
        if (!killed && GameManager::fight_running) {
            for (platform::GameObject* e : game_.enemies->children()) {
                auto* walker = e->get_component<TapEnemy>();
                if (walker == nullptr || !walker->approach_enabled) continue;
                // With health already at 0, the single hit that follows kills whatever health the
                // walker had.
                walker->health = 0;
                walker->take_hit();
                killed = true;
                break;
            }
        }
        return state() == kLoseScreen;
    }));
    ASSERT_TRUE(killed);
    // One ragdoll comes from the kill. Without a second from the finish, the gauge check would
    // prove nothing about cleared enemies.
    ASSERT_GE(ragdolls, 2) << "the finish has an enemy to clear away besides the one killed";
    EXPECT_FLOAT_EQ(store_->get_float("VORR3", 0.0f), 1.0f);
}

TEST_F(FightFlowTest, AStickHeldAsAMeleeFightEndsLeavesTheNextFightsHeroWhereHeStands) {
    play(0, 2);  // the next story stage guards the sword
    build();
    start_battle("BattleMode0Button");
    ASSERT_EQ(state(), kGameScreen);
    // The hero runs on the stick, and falls with the finger still on it.
    auto* input = platform::Input::of(scene_);
    // Placed by share of the screen, low on the left: on a 960 by 540 screen this is (192, 162).
    const platform::Vec2 thumb{input->screen_size().x * 0.2f, input->screen_size().y * 0.3f};
    input->queue_touch_down(40, thumb);
    frames(1);
    input->queue_touch_move(40, thumb + platform::Vec2(60.0f, 0.0f));
    run_for(0.5f);
    ASSERT_GT(glm::length(game_.hero.root->transform().position()), 0.5f) << "he ran";
    // Finger 40 gets no touch-up anywhere in this test, so the stick is still held when the hero
    // dies and when the next fight starts.
    game_.hero.root->get_component<HitController>()->die();
    ASSERT_TRUE(run_until(5.0f, [&] { return state() == kLoseScreen; }));
    run_for(3.0f);  // the coins counted, the buttons show
    press("MenuButton");
    run_for(1.0f);
    // The guard-the-sword fight puts him by the sword, and lets the fight run before its screen
    // opens: nothing of the stick moves him on.
    press("StartButton");
    frames(1);
    const platform::Vec3 spot = game_.hero.root->transform().position();
    float strayed = 0.0f;
    // Used as a plain loop: the condition is always false, so all 180 frames run and the largest
    // distance is kept. The 3 s include the screen's opening 2 s after the start.
    run_until(3.0f, [&] {
        strayed = std::max(strayed, glm::length(game_.hero.root->transform().position() - spot));
        return false;
    });
    EXPECT_EQ(state(), kGameScreen);
    EXPECT_LT(strayed, 0.05f);
}

}  // namespace
}  // namespace dojo::testing
