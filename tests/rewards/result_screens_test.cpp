// The lose and win screens: crediting the fight's coins, the labels and the count-up, the coin
// flight, the buttons, and what the next-fight and menu buttons start.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "../shipped_camera_spots.h"
#include "../table_case.h"
#include "camera/camera_director.h"
#include "game/screen_states.h"
#include "missions/mission_manager.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "rewards/lose_screen.h"
#include "rewards/win_screen.h"
#include "rewards_fixture.h"

namespace dojo::testing {
namespace {

using platform::GameObject;
using platform::Vec3;

// Opens the lose and win screens on a hand-built scene and checks what the labels, buttons, store
// and analytics then hold. SetUp adds both screen components with their children to the base
// fixture's screen objects. A test seeds the static fight counters and the store, changes the
// state, then reads labels or presses a button. Seeding has to come before the change of state,
// because the opening itself credits the coins and writes the labels. Simulated frames then carry
// the count-up, the coin flight and the reveal.
class ResultScreensTest : public RewardsTest {
  protected:
    // The base SetUp has to run first, since the camera, the manager, the scene and the screens
    // used here come from it. Both screens are built before the first frame runs.
    void SetUp() override {
        RewardsTest::SetUp();
        camera_director_ = &camera_->add_component<CameraDirector>();
        camera_director_->spots = shipped_director_spots();
        manager_->camera_director = camera_director_;

        GameObject& missions_object = scene_.create("MissionManager");
        missions_ = &missions_object.add_component<MissionManager>();
        LevelEntry level;
        // One level with stages 0, 1 and 2, of types 0, 1 and 0. Only stage 1 differs, so a test
        // can tell whether its type was picked up, and a stored stage of 3 or more lies past the
        // end.
        for (int type : {0, 1, 0}) {
            StageEntry stage;
            stage.fight_type = type;
            level.stages.push_back(stage);
        }
        missions_->catalogue.levels.push_back(level);

        build_lose_screen(*screens_[kLoseScreen]);
        build_win_screen(*screens_[kWinScreen]);
        frames(1);  // first frames: the start-up holder opens the menu
        // The balance that the credit sums below start from: 40 fight coins give 140, and 12 give
        // 112. A test that needs another balance overwrites it before opening a screen.
        store_->set_int("COIN3", 100);
    }

    // A child of `screen` carrying a button bound to `click`.
    GameObject& make_button(GameObject& screen, const char* name, std::function<void()> click) {
        // The button becomes a child of the screen, so it counts as active in the hierarchy only
        // while the screen is active too.
        GameObject& o = scene_.create(name, &screen);
        o.add_component<platform::Button>().add_listener(std::move(click));
        return o;
    }
    // The label starts as "-", which no test expects, so a label the screen failed to fill cannot
    // pass for a number. The position matters for the coin and total labels, as the coin flight is
    // checked against both.
    platform::Text& make_label(GameObject& screen, const char* name, Vec3 at) {
        GameObject& o = scene_.create(name, &screen);
        o.transform().set_position(at);
        return o.add_component<platform::Text>("-");
    }

    void build_lose_screen(GameObject& screen) {
        // Set before the buttons are made. Their handlers capture the fixture and read this
        // pointer only when clicked.
        lose_ = &screen.add_component<LoseScreen>();
        lose_->timer_canvas = &scene_.create("TimerCanvas", &screen);
        lose_->main_panel = &scene_.create("EndGameCanvas", &screen);
        // Hidden beforehand, so that finding the panel active after the opening proves that the
        // screen turned it on.
        lose_->main_panel->set_active(false);
        lose_->close_button = &scene_.create("CloseButton", &screen);
        lose_->wait_bar = &scene_.create("WaitBar", &screen);
        lose_->total_coins_text = &make_label(screen, "TotalCoin", kTotalAt);
        lose_->fight_coins_text = &make_label(screen, "Coin", kCoinAt);
        lose_->next_fight_button =
            &make_button(screen, "Collect", [this] { lose_->press_next_fight_button(); });
        lose_->menu_button = &make_button(screen, "Menu", [this] { lose_->press_menu_button(); });
        lose_->score_text = &make_label(screen, "Score", kCoinAt);
        lose_->best_score_text = &make_label(screen, "Best", kCoinAt);
    }

    void build_win_screen(GameObject& screen) {
        win_ = &screen.add_component<WinScreen>();
        win_->timer_canvas = &scene_.create("TimerCanvas", &screen);
        win_->main_panel = &scene_.create("EndGameCanvas", &screen);
        win_->wait_bar = &scene_.create("WaitBar", &screen);
        win_->victory_banner = &scene_.create("Victory", &screen);
        win_->coin_block = &scene_.create("CoinContent", &screen);
        win_->banner_panel = &scene_.create("BgContent", &screen);
        // The reveal test reads the panel's height from this component's size delta, so the panel
        // needs one besides its plain transform.
        win_->banner_panel->add_component<platform::RectTransform>();
        win_->total_coins_text = &make_label(screen, "TotalCoin", kTotalAt);
        win_->fight_coins_text = &make_label(screen, "Coin", kCoinAt);
        win_->next_fight_button =
            &make_button(screen, "Collect", [this] { win_->press_next_fight_button(); });
        win_->menu_button = &make_button(screen, "Menu", [this] { win_->press_menu_button(); });
        win_->score_text = &make_label(screen, "Score", kCoinAt);
        win_->best_score_text = &make_label(screen, "Best", kCoinAt);
    }

    // The labels and buttons of the screen at `state`.
    struct Screen {
        platform::Text* total;
        platform::Text* coin;
        GameObject* collect;
        GameObject* menu;
    };
    // Lets one parameterised body serve both screens. Any state other than kLoseScreen gives the
    // win screen's objects, so pass only the two result states.
    Screen screen(int state) const {
        if (state == kLoseScreen)
            return {&*lose_->total_coins_text, &*lose_->fight_coins_text,
                    &*lose_->next_fight_button, &*lose_->menu_button};
        return {&*win_->total_coins_text, &*win_->fight_coins_text, &*win_->next_fight_button,
                &*win_->menu_button};
    }
    // A button counts as open only when it can be both seen and pressed: the object and its
    // parents are active, and the component accepts clicks. The object must carry a Button, as
    // those from make_button do.
    static bool open(const GameObject& button) {
        const auto* b = button.get_component<platform::Button>();
        return button.active_in_hierarchy() && b->is_interactable();
    }
    // Clicks through the component instead of calling the screen's handler, so the binding is
    // tested too. Tests assert the result, so that a click that was not taken fails there and not
    // in a later check.
    static bool press(GameObject& button) {
        return button.get_component<platform::Button>()->click();
    }

    int stored_coins() const { return store_->get_int("COIN3"); }
    // Gives the logged names in order. Tests compare the whole list, so a second or unexpected
    // event fails as surely as a missing one.
    std::vector<std::string> events() const {
        std::vector<std::string> names;
        for (const auto& line : analytics_lines()) names.push_back(line["name"]);
        return names;
    }

    // The two points lie far apart, so the flight check can tell a coin's start from its end. The
    // score labels reuse the first point, since their place is not tested.
    static constexpr Vec3 kCoinAt{300.0f, 500.0f, 0.0f};
    static constexpr Vec3 kTotalAt{800.0f, 1700.0f, 0.0f};

    // These point at components held by scene objects. The fixture does not own them, so they are
    // good only as long as those objects live.
    CameraDirector* camera_director_ = nullptr;
    MissionManager* missions_ = nullptr;
    LoseScreen* lose_ = nullptr;
    WinScreen* win_ = nullptr;
};

struct CountUpCase : test_tables::Named {
    int state;
    // Seconds from the opening of the screen until the total changes and the buttons appear.
    float count_up_seconds;
};

class ResultScreenCountUp : public ResultScreensTest,
                            public ::testing::WithParamInterface<CountUpCase> {};

// Checks the moment of the change from both sides. For the lose screen, 1.5 s, the total must
// still read 100 after 1.48 s and must read 140 after 1.52 s. The store is different: it holds 140
// before any frame has run.
TEST_P(ResultScreenCountUp, CreditsTheFightsCoinsOnceAndCountsTheTotalUp) {
    const CountUpCase c = GetParam();
    ProgressStore::fight_coins = 40;
    main_state_->change_state(c.state);
    const Screen s = screen(c.state);

    // Credited at once; the labels show the old total and the fight's coins.
    EXPECT_EQ(stored_coins(), 140);
    EXPECT_EQ(s.total->text, "100");
    EXPECT_EQ(s.coin->text, "40");
    EXPECT_FALSE(s.collect->active_self());
    EXPECT_FALSE(s.menu->active_self());

    run_frames(c.count_up_seconds - 0.02f);
    EXPECT_EQ(s.total->text, "100");
    EXPECT_FALSE(s.collect->active_self());
    run_frames(0.04f);
    EXPECT_EQ(s.total->text, "140");
    EXPECT_TRUE(open(*s.collect));
    EXPECT_TRUE(open(*s.menu));

    // The 15 coins fly from the fight's label to the total and vanish; nothing is credited twice.
    run_frames(2.5f);
    // The number of flying coins does not follow the amount won: 40 coins send 15 copies here, and
    // 12 coins send 15 in the won-fight test below.
    ASSERT_EQ(interface_coins_.size(), 15u);
    for (const CoinLife& coin : interface_coins_) {
        EXPECT_EQ(coin.made_at, kCoinAt);
        EXPECT_NEAR(glm::length(coin.gone_at - kTotalAt), 0.0f, 0.05f);
    }
    EXPECT_EQ(stored_coins(), 140);
    EXPECT_EQ(s.total->text, "140");
}

// With nothing to count up, the buttons must be open before a single frame runs. Other tests rely
// on this when they set the fight's coins to 0 and press a button straight after the opening.
TEST_P(ResultScreenCountUp, AFightWithoutCoinsOpensTheButtonsAtOnce) {
    const CountUpCase c = GetParam();
    ProgressStore::fight_coins = 0;
    main_state_->change_state(c.state);
    const Screen s = screen(c.state);
    EXPECT_EQ(s.total->text, "100");
    EXPECT_EQ(s.coin->text, "0");
    EXPECT_TRUE(open(*s.collect));
    EXPECT_TRUE(open(*s.menu));
    // Longer than either screen's count-up, so a late flight or a late change of the total would
    // show.
    run_frames(2.0f);
    EXPECT_TRUE(interface_coins_.empty());
    EXPECT_EQ(s.total->text, "100");
    EXPECT_EQ(stored_coins(), 100);
}

// Adding 160 to the highest int would overflow, which is undefined for signed numbers. The credit
// must stop at the limit, both in the store at once and in the label once the count-up is over.
TEST_P(ResultScreenCountUp, ABalanceAtTheTopOfTheRangeStaysThereInsteadOfWrapping) {
    const CountUpCase c = GetParam();
    constexpr int k_highest = std::numeric_limits<int>::max();
    store_->set_int("COIN3", k_highest);  // as an imported save may hold it
    ProgressStore::fight_coins = 160;
    main_state_->change_state(c.state);
    const Screen s = screen(c.state);
    EXPECT_EQ(stored_coins(), k_highest);
    run_frames(c.count_up_seconds + 0.1f);
    EXPECT_EQ(s.total->text, std::to_string(k_highest));
    EXPECT_EQ(stored_coins(), k_highest);
}

// Each case's printed form becomes the end of the test's name, so googletest needs it to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(LoseAndWin, ResultScreenCountUp,
                         ::testing::Values(CountUpCase{"LoseScreen", kLoseScreen, 1.5f},
                                           CountUpCase{"WinScreen", kWinScreen, 1.0f}),
                         ::testing::PrintToStringParamName());

// The first fight takes the balance from 100 to 125. The second opening must show 125, the total
// before its own credit, while the store already holds 135. The two screens have separate labels,
// so the figure has to come from the store.
TEST_F(ResultScreensTest, EveryOpeningRewritesTheLabelsFromTheStore) {
    ProgressStore::fight_coins = 25;
    main_state_->change_state(kWinScreen);
    run_frames(3.0f);
    EXPECT_EQ(stored_coins(), 125);
    // The next fight's counters start at 0 again; a lost fight with 10 coins follows.
    ProgressStore::fight_coins = 10;
    main_state_->change_state(kLoseScreen);
    EXPECT_EQ(lose_->total_coins_text->text, "125");
    EXPECT_EQ(lose_->fight_coins_text->text, "10");
    EXPECT_EQ(stored_coins(), 135);
}

TEST_F(ResultScreensTest, TheLoseScreenEndsSlowMotionAndPopsItsCloseButtonIn) {
    // The director keeps a current and a target time scale beside the scene clock's own. All three
    // are slowed, so the checks below show that each one is put back, and before any frame runs.
    scene_.time().set_time_scale(0.25f);
    camera_director_->time_scale = 0.25f;
    camera_director_->target_time_scale = 0.25f;
    lose_->wait_seconds = 0.0f;
    main_state_->change_state(kLoseScreen);

    EXPECT_FLOAT_EQ(scene_.time().time_scale(), 1.0f);
    EXPECT_FLOAT_EQ(camera_director_->time_scale, 1.0f);
    EXPECT_FLOAT_EQ(camera_director_->target_time_scale, 1.0f);
    EXPECT_FLOAT_EQ(lose_->wait_seconds, 5.0f);
    EXPECT_TRUE(lose_->main_panel->active_self());
    EXPECT_TRUE(lose_->close_button->active_self());
    EXPECT_EQ(lose_->close_button->transform().local_scale(), platform::vec3::zero);
    // The button is still at zero scale after 1 s and at exactly full scale after 2.05 s, so the
    // pop falls between those two moments.
    run_frames(1.0f);
    EXPECT_EQ(lose_->close_button->transform().local_scale(), platform::vec3::zero);
    run_frames(1.05f);
    EXPECT_EQ(lose_->close_button->transform().local_scale(), platform::vec3::one);
}

struct BestScoreCase : test_tables::Named {
    bool battle;
    // A value of -1 leaves the key unset before the screen opens.
    int stored;
    int score;
    int expected;  // -1: the key stays absent
};

class LostBattleBestScore : public ResultScreensTest,
                            public ::testing::WithParamInterface<BestScoreCase> {};

// The best is kept under a key that begins with the fight type's number, here 1. With 500 stored,
// a score of 600 replaces it and 400 does not. A story fight must not even create the key, which
// is why its absence is checked and not a value.
TEST_P(LostBattleBestScore, ReplacesOnlyALowerBest) {
    const BestScoreCase c = GetParam();
    if (c.stored >= 0) store_->set_int("1BEST_SCORE3", c.stored);
    manager_->battle_mode = c.battle;
    manager_->fight_type = GameManager::GuardSword;
    ProgressStore::fight_points = c.score;
    main_state_->change_state(kLoseScreen);
    if (c.expected < 0)
        EXPECT_FALSE(store_->has_key("1BEST_SCORE3"));
    else
        EXPECT_EQ(store_->get_int("1BEST_SCORE3"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LostBattleBestScore,
    ::testing::Values(BestScoreCase{"BattleBeatsTheRecord", true, 500, 600, 600},
                      BestScoreCase{"BattleBelowTheRecord", true, 500, 400, 500},
                      BestScoreCase{"StoryFightKeepsNoBest", false, -1, 900, -1}),
    ::testing::PrintToStringParamName());

TEST_F(ResultScreensTest, TheLoseScreensMenuButtonClearsTheFightCountersTheWinScreensKeepsThem) {
    for (int state : {kLoseScreen, kWinScreen}) {
        // The counters are seeded anew on each pass, because the lose screen's button clears them.
        // Zero coins make the menu button open at once, so it can be pressed without running
        // frames.
        ProgressStore::fight_coins = 0;
        ProgressStore::fight_points = 70;
        ProgressStore::fight_kills = 7;
        // Any mode but Menu would do; it makes the check after the click prove that the button
        // switched the camera.
        camera_director_->current_mode = CameraDirector::Mode::Follow;
        main_state_->change_state(state);
        GameObject& menu = *screen(state).menu;
        ASSERT_TRUE(press(menu));
        EXPECT_EQ(main_state_->current_state(), kMainMenu);
        EXPECT_EQ(camera_director_->current_mode, CameraDirector::Mode::Menu);
        EXPECT_FALSE(menu.get_component<platform::Button>()->interactable());
        const int expected = state == kLoseScreen ? 0 : 70;
        EXPECT_EQ(ProgressStore::fight_points, expected) << "state " << state;
        EXPECT_EQ(ProgressStore::fight_kills, state == kLoseScreen ? 0 : 7) << "state " << state;
    }
}

// The fight type must survive the restart, and exactly one story start may be logged. The single
// live child under the content object shows that the fight was really set up and not merely
// announced.
TEST_F(ResultScreensTest, TheLoseScreensNextFightReplaysTheSameKindOfFight) {
    manager_->fight_type = GameManager::GuardSword;
    store_->set_int("MISSIONLEVEL3", 1);
    main_state_->change_state(kLoseScreen);
    GameObject& collect = *lose_->next_fight_button;
    ASSERT_TRUE(press(collect));
    EXPECT_FALSE(collect.get_component<platform::Button>()->interactable());
    EXPECT_EQ(manager_->fight_type, GameManager::GuardSword);
    EXPECT_EQ(events(), std::vector<std::string>{"start_story"});
    EXPECT_EQ(live_children(*content_).size(), 1u) << "the arena was generated";
}

// Battle mode must lead to a battle start and not a story start, so both the event's name and its
// value are checked.
TEST_F(ResultScreensTest, TheLoseScreensNextFightRestartsABattleMode) {
    manager_->battle_mode = true;
    manager_->fight_type = GameManager::GuardSword;
    main_state_->change_state(kLoseScreen);
    ASSERT_TRUE(press(*lose_->next_fight_button));
    const auto lines = analytics_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "start_battle");
    EXPECT_EQ(lines[0]["value"], 1);
}

struct NextStageCase : test_tables::Named {
    int stage;
    bool belt_due;
    GameManager::FightType expected;
};

class WinNextFight : public ResultScreensTest,
                     public ::testing::WithParamInterface<NextStageCase> {};

// The type comes from the stage stored in MISSIONLEVEL3. Stage 1 gives GuardSword, while stage 3,
// one past the last, gives Normal whether or not the completion key is set.
TEST_P(WinNextFight, TakesTheCurrentStagesTypeOrNormalForTheBoss) {
    const NextStageCase c = GetParam();
    store_->set_int("MISSIONLEVEL3", c.stage);
    if (c.belt_due) store_->set_int("MISSION_COMPLETED3-0-2", 1);
    // Starts from the type that is not expected, so the check cannot pass on a value left
    // unchanged. ProtectStage expects GuardSword and so starts from Normal.
    manager_->fight_type =
        c.expected == GameManager::Normal ? GameManager::GuardSword : GameManager::Normal;
    main_state_->change_state(kWinScreen);
    ASSERT_TRUE(press(*win_->next_fight_button));
    EXPECT_EQ(manager_->fight_type, c.expected);
    EXPECT_EQ(events(), std::vector<std::string>{"start_story"});
    EXPECT_FALSE(manager_->battle_mode);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WinNextFight,
    ::testing::Values(NextStageCase{"ProtectStage", 1, false, GameManager::GuardSword},
                      NextStageCase{"BeltDue", 3, true, GameManager::Normal},
                      NextStageCase{"PastTheCatalogue", 3, false, GameManager::Normal}),
    ::testing::PrintToStringParamName());

// Stage 7 is far outside the three the catalogue holds. The press must still go through, and the
// exact count of 2 also catches a message that repeats.
TEST_F(ResultScreensTest, AStageBeyondTheCatalogueIsLoggedNotACrash) {
    store_->set_int("MISSIONLEVEL3", 7);
    main_state_->change_state(kWinScreen);
    ASSERT_TRUE(press(*win_->next_fight_button));
    EXPECT_EQ(log_->count(platform::LogLevel::Error, "not in the mission catalogue"), 2)
        << "the win screen and the fight start each say so once";
}

// Goes in through end_fight instead of changing the state directly, which also covers the
// manager's choice of screen. The total ends at 100 + 12 = 112.
TEST_F(ResultScreensTest, AWonFightOpensTheWinScreenAndItsCoinsFly) {
    ProgressStore::fight_coins = 12;
    manager_->end_fight(true);
    EXPECT_EQ(main_state_->current_state(), kWinScreen);
    EXPECT_EQ(stored_coins(), 112);
    run_frames(2.5f);
    EXPECT_EQ(interface_coins_.size(), 15u);
    EXPECT_EQ(win_->total_coins_text->text, "112");
}

// What a result screen says of the score: the one the fight was decided with (a stage pass and
// a lost stage's check zero the running score before the screen opens), beside the best kept
// for that kind of fight, this fight counted.
TEST_F(ResultScreensTest, ResultScreensShowTheFightsScoreAndTheBestForItsKind) {
    struct Case {
        const char* what;
        bool win;
        bool battle;
        int mode;
        const char* best_key;  // nullptr: no best kept yet
        // Ignored when best_key is null.
        int stored_best;
        const char* score;
        const char* best;
    };
    const Case cases[] = {
        {"a won story fight under the best", true, false, 0, "totalscore3", 900, "300", "900"},
        {"a won story fight over the best", true, false, 0, "totalscore3", 200, "300", "300"},
        {"the first story fight of all", false, false, 0, nullptr, 0, "300", "300"},
        {"a lost battle under its best", false, true, 1, "1BEST_SCORE3", 900, "300", "900"},
        {"a lost battle over its best", false, true, 0, "0BEST_SCORE3", 100, "300", "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one store, so all three keys are cleared each time. Otherwise the first
        // story fight would find the best left by the case before it.
        for (const char* key : {"totalscore3", "0BEST_SCORE3", "1BEST_SCORE3"})
            store_->delete_key(key);
        if (c.best_key) store_->set_int(c.best_key, c.stored_best);
        // A battle's other mode and the story keep bests of their own, never shown for it.
        if (c.battle) store_->set_int("totalscore3", 5000);
        manager_->battle_mode = c.battle;
        manager_->fight_type = static_cast<GameManager::FightType>(c.mode);
        // Leaves the result screen of the previous case, so that end_fight opens one afresh and
        // its labels are rewritten.
        main_state_->change_state(kGameScreen);
        ProgressStore::fight_points = 300;
        // Has to come while the running score is still 300. The story cases then zero it, so a
        // label that read the running score would show 0 and not 300.
        manager_->keep_decided_score();
        if (!c.battle) ProgressStore::fight_points = 0;
        manager_->end_fight(c.win);
        const platform::Text& score = c.win ? *win_->score_text : *lose_->score_text;
        const platform::Text& best = c.win ? *win_->best_score_text : *lose_->best_score_text;
        EXPECT_EQ(manager_->last_fight_points(), 300);
        EXPECT_EQ(score.text, c.score);
        EXPECT_EQ(best.text, c.best);
        run_frames(0.1f);
    }
}

TEST_F(ResultScreensTest, TheVictoryRevealBuildsThePanelUpStepByStep) {
    main_state_->change_state(kWinScreen);
    win_->start_routine(win_->play_victory_reveal());
    auto& bg = *win_->banner_panel->get_component<platform::RectTransform>();
    // No frame has run yet, so these hold only if the routine hides the parts and flattens the
    // panel as soon as it is started.
    EXPECT_FALSE(win_->victory_banner->active_self());
    EXPECT_FALSE(win_->next_fight_button->active_self());
    EXPECT_EQ(bg.size_delta(), platform::Vec2(540.0f, 0.0f));
    run_frames(0.25f);
    EXPECT_TRUE(win_->victory_banner->active_self());
    EXPECT_FALSE(win_->banner_panel->active_self());
    run_frames(0.2f + 0.6f);
    EXPECT_NEAR(win_->victory_banner->transform().local_position().y, 200.0f, 1e-3f);
    EXPECT_FLOAT_EQ(win_->victory_banner->transform().local_scale().x, 0.8f);
    EXPECT_TRUE(win_->banner_panel->active_self());
    EXPECT_FALSE(win_->coin_block->active_self());
    run_frames(1.15f);
    // The sizes are compared exactly, so the growth must have ended by now and landed on its final
    // value.
    EXPECT_EQ(bg.size_delta(), platform::Vec2(540.0f, 270.0f));
    EXPECT_TRUE(win_->coin_block->active_self());
    EXPECT_FALSE(win_->next_fight_button->active_self());
    run_frames(1.15f);
    EXPECT_EQ(bg.size_delta(), platform::Vec2(540.0f, 450.0f));
    EXPECT_TRUE(win_->next_fight_button->active_self());
}

}  // namespace
}  // namespace dojo::testing
