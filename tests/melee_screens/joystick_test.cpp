// The on-screen joystick driven by scripted touches through the real input and interface modules.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "melee/touch_joystick.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/interface.h"
#include "platform/ui/rect_transform.h"

namespace dojo::testing {
namespace {

using platform::TouchAction;
using platform::Vec2;
using platform::Vec3;

constexpr float kTol = 1e-3f;

// A 1080 x 1920 screen with a canvas at one pixel per unit. `rect` has its origin at the screen's
// bottom-left, so a touch's local position in it is its pixel position. The ring (300 x 300)
// rests at (200, 300) with the knob (100 x 100) in its middle: the knob travels 100 px each way.
class JoystickTest : public ::testing::Test {
  protected:
    static constexpr Vec2 kRest{200.0f, 300.0f};

    void SetUp() override {
        platform::Log::add_sink(log_);
        platform::Random::global().seed(7u);

        platform::GameObject& canvas = scene_.create("Canvas");
        canvas.add_component<platform::Canvas>();
        canvas.add_component<platform::RectTransform>();

        platform::GameObject& area = scene_.create("JoystickArea", &canvas);
        area_ = &corner_rect(area, Vec2(0.0f), Vec2(540.0f, 1920.0f));
        area_->set_pivot(Vec2(0.0f));

        platform::GameObject& ring = scene_.create("Background", &area);
        ring_ = &corner_rect(ring, kRest, Vec2(300.0f));
        ring.add_component<platform::Image>();
        platform::GameObject& knob = scene_.create("Knob", &ring);
        knob_ = &knob.add_component<platform::RectTransform>();
        knob_->set_size_delta(Vec2(100.0f));
        knob.add_component<platform::Image>();

        platform::GameObject& holder = scene_.create("Joystick");
        holder.set_active(false);
        joystick_ = &holder.add_component<TouchJoystick>();
        joystick_->ring_rect = ring_;
        joystick_->knob_rect = knob_;
        joystick_->touch_area = area_;
        joystick_->knob_travel_scale = 1.0f;
    }
    void TearDown() override { platform::Log::remove_sink(log_); }

    platform::RectTransform& corner_rect(platform::GameObject& o, Vec2 at, Vec2 size) {
        auto& rt = o.add_component<platform::RectTransform>();
        rt.set_anchors(Vec2(0.0f), Vec2(0.0f));
        rt.set_anchored_position(at);
        rt.set_size_delta(size);
        return rt;
    }

    void start() {
        joystick_->game_object().set_active(true);
        frame();
    }
    void frame() { scene_.step(1.0f / 60.0f); }
    void frames_held(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    Vec2 px(Vec2 fraction) const { return input_.fraction_to_pixels(fraction); }
    // The script finger (touch 0), one frame per action; positions as screen fractions.
    void finger(TouchAction action, Vec2 fraction) {
        ASSERT_TRUE(input_.script_touch(action, fraction).ok());
        frame();
    }
    Vec2 ring_pos() const { return Vec2(ring_->position()); }
    Vec2 knob_pos() const { return Vec2(knob_->position()); }
    Vec2 output() const { return joystick_->axes(); }

    void expect_at_rest() const {
        EXPECT_NEAR(output().x, 0.0f, kTol);
        EXPECT_NEAR(output().y, 0.0f, kTol);
        EXPECT_NEAR(ring_->anchored_position().x, kRest.x, kTol);
        EXPECT_NEAR(ring_->anchored_position().y, kRest.y, kTol);
        EXPECT_NEAR(glm::length(knob_pos() - ring_pos()), 0.0f, kTol);
    }

    std::shared_ptr<platform::MemorySink> log_ = std::make_shared<platform::MemorySink>();
    platform::Scene scene_;
    platform::Input& input_ = scene_.add_module<platform::Input>(scene_);
    platform::Interface& ui_ = scene_.add_module<platform::Interface>(scene_);
    platform::RectTransform* area_ = nullptr;
    platform::RectTransform* ring_ = nullptr;
    platform::RectTransform* knob_ = nullptr;
    TouchJoystick* joystick_ = nullptr;
};

TEST_F(JoystickTest, PressPlacesTheRingUnderTheFingerAndDragDeflects) {
    start();
    const Vec2 down{0.25f, 0.75f};  // 270, 480 px
    finger(TouchAction::Down, down);
    EXPECT_NEAR(glm::length(ring_pos() - px(down)), 0.0f, kTol);
    EXPECT_NEAR(glm::length(output()), 0.0f, kTol);

    // px right and 48 px down: (0.54, -0.48) of the 100 px travel.
    const Vec2 moved = down + Vec2(0.05f, 0.025f);
    finger(TouchAction::Move, moved);
    const Vec2 expected = (px(moved) - px(down)) / 100.0f;
    EXPECT_NEAR(output().x, expected.x, kTol);
    EXPECT_NEAR(output().y, expected.y, kTol);
    EXPECT_NEAR(glm::length(knob_pos() - px(moved)), 0.0f, kTol);  // within reach: under the finger
    EXPECT_NEAR(glm::length(ring_pos() - px(down)), 0.0f, kTol);   // the ring stays put
}

TEST_F(JoystickTest, DragBeyondTheRingClampsToLengthOneAndOffsetScalesTheKnob) {
    joystick_->knob_travel_scale = 0.5f;
    start();
    const Vec2 down{0.25f, 0.75f};
    finger(TouchAction::Down, down);
    // px right, 288 px up: far outside the ring, direction (0.6, 0.8).
    finger(TouchAction::Move, down + Vec2(0.2f, -0.15f));
    EXPECT_NEAR(glm::length(output()), 1.0f, kTol);
    EXPECT_NEAR(output().x, 0.6f, kTol);
    EXPECT_NEAR(output().y, 0.8f, kTol);
    // The knob travels offset x the deflection x 100 px.
    const Vec2 knob = knob_pos() - ring_pos();
    EXPECT_NEAR(knob.x, 30.0f, kTol);
    EXPECT_NEAR(knob.y, 40.0f, kTol);

    finger(TouchAction::Up, down + Vec2(0.2f, -0.15f));
    expect_at_rest();
}

TEST_F(JoystickTest, AGestureGivesTheSameStrengthAndKnobTravelAtAnyScreenSize) {
    start();
    // The canvas matches the width: one canvas unit is width / 1080 pixels.
    for (const Vec2 size : {Vec2(1080.0f, 1920.0f), Vec2(540.0f, 960.0f), Vec2(1440.0f, 2560.0f)}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        ASSERT_TRUE(input_.set_screen_size(int(size.x), int(size.y)));
        frame();
        const float scale = size.x / 1080.0f;
        const Vec2 down{0.25f, 0.75f};
        finger(TouchAction::Down, down);
        // A twentieth of the width to the right: 54 canvas units of the 100 the knob travels.
        finger(TouchAction::Move, down + Vec2(0.05f, 0.0f));
        EXPECT_NEAR(output().x, 0.54f, kTol);
        EXPECT_NEAR(output().y, 0.0f, kTol);
        EXPECT_NEAR(glm::length(knob_pos() - px(down + Vec2(0.05f, 0.0f))), 0.0f, 0.01f)
            << "the knob under the finger";
        // Far out, the knob stops at its travel, inside the ring drawn.
        finger(TouchAction::Move, down + Vec2(0.2f, 0.0f));
        EXPECT_NEAR(output().x, 1.0f, kTol);
        EXPECT_NEAR(glm::length(knob_pos() - ring_pos()), 100.0f * scale, 0.01f);
        finger(TouchAction::Up, down + Vec2(0.2f, 0.0f));
        expect_at_rest();
    }
}

TEST_F(JoystickTest, FingerHeldStillKeepsTheDeflection) {
    start();
    finger(TouchAction::Down, {0.25f, 0.75f});
    finger(TouchAction::Move, {0.25f + 0.05f, 0.75f});
    const float deflection = joystick_->horizontal;
    EXPECT_NEAR(deflection, 0.54f, kTol);
    frames_held(3);
    EXPECT_EQ(joystick_->horizontal, deflection);
    EXPECT_EQ(joystick_->vertical, 0.0f);
}

TEST_F(JoystickTest, TouchOnTheRightHalfNeverMovesTheJoystick) {
    start();
    finger(TouchAction::Down, {0.75f, 0.5f});
    finger(TouchAction::Move, {0.9f, 0.3f});
    expect_at_rest();
    finger(TouchAction::Up, {0.9f, 0.3f});
    expect_at_rest();
}

TEST_F(JoystickTest, WithOneTouchOnEachHalfTheLeftOneDrives) {
    start();
    // The right finger goes down first, so it is touch 0.
    input_.queue_touch_down(5, {900.0f, 900.0f});
    frame();
    input_.queue_touch_down(6, {300.0f, 500.0f});
    frame();
    EXPECT_NEAR(glm::length(ring_pos() - Vec2(300.0f, 500.0f)), 0.0f, kTol);
    input_.queue_touch_move(5, {1000.0f, 800.0f});
    input_.queue_touch_move(6, {300.0f, 450.0f});
    frame();
    EXPECT_NEAR(output().x, 0.0f, kTol);
    EXPECT_NEAR(output().y, -0.5f, kTol);

    // The right finger lifting changes nothing; the left one lifting ends the deflection.
    input_.queue_touch_up(5, {1000.0f, 800.0f});
    frame();
    EXPECT_NEAR(output().y, -0.5f, kTol);
    input_.queue_touch_up(6, {300.0f, 450.0f});
    frame();
    expect_at_rest();
}

TEST_F(JoystickTest, ReleasePastTheMiddleOrCancelStillEndsTheDeflection) {
    start();
    finger(TouchAction::Down, {0.25f, 0.75f});
    finger(TouchAction::Move, {0.3f, 0.75f});
    ASSERT_GT(output().x, 0.5f);
    // Dragged past the middle the finger is ignored, and the deflection holds...
    finger(TouchAction::Move, {0.8f, 0.75f});
    EXPECT_GT(output().x, 0.5f);
    EXPECT_LT(output().x, 0.6f);
    // ...but lifting it there still returns the joystick to rest.
    finger(TouchAction::Up, {0.8f, 0.75f});
    expect_at_rest();

    input_.queue_touch_down(9, {250.0f, 400.0f});
    frame();
    input_.queue_touch_move(9, {350.0f, 400.0f});
    frame();
    ASSERT_NEAR(output().x, 1.0f, kTol);
    input_.queue_touch_cancel(9);
    frame();
    expect_at_rest();
}

TEST_F(JoystickTest, PutAwayWithAFingerStillOnItTheJoystickReadsAtRest) {
    start();
    finger(TouchAction::Down, {0.25f, 0.75f});
    finger(TouchAction::Move, {0.3f, 0.75f});
    ASSERT_GT(output().x, 0.5f);
    joystick_->game_object().set_active(false);
    expect_at_rest();
    // Back again, it answers a fresh finger.
    finger(TouchAction::Up, {0.3f, 0.75f});
    start();
    finger(TouchAction::Down, {0.25f, 0.75f});
    finger(TouchAction::Move, {0.2f, 0.75f});
    EXPECT_LT(output().x, -0.5f);
}

TEST_F(JoystickTest, KnobAsLargeAsTheRingReadsZeroAndLogsOnce) {
    knob_->set_size_delta(Vec2(300.0f));
    start();
    finger(TouchAction::Down, {0.25f, 0.75f});
    finger(TouchAction::Move, {0.3f, 0.7f});
    finger(TouchAction::Move, {0.35f, 0.7f});
    EXPECT_EQ(output(), Vec2(0.0f));
    EXPECT_EQ(log_->count(platform::LogLevel::Error, "TouchJoystick"), 1);
}

}  // namespace
}  // namespace dojo::testing
