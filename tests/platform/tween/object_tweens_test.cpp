/*
 * Steps a Scene in fixed 0.1 s frames to show that tweens started on its game objects run from the
 * scene's own step. Tests read the result back through transforms and an Image component. They
 * also cover what ends a tween early: destroying its object, or killing by object, which reaches
 * its components too.
 */
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/tween/object_tweens.h"
#include "platform/ui/image.h"

namespace platform {
namespace {

class ObjectTweensTest : public ::testing::Test {
  protected:
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) scene_.step(dt);
    }
    Scene scene_;
    // Bound to an object made by scene_, so scene_ must stay declared above it; members are
    // initialised in declaration order.
    GameObject& obj_ = scene_.create("cube");
};

TEST_F(ObjectTweensTest, MoveFollowsTheDefaultEaseAndEndsExactly) {
    bool done = false;
    tweens::move(obj_, {10.0f, 0.0f, 0.0f}, 1.0f).on_complete([&] { done = true; });
    frames(5);  // half way: OutQuad(0.5) = 0.75
    EXPECT_NEAR(obj_.transform().position().x, 7.5f, 1e-4f);
    frames(5);
    EXPECT_FLOAT_EQ(obj_.transform().position().x, 10.0f);
    EXPECT_TRUE(done);
}

TEST_F(ObjectTweensTest, DestroyedTargetIsDroppedQuietly) {
    GameObject& doomed = scene_.create("doomed");
    bool called = false;
    tweens::scale(doomed, 3.0f, 1.0f).on_complete([&] { called = true; });
    frames(2);
    scene_.destroy(doomed);
    // Two more seconds, well past the 1 s the tween had left, so a late completion would show.
    frames(20);
    EXPECT_FALSE(called);
    EXPECT_EQ(scene_.tweens().count(), 0);
}

TEST_F(ObjectTweensTest, KillObjectStopsTweensOfItsComponentsToo) {
    auto& image = obj_.add_component<Image>();
    tweens::fill_amount(image, 0.0f, 1.0f);
    tweens::local_move_axis(obj_, 1, 5.0f, 1.0f);
    frames(2);
    tweens::kill_object(obj_);
    const float fill = image.fill_amount();
    const float y = obj_.transform().local_position().y;
    frames(10);
    EXPECT_FLOAT_EQ(image.fill_amount(), fill);
    EXPECT_FLOAT_EQ(obj_.transform().local_position().y, y);
    EXPECT_LT(fill, 1.0f);
}

TEST_F(ObjectTweensTest, RotateTakesTheShorterWayAndShakeReturnsToStart) {
    tweens::rotate(obj_, {0.0f, 270.0f, 0.0f}, 1.0f).ease(Ease::Linear);
    frames(5);
    // is -90 the shorter way: half way faces 45 degrees to the left.
    const Vec3 f = obj_.transform().forward();
    // The long way round would face 135 degrees here, giving x the same size but a positive sign.
    EXPECT_NEAR(f.x, -0.7071f, 1e-3f);
    frames(5);
    GameObject& shaken = scene_.create("shaken");
    shaken.transform().set_local_position({1.0f, 2.0f, 3.0f});
    tweens::shake_position(shaken, 0.5f, 1.0f);
    frames(3);
    EXPECT_NE(shaken.transform().local_position(), Vec3(1.0f, 2.0f, 3.0f));
    frames(3);
    EXPECT_EQ(shaken.transform().local_position(), Vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
}  // namespace platform
