// The level screen: a card per level with an icon per mission of the stage it describes, and the
// tooltip each icon opens.

#include <gtest/gtest.h>

#include "game/screen_states.h"
#include "missions/level_screen.h"
#include "missions_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace dojo::testing {
namespace {

using Progress = ProgressStore;

// Puts a LevelScreen on top of the mission fixture and gives each stage a card template of its
// own, so the name of a card tells which level and stage it was built for. Tests first edit stages
// and progress, then call open(), then read the result through cards().
class LevelScreenTest : public MissionsTest {
  protected:
    static constexpr int kSlots = 6;

    void SetUp() override {
        // Must come first: the lines below already use missions_, scene_ and main_state_, and the
        // levels 0 and 1 described next are there once it has run.
        MissionsTest::SetUp();
        // Level 0: three stages, level 1: two, level 2: one; every stage its own card.
        missions_->catalogue.levels.push_back(level_of(1));
        // Counts on exactly three levels, so the push_back above has to stay before this loop.
        for (int l = 0; l < 3; ++l)
            for (std::size_t s = 0; s < missions_->catalogue.levels[l].stages.size(); ++s) {
                // Level digit first, then stage digit: "Card11" is the second stage of level 1.
                // With fewer than ten of each, two stages cannot share a name.
                const std::string name = "Card" + std::to_string(l) + std::to_string(s);
                make_card(name);
                // The stage refers to its template by name, so this must be the same string that
                // make_card() registered.
                stage(l, static_cast<int>(s)).card_template = name;
            }
        // A state of the main machine that no operation changes to by index.
        screen_object_ = &scene_.create("LevelScreen", &main_state_->game_object());
        // Left inactive during set-up, so a test can still change the catalogue and the counters
        // before open() makes the screen build its cards.
        screen_object_->set_active(false);
        levels_ = &screen_object_->add_component<LevelScreen>();
        levels_->card_container = &scene_.create("LevelContent", screen_object_);
    }

    // A card template: kSlots icon slots with hidden images, and the tooltip panel (shown in
    // the template) with its label.
    void make_card(const std::string& name) {
        // The order of creation below is a contract: Icons is child 0, Tooltip child 1 and Caption
        // child 2. The helpers and tests reach the parts by these indexes, so a new part belongs
        // at the end.
        platform::GameObject& card = scene_.create_template(name);
        // An offset on purpose: a test expects placed cards at zero, which would prove nothing if
        // the template stood there already.
        card.transform().set_local_position({5.0f, 5.0f, 0.0f});
        platform::GameObject& icons = scene_.create("Icons", &card);
        for (int i = 0; i < kSlots; ++i) {
            platform::GameObject& slot = scene_.create("Slot" + std::to_string(i), &icons);
            // Starts disabled, so an enabled image means that the screen gave this slot a mission.
            slot.add_component<platform::Image>().set_enabled(false);
            slot.add_component<platform::Button>();
        }
        platform::GameObject& tooltip = scene_.create("Tooltip", &card);
        scene_.create("Label", &tooltip).add_component<platform::Text>();
        // The caption: the level's name, its belt, its progress.
        platform::GameObject& caption = scene_.create("Caption", &card);
        // Name, Belt and Progress are read back as caption children 0, 1 and 2.
        scene_.create("Name", &caption).add_component<platform::Text>();
        scene_.create("Belt", &caption).add_component<platform::Image>();
        scene_.create("Progress", &caption).add_component<platform::Text>();
    }
    void open() { main_state_->change_state(kScreens); }

    std::vector<platform::GameObject*> cards() const {
        return live_children(*levels_->card_container);
    }
    // Counts the enabled images under Icons. Slots without a mission keep the disabled image of
    // the template and are not counted.
    static int shown_icons(const platform::GameObject& card) {
        int shown = 0;
        for (platform::GameObject* slot : card.child(0).children())
            if (slot->get_component<platform::Image>()->enabled()) ++shown;
        return shown;
    }
    // Clicks a slot and returns what the label of the tooltip says afterwards. The card has one
    // label for its six slots, so each press replaces the text of the one before; the result is a
    // copy and stays valid.
    static std::string press(platform::GameObject& card, int slot) {
        card.child(0).child(slot).get_component<platform::Button>()->click();
        return card.child(1).child(0).get_component<platform::Text>()->text;
    }

    platform::GameObject* screen_object_ = nullptr;
    LevelScreen* levels_ = nullptr;
};

TEST_F(LevelScreenTest, EveryLevelGetsACardOfTheStageLeftToPlay) {
    // The player stands on stage 1 of level 1, so that level shows "Card11" while levels 0 and 2
    // fall back to their stage 0.
    play(1, 1);
    open();
    const auto shown = cards();
    // An assertion, because the lines below index three cards.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->name(), "Card00") << "another level: its first stage";
    EXPECT_EQ(shown[1]->name(), "Card11") << "the current level: its current stage";
    EXPECT_EQ(shown[2]->name(), "Card20");
    EXPECT_EQ(shown[0]->transform().local_position(), platform::vec3::zero);
    EXPECT_EQ(shown[0]->transform().local_scale(), platform::vec3::one);
}

TEST_F(LevelScreenTest, IconsFollowTheCardOrderAndTellTheMissionWhenPressed) {
    StageEntry& s = stage(0, 0);
    // Five of the nine mission kinds get a threshold, so five of the six slots are filled and the
    // last one stays hidden.
    s.lifetime_kills = 30;
    s.fight_kills = 15;
    s.fight_coins = 200;
    s.fight_points = 900;
    s.session_fights = 4;
    Progress::fight_coins = 90;
    Progress::fight_kills = 3;
    open();
    platform::GameObject& card = *cards().at(0);
    EXPECT_FALSE(card.child(1).active_self()) << "the tooltip starts closed";
    EXPECT_EQ(shown_icons(card), 5);
    EXPECT_FALSE(card.child(0).child(5).get_component<platform::Image>()->enabled());

    Progress::fight_coins = 150;  // the text was fixed when the card was built
    // Slots follow their own order: coins, points, kills in a fight, lifetime kills, fights of the
    // session. The rows of the mission list are ordered differently, with lifetime kills first and
    // coins last.
    EXPECT_EQ(press(card, 0), "Collect 200 Coin(90)");
    EXPECT_TRUE(card.child(1).active_self());
    EXPECT_EQ(press(card, 1), "Reach 900 score(0)");
    EXPECT_EQ(press(card, 2), "Kill 15 enemies in one game.(3)");
    EXPECT_EQ(press(card, 3), "Kill 30 enemies.(0)");
    EXPECT_EQ(press(card, 4), "Die 4 times(0)");
}

TEST_F(LevelScreenTest, MissionsBeyondTheSlotsAreDropped) {
    StageEntry& s = stage(0, 0);
    // Eight missions for six slots, so two find no place. The thresholds are all different, which
    // lets the text of a slot tell which mission landed there.
    s.fight_coins = 1, s.fight_points = 2, s.fight_kills = 3, s.lifetime_fights = 4,
    s.fight_normal_kills = 5;
    s.fight_green_kills = 6, s.fight_red_kills = 7, s.lifetime_kills = 8;
    open();
    platform::GameObject& card = *cards().at(0);
    EXPECT_EQ(shown_icons(card), kSlots);
    // Slot 5 is the last one, so its text fixes where the order is cut off.
    EXPECT_EQ(press(card, kSlots - 1), "Kill 6 green enemies in one game(0)");
}

TEST_F(LevelScreenTest, CardsGoWhenTheScreenClosesAndComeBackWhenItOpens) {
    open();
    EXPECT_EQ(cards().size(), 3u);
    main_state_->change_state(kMainMenu);
    // Checked before a frame has run: the cards must be gone from the container with the change of
    // state itself.
    EXPECT_TRUE(cards().empty());
    frames(1);
    open();
    EXPECT_EQ(cards().size(), 3u);
    // Edited while the screen is open, so the new mission can show only on cards that are built
    // again.
    stage(2, 0).fight_coins = 5;
    levels_->rebuild_cards();
    EXPECT_EQ(cards().size(), 3u) << "a rebuild replaces the cards";
    // Card 2 belongs to level 2, whose single stage just received its first mission. Together with
    // the count of 3 instead of 6 this shows that new cards took the place of the old.
    EXPECT_EQ(shown_icons(*cards()[2]), 1);
}

TEST_F(LevelScreenTest, CardsNameTheirLevelAndShowItsBeltAndHowFarThePlayerHasCome) {
    const char* names[] = {"White Belt", "Yellow Belt", "Orange Belt"};
    for (int l = 0; l < 3; ++l) missions_->catalogue.levels[l].name = names[l];
    // Indexed by level, like the names above: the caption of card 1 must take its yellow from
    // entry 1.
    manager_->belt_colors = {{1, 1, 1, 1}, {1, 1, 0, 1}, {1, 0.5f, 0, 1}};
    // Level 0 finished, boss and all; of level 1 the first stage passed; level 2 not reached.
    for (int s = 0; s < 3; ++s) store_->set_int("MISSION_COMPLETED3-0-" + std::to_string(s), 1);
    // The record of a beaten boss has a key without dashes, unlike the stage records around it.
    // Without this entry level 0 would have its three stages passed but no beaten boss.
    store_->set_int("LEVEL_COMPLETED30", 1);
    store_->set_int("MISSION_COMPLETED3-1-0", 1);
    // Sets where the player stands; how many stages are passed comes from the records written
    // above.
    play(1, 1);
    stage(1, 1).fight_coins = 50;
    // Coins take index 0 here, and as the one mission of stage (1, 1) they also take slot 0 of
    // that card, which is checked at the end.
    levels_->icon_sprites[0] = "mission_coins";
    open();
    struct Card {
        const char* name;
        platform::Color belt;
        const char* progress;
    };
    // Level 0 has three of three stage records and its boss record. Level 1 has one of two and is
    // being played, so its boss is still ahead. Level 2 has no record and lies beyond the player,
    // so it reads LOCKED.
    const Card expected[] = {{"White Belt", {1, 1, 1, 1}, "STAGES 3/3\nBOSS BEATEN"},
                             {"Yellow Belt", {1, 1, 0, 1}, "STAGES 1/2\nBOSS AHEAD"},
                             {"Orange Belt", {1, 0.5f, 0, 1}, "STAGES 0/1\nLOCKED"}};
    const auto shown = cards();
    ASSERT_EQ(shown.size(), 3u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const platform::GameObject& caption = shown[i]->child(2);
        EXPECT_EQ(caption.child(0).get_component<platform::Text>()->text, expected[i].name);
        EXPECT_EQ(caption.child(1).get_component<platform::Image>()->color, expected[i].belt);
        EXPECT_EQ(caption.child(2).get_component<platform::Text>()->text, expected[i].progress);
    }
    // The icon of a mission shows its kind's picture.
    EXPECT_EQ(shown[1]->child(0).child(0).get_component<platform::Image>()->sprite,
              "mission_coins");
}

TEST_F(LevelScreenTest, MissingCardTemplateIsNamedAndSkipped) {
    stage(0, 0).card_template = "NoSuchCard";
    open();
    // One unknown template costs its own level the card and no other: three levels leave two
    // cards.
    EXPECT_EQ(cards().size(), 2u);
    // The message must name both the level and the template, and must be logged exactly once for
    // the opening.
    EXPECT_EQ(log_->count(platform::LogLevel::Error,
                          "LevelScreen: level 0 has no card template \"NoSuchCard\""),
              1);
}

}  // namespace
}  // namespace dojo::testing
