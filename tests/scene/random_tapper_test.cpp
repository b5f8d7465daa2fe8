// A player mashing at random: presses of whatever control is shown and taps anywhere on the
// screen, several in a frame, faster than any screen settles. No input sequence may make the
// game log an error, and once back at the menu the scene holds what the menu held before.

#include <gtest/gtest.h>

#include <random>

#include "inventory/weapon_shop_screen.h"
#include "missions/mission_manager.h"
#include "scene_fixture.h"

namespace dojo::testing {
namespace {

constexpr int kInputs = 100000;
constexpr int kInputsPerFrame = 4;
constexpr std::uint32_t kTapperSeed = 1;

class RandomTapperTest : public SceneTest {
  protected:
    // Every control shown and pressable now.
    std::vector<std::string> shown_controls() const {
        std::vector<std::string> names;
        for (const auto& c : platform::Interface::of(scene_)->list_controls())
            if (c.shown && c.interactable) names.push_back(c.name);
        return names;
    }
    // What a fight may leave behind, less the rows of the mission and weapon lists, which follow
    // the stage the story is at and are made again whenever their screen opens.
    std::size_t leftover_objects() const {
        std::size_t rows = 0;
        if (auto* missions = MissionManager::instance.get())
            if (missions->row_container) rows += missions->row_container->subtree_size() - 1;
        if (auto* shop = WeaponShopScreen::instance.get())
            if (shop->entry_parent) rows += shop->entry_parent->subtree_size() - 1;
        return app::objects_left_over(scene_) - rows;
    }
    // Presses the way back to the menu, letting a fight run out; false when the menu is not
    // reached in `seconds`.
    bool back_to_menu(float seconds) {
        static const char* k_way_back[] = {
            "MenuButton",       "MissionBackButton", "ShopBackButton", "InventoryBackButton",
            "BattleBackButton", "LevelsBackButton",  "BossBackButton", "OkButton"};
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (state() == 0) return true;
            if (frame % 30 == 0)
                for (const std::string& name : shown_controls())
                    for (const char* back : k_way_back)
                        if (name == back) (void)platform::Interface::of(scene_)->press(back);
            step_frame();
        }
        return state() == 0;
    }
};

TEST_F(RandomTapperTest, AHundredThousandRandomInputsLogNoErrorAndLeaveNothingBehind) {
    build();
    run_for(4.0f);  // the menu settles, as the autoplayer reads it
    ASSERT_EQ(state(), 0);
    const std::size_t menu_objects = leftover_objects();
    ASSERT_TRUE(errors().empty()) << errors().front();

    std::mt19937 dice(kTapperSeed);
    std::uniform_real_distribution<float> fraction(0.0f, 1.0f);
    auto* input = platform::Input::of(scene_);
    auto* ui = platform::Interface::of(scene_);
    for (int done = 0; done < kInputs;) {
        // The controls of the frame's start: a press that changed the screen makes the later
        // ones of the frame miss, as a finger does.
        const std::vector<std::string> controls = shown_controls();
        for (int k = 0; k < kInputsPerFrame; ++k, ++done) {
            if (!controls.empty() && dice() % 2 == 0) {
                (void)ui->press(controls[dice() % controls.size()]);
            } else {
                const float x = fraction(dice);
                (void)input->script_tap({x, fraction(dice)});
            }
        }
        step_frame();
        ASSERT_TRUE(errors().empty())
            << "after " << done << " inputs, on screen " << state() << ": " << errors().front();
    }

    ASSERT_TRUE(back_to_menu(300.0f)) << "stuck on screen " << state();
    run_for(4.0f);
    // Fewer is no leftover: the belt award's sparkles go with the first award.
    EXPECT_LE(leftover_objects(), menu_objects);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

}  // namespace
}  // namespace dojo::testing
