// The main menu: the coin label, the fight type of the coming fight, the belt rank and the strip
// of stages around the current one, the preparation of the arena, and the title animation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screen_states.h"
#include "missions/main_menu_screen.h"
#include "missions_fixture.h"
#include "platform/math/math.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace dojo::testing {
namespace {

using Progress = ProgressStore;
using platform::Color;

// Places a MainMenuScreen on the object of screen 0 and wires it by hand to labels, badges and
// title pieces created here. Tests set up progress with play() or boss_due(), open the menu, and
// read the strip of three places as plain strings.
class MainMenuTest : public MissionsTest {
  protected:
    void SetUp() override {
        MissionsTest::SetUp();
        // Level 0: stages 1-3, level 1: stages 4-5.
        auto& levels = missions_->catalogue.levels;
        // These names double as ranks: a player who has passed level 0 is shown as "White".
        levels[0].name = "White";
        levels[1].name = "Yellow";
        // Numbers run on across the levels, so a "4" in the strip can come from level 1 alone.
        for (int i = 0; i < 2; ++i) levels[1].stages[i].stage_number = 4 + i;
        manager_->belt_colors = kColours;

        menu_ = &screens_[0]->add_component<MainMenuScreen>();
        menu_->coin_text = &label("CoinText");
        menu_->belt_text = &label("BeltText");
        menu_->unrated_badge = &image("UnratedBelt");
        menu_->next_belt_badge = &image("NextBelt");
        menu_->belt_shine = &scene_.create("BeltShine", screens_[0]);
        for (int i = 0; i < 3; ++i) {
            // Text i and badge i share place i of the strip, so both lists must be filled in the
            // same order.
            menu_->strip_texts.push_back(&label("Stage" + std::to_string(i)));
            menu_->strip_badges.push_back(&image("Badge" + std::to_string(i)));
        }
        menu_->boss_fight_mark = &scene_.create("BeltObj", screens_[0]);
        // Walks over the addresses of the fields, so each one receives an object of its own. The
        // objects share the name "Piece" and can be told apart through the fields alone.
        for (auto* piece :
             {&menu_->title_background, &menu_->shield, &menu_->right_sword, &menu_->left_sword,
              &menu_->title_left_word, &menu_->title_right_word, &menu_->tagline})
            *piece = &scene_.create("Piece", screens_[0]);
        // The title animation fades the shield in, and the tests read its alpha from this image.
        menu_->shield->add_component<platform::Image>();
        menu_->game_manager = manager_;
    }

    platform::Text& label(const std::string& name) {
        // The starting text is one that no test expects, so a label the menu failed to write gives
        // itself away.
        return scene_.create(name, screens_[0]).add_component<platform::Text>("authored");
    }
    platform::Image& image(const std::string& name) {
        return scene_.create(name, screens_[0]).add_component<platform::Image>();
    }
    void open_menu() { main_state_->change_state(kMainMenu); }
    // The boss of `level` is due: its last stage is recorded.
    void boss_due(int level) {
        // Stages are indexed from 0: level 0 with its three stages gives 2.
        const int last = static_cast<int>(missions_->catalogue.levels[level].stages.size()) - 1;
        play(level, last);
        // Standing on the last stage is not enough. Without this record the same position still
        // shows an ordinary stage, as the case of level 0, stage 2 in the strip test does.
        prefs_->mark_stage_passed(level, last);
    }

    // The strip as shown: a visible text, "badge <belt>" for a visible badge, "" for neither.
    std::vector<std::string> strip() const {
        std::vector<std::string> out;
        for (int i = 0; i < 3; ++i) {
            const platform::Text& text = *menu_->strip_texts[i];
            const platform::Image& badge = *menu_->strip_badges[i];
            // Text and badge both add to the same string, so a place that shows the two at once
            // reads like "2badge 0" and fails the comparison.
            std::string place;
            if (text.game_object().active_self()) place = text.text;
            // A badge is recognised by its colour. One in a colour outside kColours adds nothing,
            // and the place then looks empty.
            if (badge.game_object().active_self())
                for (std::size_t b = 0; b < kColours.size(); ++b)
                    if (badge.color == kColours[b]) place += "badge " + std::to_string(b);
            out.push_back(place);
        }
        return out;
    }
    static bool shown(const platform::Image& image) { return image.game_object().active_self(); }
    std::string arena() const { return environment_->current_arena->game_object().name(); }

    // One colour per level index, plus a third beyond the two levels. They must stay distinct,
    // because strip() turns a colour back into its index; two equal ones would both be added to
    // the string.
    const std::vector<Color> kColours = {
        {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.9f, 0.1f, 1.0f}, {1.0f, 0.5f, 0.0f, 1.0f}};
    MainMenuScreen* menu_ = nullptr;
};

using Strip = std::vector<std::string>;

TEST_F(MainMenuTest, FreshInstallIsUnratedAndShowsTheFirstStages) {
    store_->set_int(Progress::kCoinBalance, 250);
    // Differs from the default type, so both the type and "Arena1" below must have been taken from
    // this stage.
    stage(0, 0).fight_type = GameManager::GuardSword;
    open_menu();
    EXPECT_EQ(menu_->coin_text->text, "250");
    EXPECT_EQ(manager_->fight_type, GameManager::GuardSword);
    EXPECT_EQ(arena(), "Arena1") << "the arena of the coming fight's type";
    EXPECT_EQ(menu_->belt_text->text, "UNRATED");
    EXPECT_TRUE(shown(*menu_->unrated_badge));
    EXPECT_FALSE(shown(*menu_->next_belt_badge));
    EXPECT_TRUE(menu_->belt_shine->active_self());
    // The middle place is the current stage. Nothing comes before stage 1, so the left place shows
    // a dash.
    EXPECT_EQ(strip(), (Strip{"-", "1", "2"}));
    EXPECT_FALSE(menu_->boss_fight_mark->active_self());
}

TEST_F(MainMenuTest, AfterTheFirstBeltTheRankIsItsLevelsName) {
    store_->set_int(Progress::kCoinBalance, 7);
    play(1, 0);
    open_menu();
    EXPECT_EQ(menu_->coin_text->text, "7");
    EXPECT_EQ(manager_->fight_type, GameManager::Normal);
    EXPECT_EQ(arena(), "Arena0");
    // The rank is the level already passed, not the one being played: on level 1 the text is the
    // name of level 0.
    EXPECT_EQ(menu_->belt_text->text, "White");
    EXPECT_FALSE(shown(*menu_->unrated_badge));
    ASSERT_TRUE(shown(*menu_->next_belt_badge));
    EXPECT_EQ(menu_->next_belt_badge->color, kColours[1]) << "the belt being played for";
    // The belt of level 0 stands between its last stage and stage 4, the first of level 1.
    EXPECT_EQ(strip(), (Strip{"badge 0", "4", "5"}));
}

TEST_F(MainMenuTest, StripAroundTheCurrentStage) {
    struct Case {
        int level, stage;
        Strip expected;
    };
    // On level 0, stage index 1 has a neighbour on each side: 1, 2, 3. Index 2 is the last stage,
    // so the belt of the level follows it. Level 1 ends the same way, with stage 5 and then badge
    // 1.
    for (const Case& c : {Case{0, 1, {"1", "2", "3"}}, Case{0, 2, {"2", "3", "badge 0"}},
                          Case{1, 1, {"4", "5", "badge 1"}}}) {
        play(c.level, c.stage);
        // From the second case on the menu is already the current state, so changing to it again
        // must still refresh the strip.
        open_menu();
        EXPECT_EQ(strip(), c.expected) << "level " << c.level << " stage " << c.stage;
        EXPECT_FALSE(menu_->boss_fight_mark->active_self());
    }
}

TEST_F(MainMenuTest, BossDueShowsTheBeltFoughtForAndIsAlwaysNormal) {
    // The last stage asks for another type on purpose: the boss must be fought as Normal although
    // its level ends on GuardSword.
    stage(0, 2).fight_type = GameManager::GuardSword;
    boss_due(0);
    open_menu();
    EXPECT_EQ(manager_->fight_type, GameManager::Normal);
    EXPECT_EQ(arena(), "Arena0");
    EXPECT_EQ(strip(), (Strip{"3", "badge 0", "5"}));
    // The mark separates a due boss from an ordinary stage, for which the tests above expect it
    // hidden.
    EXPECT_TRUE(menu_->boss_fight_mark->active_self());

    // The next opening shows the middle number again.
    play(1, 0);
    open_menu();
    EXPECT_EQ(strip(), (Strip{"badge 0", "4", "5"}));
    EXPECT_FALSE(menu_->boss_fight_mark->active_self());

    // The last boss of all has nothing after it.
    boss_due(1);
    open_menu();
    EXPECT_EQ(strip(), (Strip{"5", "badge 1", "-"}));
    EXPECT_TRUE(menu_->boss_fight_mark->active_self());
}

TEST_F(MainMenuTest, AllLevelsFinishedEndsTheStripAndPlaysNormal) {
    // Set beforehand, so that Normal below must have been written by the opening and cannot be a
    // leftover.
    manager_->fight_type = GameManager::GuardSword;
    // The catalogue of this fixture has levels 0 and 1, so level 2 is one past the end.
    play(2, 0);
    // Drops whatever set-up logged; the count of errors at the end then covers the opening alone.
    log_->clear();
    open_menu();
    EXPECT_EQ(manager_->fight_type, GameManager::Normal);
    EXPECT_EQ(arena(), "Arena0");
    EXPECT_EQ(strip(), (Strip{"badge 1", "END", "-"}));
    EXPECT_FALSE(menu_->boss_fight_mark->active_self());
    EXPECT_FALSE(shown(*menu_->next_belt_badge));
    EXPECT_FALSE(menu_->belt_shine->active_self());
    EXPECT_EQ(log_->count(platform::LogLevel::Error), 0);
}

TEST_F(MainMenuTest, AllLevelsFinishedRanksWithTheHighestBeltWon) {
    // Straight after the last boss, the menu still showed the belt before it; a fresh start
    // showed none.
    play(1, 0);
    // Leaves "White" in the label, so the opening after the last level has an older rank to
    // replace.
    open_menu();
    ASSERT_EQ(menu_->belt_text->text, "White");
    play(2, 0);
    open_menu();
    EXPECT_EQ(menu_->belt_text->text, "Yellow");
    EXPECT_FALSE(shown(*menu_->unrated_badge));

    // Imitates a fresh start, where no earlier rank is left in the label: the opening has to write
    // it again by itself.
    menu_->belt_text->text = "";
    open_menu();
    EXPECT_EQ(menu_->belt_text->text, "Yellow");
}

TEST_F(MainMenuTest, OpeningPreparesTheHeroAndClearsTheLastFight) {
    // Away from the origin, so the zero position expected below shows that the opening moved the
    // hero back.
    hero_->transform().set_position({2.0f, 0.0f, -1.0f});
    start_fight(2);
    // The menu is opened on a fight that is already over, while its enemies and counters are still
    // around.
    GameManager::fight_running = false;
    Progress::fight_coins = 40;
    Progress::fight_points = 900;
    open_menu();
    // A frame passes before the checks, which leaves room for work that finishes on the next
    // frame.
    frames(1);
    EXPECT_EQ(hero_->transform().position(), platform::vec3::zero);
    EXPECT_EQ(Progress::fight_coins, 0);
    EXPECT_EQ(Progress::fight_points, 0);
    EXPECT_TRUE(live_children(*enemies_).empty());
}

TEST_F(MainMenuTest, TitleAnimationCrossesTheSwordsAndTurnsTheShield) {
    open_menu();
    menu_->play_title_animation();
    // At the start the background and a fully transparent shield are active, while the sword and
    // the tagline wait for their turn.
    EXPECT_FALSE(menu_->right_sword->active_self());
    EXPECT_FALSE(menu_->tagline->active_self());
    EXPECT_TRUE(menu_->title_background->active_self());
    EXPECT_TRUE(menu_->shield->active_self());
    const platform::Image& shield = *menu_->shield->get_component<platform::Image>();
    EXPECT_FLOAT_EQ(shield.alpha(), 0.0f);

    run_for(1.25f);  // the punch is over
    EXPECT_FLOAT_EQ(shield.alpha(), 1.0f);
    ASSERT_TRUE(menu_->right_sword->active_self());
    ASSERT_TRUE(menu_->left_sword->active_self());
    // The left sword has appeared but still stands at its starting point. A second later it lies
    // at (0, -240), so a longer run above would break this exact comparison.
    EXPECT_EQ(menu_->left_sword->transform().local_position(),
              platform::Vec3(-373.0f, 403.0f, 0.0f));

    run_for(1.0f);  // both swords have landed
    EXPECT_EQ(menu_->right_sword->transform().local_position(),
              platform::Vec3(0.0f, -240.0f, 0.0f));
    EXPECT_EQ(menu_->left_sword->transform().local_position(), platform::Vec3(0.0f, -240.0f, 0.0f));
    EXPECT_TRUE(menu_->tagline->active_self());

    // The window from 120 to 240 degrees is wide around the half turn of 180, so the check does
    // not hang on the exact length of the frames.
    run_for(5.0f);  // about half a turn of the shield
    const float z = menu_->shield->transform().local_euler_angles().z;
    EXPECT_GT(z, 120.0f);
    EXPECT_LT(z, 240.0f);
    EXPECT_EQ(menu_->shield->transform().local_scale(), platform::vec3::one);

    // Playing it again starts from a still, upright shield.
    menu_->play_title_animation();
    // The shield was in the middle of its turn, so the second start has to put the rotation back.
    EXPECT_EQ(menu_->shield->transform().local_rotation(), platform::identity_rotation());
    // Half a turn in about five seconds is some 36 degrees a second. A turn left running from the
    // first play would show clearly after this second.
    run_for(1.0f);
    EXPECT_EQ(menu_->shield->transform().local_rotation(), platform::identity_rotation());
}

}  // namespace
}  // namespace dojo::testing
