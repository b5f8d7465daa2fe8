// The manager's screen navigation, score display and resets between fights.

#include <gtest/gtest.h>

#include "../table_case.h"
#include "game/screen_states.h"
#include "game_fixture.h"
#include "platform/math/math.h"

namespace dojo::testing {
namespace {

// Calls the manager's screen, score and reset methods one at a time and checks the outcome on the
// screen machine, the hero, the score text or the opened addresses. Setup steps one frame, which
// opens the main menu, so each test starts from there with Screen0 active. Some tests check the
// matching child as well as the state, such as Screen3 for the mission screen.
class ScreensTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        frames(1);
    }
};

TEST_F(ScreensTest, TutorialManagerOpensTheMainMenu) {
    EXPECT_EQ(main_state_->current_state(), kMainMenu);
    EXPECT_TRUE(screens_[0]->active_self());
    for (int i = 1; i < kScreens; ++i) EXPECT_FALSE(screens_[i]->active_self()) << i;
}

struct MissionCase : test_tables::Named {
    int from;
    // The time scale expected once the mission screen is open: 0 when coming from state 1, which
    // stops game time, and 1 from the menu or the win screen.
    float time_scale;
};

class ShowMissionFrom : public ScreensTest, public ::testing::WithParamInterface<MissionCase> {};

TEST_P(ShowMissionFrom, PausesOnlyARunningFight) {
    const MissionCase c = GetParam();
    main_state_->change_state(c.from);
    manager_->open_mission_screen();
    EXPECT_EQ(scene_.time().time_scale(), c.time_scale);
    EXPECT_EQ(main_state_->current_state(), kMissionScreen);
    EXPECT_TRUE(screens_[3]->active_self());
}

INSTANTIATE_TEST_SUITE_P(Screens, ShowMissionFrom,
                         ::testing::Values(MissionCase{"FromTheFight", 1, 0.0f},
                                           MissionCase{"FromTheMenu", 0, 1.0f},
                                           MissionCase{"FromTheWinScreen", 7, 1.0f}),
                         ::testing::PrintToStringParamName());

TEST_F(ScreensTest, ShowWeaponFacesTheHeroForward) {
    hero_->transform().set_euler_angles({0.0f, 90.0f, 0.0f});
    manager_->open_weapon_screen();
    // Compares the angle between the two rotations with a little slack, since a computed rotation
    // need not match the identity bit for bit.
    EXPECT_LT(
        platform::math::quat_angle(hero_->transform().rotation(), platform::identity_rotation()),
        0.01f);
    EXPECT_EQ(main_state_->current_state(), kWeaponScreen);
}

TEST_F(ScreensTest, OpenBattleModePanel) {
    manager_->open_battle_panel();
    EXPECT_EQ(main_state_->current_state(), kBattleScreen);
    EXPECT_TRUE(screens_[10]->active_self());
}

TEST_F(ScreensTest, RateButtonOpensTheStorePage) {
    manager_->open_store_page();
    ASSERT_EQ(opener_->opened().size(), 1u);
    EXPECT_EQ(opener_->opened()[0], kStorePage);
}

TEST_F(ScreensTest, UpdateScoreShowsThePoints) {
    ProgressStore::fight_points = 1250;
    manager_->show_score();
    EXPECT_EQ(manager_->score_text->text, "1250 p");
}

TEST_F(ScreensTest, ResetGameClearsTheEnemiesAndTheFight) {
    scene_.create("Enemy", enemies_);
    scene_.create("Enemy", enemies_);
    ProgressStore::fight_points = 40;
    ProgressStore::fight_coins = 6;
    manager_->reset_for_menu();
    EXPECT_EQ(ProgressStore::fight_points, 0);
    EXPECT_EQ(ProgressStore::fight_coins, 0);
    // Points and coins are cleared at once, but destroyed enemies stay children until the frame is
    // stepped.
    frames(1);
    EXPECT_EQ(enemies_->child_count(), 0u);
}

TEST_F(ScreensTest, AdjustCharacterPutsTheHeroAtTheOrigin) {
    // Every coordinate is off zero and the hero is turned about two axes, so a reset of only the
    // ground position or the heading would fail.
    hero_->transform().set_position({2.0f, 0.5f, -3.0f});
    hero_->transform().set_euler_angles({0.0f, 135.0f, 10.0f});
    manager_->reset_hero_position();
    EXPECT_EQ(hero_->transform().position(), platform::vec3::zero);
    EXPECT_LT(
        platform::math::quat_angle(hero_->transform().rotation(), platform::identity_rotation()),
        0.01f);
}

}  // namespace
}  // namespace dojo::testing
