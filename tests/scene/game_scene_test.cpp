// The authored scene as a player meets it: its screens and controls, and whole story fights
// started from the main menu.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/autoplayer.h"
#include "enemies/enemy_movement.h"
#include "hero/character.h"
#include "scene_fixture.h"

namespace dojo::testing {
namespace {

// The screen index a control's object sits in, or -1.
int screen_of(const platform::GameObject& control, const scene::Screens& s) {
    for (const platform::GameObject* o = &control; o; o = o->parent())
        for (std::size_t i = 0; i < s.screen.size(); ++i)
            if (s.screen[i] == o) return static_cast<int>(i);
    return -1;
}

TEST_F(SceneTest, EveryNamedControlIsOnItsScreen) {
    Build();
    const struct {
        const char* name;
        int screen;
    } expected[] = {
        {"StartButton", 0},       {"BattleButton", 0},       {"MissionButton", 0},
        {"LevelsButton", 0},      {"InventoryButton", 0},    {"WeaponButton", 0},
        {"RateButton", 0},        {"BattleMode0Button", 10}, {"BattleMode1Button", 10},
        {"BattleBackButton", 10}, {"MissionButton", 1},      {"MissionBackButton", 3},
        {"NextFightButton", 2},   {"MenuButton", 2},         {"NextFightButton", 7},
        {"MenuButton", 7},        {"OkButton", 4},           {"BossBackButton", 8},
        {"LevelsBackButton", 11}, {"RageButton", 1},
    };
    const auto controls = platform::Interface::of(scene_)->list_controls();
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        bool found = false;
        for (const auto& c : controls)
            if (c.name == e.name && screen_of(*c.object, game_.screens) == e.screen) found = true;
        EXPECT_TRUE(found) << "on screen " << e.screen;
    }
}

TEST_F(SceneTest, StartUpOpensTheMenuWithTheBalance) {
    store_->set_int("COIN3", 240);
    Build();
    frames(2);
    EXPECT_EQ(state(), scene::kMainMenu);
    EXPECT_EQ(game_.screens.menuCoinText->text, "240");
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(SceneTest, UnansweredEnemyLosesTheStage) {
    Build();
    frames(2);
    press("StartButton");
    auto story = platform::EventLog::lines("analytics");
    ASSERT_FALSE(story.empty());
    EXPECT_EQ(story.back()["name"], "start_story");
    EXPECT_EQ(story.back()["value"], 0);
    frames(1);
    EXPECT_EQ(state(), scene::kGameScreen);

    // Wait for the first enemy to reach the hero, then for the lose screen.
    double arrived = -1.0;
    for (int i = 0; i < 60 * 30 && state() != scene::kLoseScreen; ++i) {
        frames(1);
        if (arrived >= 0.0) continue;
        const platform::Vec3 hero = Gamemanager::instance->myCharacter->transform().position();
        for (platform::GameObject* e : game_.enemies->children())
            if (std::hypot(e->transform().position().x - hero.x,
                           e->transform().position().z - hero.z) < 1.5f)
                arrived = scene_.time().time();
    }
    ASSERT_GE(arrived, 0.0) << "no enemy arrived";
    ASSERT_EQ(state(), scene::kLoseScreen);
    EXPECT_NEAR(scene_.time().time() - arrived, 3.2, 0.25);
    const auto failed = platform::EventLog::lines("analytics").back();
    EXPECT_EQ(failed["name"], "level_failed");
    EXPECT_EQ(failed["value"], 0);
    EXPECT_EQ(store_->get_int("TOTAL_GAME3"), 1);
    EXPECT_TRUE(store_->has_key("totalscore3"));
}

}  // namespace
}  // namespace dojo::testing
