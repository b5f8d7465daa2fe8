#include "platform/render/screen_bounds.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace platform {
namespace {

// A camera 10 m back looking along +z at a 1000 x 1000 screen with a 90 degree view: at the
// origin's depth one metre is 50 pixels, the screen's middle at (500, 500).
class ScreenBoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene_.add_module<Input>(scene_);
        ASSERT_TRUE(Input::of(scene_)->set_screen_size(1000, 1000));
        GameObject& eye = scene_.create("Camera");
        eye.transform().set_position({0.0f, 0.0f, -10.0f});
        camera_ = &eye.add_component<Camera>();
        camera_->field_of_view = 90.0f;
    }
    // A 2 m cube at `at`, under `parent` if one is given.
    GameObject& cube(Vec3 at, GameObject* parent = nullptr) {
        GameObject& o = scene_.create("Cube", parent);
        o.transform().set_position(at);
        o.add_component<MeshRenderer>().size = Vec3(2.0f, 2.0f, 0.0f);
        return o;
    }
    static constexpr Vec2 kScreen{1000.0f, 1000.0f};
    Scene scene_;
    Camera* camera_ = nullptr;
};

TEST_F(ScreenBoundsTest, ShapesShowWhereTheyAreDrawnWholePartlyOrNotAtAll) {
    const ScreenBounds middle = screen_bounds(*camera_, cube({0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(middle.entirely_within(kScreen));
    EXPECT_NEAR(middle.rect.min.x, 450.0f, 0.1f);
    EXPECT_NEAR(middle.rect.max.y, 550.0f, 0.1f);
    EXPECT_NEAR(middle.area(), 100.0f * 100.0f, 1.0f);

    // Straddling the right edge: some of it shows.
    const ScreenBounds edge = screen_bounds(*camera_, cube({10.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(edge.partly_within(kScreen));
    EXPECT_FALSE(edge.entirely_within(kScreen));
    // Beside the view, and behind the camera: none of it.
    EXPECT_FALSE(screen_bounds(*camera_, cube({12.0f, 0.0f, 0.0f})).partly_within(kScreen));
    const ScreenBounds behind = screen_bounds(*camera_, cube({0.0f, 0.0f, -20.0f}));
    EXPECT_FALSE(behind.any_in_front);
    EXPECT_FALSE(behind.partly_within(kScreen));
    // Nothing drawn: nothing shows.
    EXPECT_FALSE(screen_bounds(*camera_, scene_.create("Empty")).partly_within(kScreen));
}

TEST_F(ScreenBoundsTest, AFigureSpansItsDrawnPartsAndSharesAreaWithAnother) {
    GameObject& body = cube({0.0f, 0.0f, 0.0f});
    GameObject& arm = cube({2.0f, 0.0f, 0.0f}, &body);
    GameObject& hidden = cube({-4.0f, 0.0f, 0.0f}, &body);
    hidden.set_active(false);
    const ScreenBounds whole = screen_bounds(*camera_, body);
    EXPECT_NEAR(whole.rect.min.x, 450.0f, 0.1f) << "an inactive part is not drawn";
    EXPECT_NEAR(whole.rect.max.x, 650.0f, 0.1f) << "the arm's shape counts";
    EXPECT_NEAR(screen_bounds(*camera_, body, false).rect.max.x, 550.0f, 0.1f);
    arm.get_component<MeshRenderer>()->set_enabled(false);
    EXPECT_NEAR(screen_bounds(*camera_, body).rect.max.x, 550.0f, 0.1f) << "a switched-off shape";

    // Another 2 m cube 1 m aside shares half its width; merged, the two span both.
    ScreenBounds first = screen_bounds(*camera_, body, false);
    const ScreenBounds second = screen_bounds(*camera_, cube({1.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(first.overlap_area(second), 50.0f * 100.0f, 1.0f);
    EXPECT_FLOAT_EQ(first.overlap_area(screen_bounds(*camera_, cube({5.0f, 0.0f, 0.0f}))), 0.0f);
    first.merge(second);
    EXPECT_NEAR(first.rect.max.x, 600.0f, 0.1f);
    EXPECT_TRUE(first.entirely_within(kScreen));
}

}  // namespace
}  // namespace platform
