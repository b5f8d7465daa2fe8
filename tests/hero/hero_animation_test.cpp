// The hero's weapon switch on his shipped animation controller: the draw motion plays from
// standing at rest, and the weapon last asked for is the one in his hands at the end.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hero/hero_animation.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/controller_json.h"
#include "platform/core/scene.h"
#include "platform/core/text_file.h"

namespace dojo::testing {
namespace {

class CharacterAnimationTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        scene_.add_module<platform::AnimationSystem>(scene_);
        const std::string file = std::string(DOJO_SOURCE_DIR) + "/assets/anim/hero.json";
        auto text = platform::read_text_file(file);
        ASSERT_TRUE(text) << text.error();
        auto desc = platform::load_controller_json(*text, file);
        ASSERT_TRUE(desc) << desc.error();
        platform::GameObject& hero = scene_.create("Male");
        animator_ = &hero.add_component<platform::Animator>(
            std::make_shared<const platform::AnimatorControllerDesc>(std::move(*desc)));
        animation_ = &hero.add_component<HeroAnimation>();
        animation_->animator = animator_;
        scene_.step(kFrame);
    }
    platform::Scene scene_;
    platform::Animator* animator_ = nullptr;
    HeroAnimation* animation_ = nullptr;
};

TEST_F(CharacterAnimationTest, ASwitchAskedDuringAStrikeWaitsForItAndTheLastOneAskedIsHeld) {
    int draws = 0;
    double drawn_at = -1.0;
    animator_->on_state_enter.add([&](const platform::AnimatorStateInfo& state, int) {
        if (!state.is_name(HeroAnimation::kSwitchState)) return;
        ++draws;
        drawn_at = scene_.time().time();
    });
    animator_->set_trigger("Attack1Trigger");
    scene_.step(kFrame);
    ASSERT_TRUE(animator_->next_state(0).is_name("Attack1"));
    const double asked = scene_.time().time();
    animation_->switch_weapon(1);
    scene_.step(kFrame);
    animation_->switch_weapon(3);  // changed his mind: this one is drawn instead

    double held = -1.0;
    for (int i = 0; i < 120 && held < 0.0; ++i) {
        scene_.step(kFrame);
        EXPECT_NE(animation_->weapon_in_hand, 1) << "the first switch was called off";
        if (animation_->weapon_in_hand == 3) held = scene_.time().time() - asked;
    }
    // The strike (0.35 s) and its fade back first, then one draw (0.6 s and its fades).
    EXPECT_EQ(draws, 1);
    EXPECT_GT(drawn_at - asked, 0.3);
    EXPECT_NEAR(held - (drawn_at - asked), 0.7, 0.05);
    for (int i = 0; i < 60; ++i) scene_.step(kFrame);
    EXPECT_EQ(draws, 1) << "nothing is left to play";
    EXPECT_TRUE(animator_->current_state(0).is_name("Default"));
}

}  // namespace
}  // namespace dojo::testing
