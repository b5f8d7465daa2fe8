#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/math/math.h"

namespace platform {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene_.add_module<Input>(scene_);
        ASSERT_TRUE(Input::of(scene_)->set_screen_size(1000, 2000));
        GameObject& object = scene_.create("Camera");
        object.set_tag("MainCamera");
        camera_ = &object.add_component<Camera>();
        object.transform().set_position({1.0f, 2.0f, -10.0f});
    }
    Scene scene_;
    Camera* camera_ = nullptr;
};

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(scene_), camera_);
    camera_->set_enabled(false);
    EXPECT_EQ(Camera::main(scene_), nullptr);
}

TEST_F(CameraTest, PointAheadIsAtTheScreenCentreAndRaysGoBackThroughIt) {
    const Vec3 ahead{1.0f, 2.0f, 0.0f};
    const Vec3 screen = camera_->world_to_screen_point(ahead);
    EXPECT_NEAR(screen.x, 500.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 1000.0f, 1e-3f);
    EXPECT_NEAR(screen.z, 10.0f, 1e-4f);

    // A point up and to the right shows up and to the right, and the ray through its pixel
    // passes through it.
    const Vec3 off{3.0f, 4.0f, 0.0f};
    const Vec3 p = camera_->world_to_screen_point(off);
    EXPECT_GT(p.x, 500.0f);
    EXPECT_GT(p.y, 1000.0f);
    const Ray ray = camera_->screen_point_to_ray({p.x, p.y});
    const Vec3 hit = ray.point_at(math::distance(ray.origin, off));
    EXPECT_NEAR(hit.x, off.x, 1e-3f);
    EXPECT_NEAR(hit.y, off.y, 1e-3f);
    EXPECT_NEAR(hit.z, off.z, 1e-3f);
    const Vec3 back = camera_->screen_to_world_point({p.x, p.y, p.z});
    EXPECT_NEAR(math::distance(back, off), 0.0f, 1e-3f);
}

TEST_F(CameraTest, TurnedCameraSeesWhatIsOnItsLeftOnTheLeft) {
    // Turned to look along -z: world +x is on the screen's left.
    camera_->game_object().transform().set_position({0.0f, 0.0f, 10.0f});
    camera_->game_object().transform().set_rotation(math::euler(0.0f, 180.0f, 0.0f));
    EXPECT_LT(camera_->world_to_screen_point({2.0f, 0.0f, 0.0f}).x, 500.0f);
    EXPECT_GT(camera_->world_to_screen_point({-2.0f, 0.0f, 0.0f}).x, 500.0f);
    // Vertical field of view: a point at the top edge of the view maps to the top pixel row.
    const float top = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(camera_->world_to_screen_point({0.0f, top, 0.0f}).y, 2000.0f, 0.5f);
}

TEST_F(CameraTest, LeastHorizontalFieldWidensTheViewOnNarrowScreensOnly) {
    // Looking along +z from 10 m: the view's edges at a half-angle `deg` lie 10 tan(deg) aside.
    auto aside = [](float deg) { return 10.0f * std::tan(deg * 3.14159265f / 180.0f); };
    camera_->game_object().transform().set_position({0.0f, 0.0f, -10.0f});
    camera_->field_of_view = 30.0f;
    camera_->min_horizontal_field_of_view = 50.0f;

    // Portrait (1000 x 2000): 30 degrees high would show about 16 across, so the view widens
    // until the sides stand 25 degrees out, and stay there for the rays back.
    EXPECT_NEAR(camera_->horizontal_field_of_view(), 50.0f, 1e-3f);
    EXPECT_GT(camera_->vertical_field_of_view(), 30.0f);
    EXPECT_NEAR(camera_->world_to_screen_point({aside(25.0f), 0.0f, 0.0f}).x, 1000.0f, 0.5f);
    const Ray edge = camera_->screen_point_to_ray({0.0f, 1000.0f});
    EXPECT_NEAR(edge.point_at(10.0f / edge.direction.z).x, -aside(25.0f), 1e-3f);

    // Landscape (2000 x 1000): 30 degrees high already show more than 50 across.
    ASSERT_TRUE(Input::of(scene_)->set_screen_size(2000, 1000));
    EXPECT_FLOAT_EQ(camera_->vertical_field_of_view(), 30.0f);
    EXPECT_GT(camera_->horizontal_field_of_view(), 50.0f);
    EXPECT_NEAR(camera_->world_to_screen_point({0.0f, aside(15.0f), 0.0f}).y, 1000.0f, 0.5f);

    // Without the option the vertical field stands as authored on any screen.
    ASSERT_TRUE(Input::of(scene_)->set_screen_size(1000, 2000));
    camera_->min_horizontal_field_of_view = 0.0f;
    EXPECT_FLOAT_EQ(camera_->vertical_field_of_view(), 30.0f);
    EXPECT_NEAR(camera_->world_to_screen_point({0.0f, aside(15.0f), 0.0f}).y, 2000.0f, 0.5f);
}

}  // namespace
}  // namespace platform
