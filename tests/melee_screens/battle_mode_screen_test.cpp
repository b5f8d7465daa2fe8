// The battle-mode screen (main state 10).

#include <gtest/gtest.h>

#include "../game/game_fixture.h"
#include "game/screen_states.h"
#include "melee/battle_mode_screen.h"

namespace dojo::testing {
namespace {

// Puts the screen component on the battle screen's object with two texts to fill. The texts are
// assigned before the first frame runs, and each test then opens the screen through the main state
// machine.
class BattleModeScreenTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        screen_ = &screens_[kBattleScreen]->add_component<BattleModeScreen>();
        one_ = &scene_.create("BestOne", screens_[kBattleScreen]).add_component<platform::Text>();
        two_ = &scene_.create("BestTwo", screens_[kBattleScreen]).add_component<platform::Text>();
        screen_->best_score_first_mode = one_;
        screen_->best_score_second_mode = two_;
        frames(1);
    }

    BattleModeScreen* screen_ = nullptr;
    platform::Text* one_ = nullptr;
    platform::Text* two_ = nullptr;
};

TEST_F(BattleModeScreenTest, ShowsTheBestScoreOfEachModeWhenOpened) {
    main_state_->change_state(kBattleScreen);
    // With no score recorded yet, the texts read "0" rather than staying blank.
    EXPECT_EQ(one_->text, "0");
    EXPECT_EQ(two_->text, "0");

    // Recorded while the screen is still open, so the check after closing shows that neither
    // recording nor closing rewrites the text; it takes the next opening to do that.
    prefs_->record_battle_best_score(0, 1250);
    prefs_->record_battle_best_score(1, 37);
    main_state_->change_state(kMainMenu);
    EXPECT_EQ(one_->text, "0") << "read when the screen opens, not while it is closed";
    main_state_->change_state(kBattleScreen);
    EXPECT_EQ(one_->text, "1250");
    EXPECT_EQ(two_->text, "37");
}

TEST_F(BattleModeScreenTest, BackMenuOpensTheMainMenu) {
    main_state_->change_state(kBattleScreen);
    screen_->back_to_menu();
    EXPECT_EQ(main_state_->current_state(), kMainMenu);
    // The state number alone would not show that the old screen's object was switched off too.
    EXPECT_FALSE(screens_[kBattleScreen]->active_self());
}

}  // namespace
}  // namespace dojo::testing
