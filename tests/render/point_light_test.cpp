// Point lights drawn offscreen: a switched-on light brightens and tints what is near it, nothing
// beyond its range, and with more lights than one draw takes the ones nearest the camera shine.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/math/math.h"
#include "platform/render/camera.h"
#include "platform/render/point_light.h"
#include "render_fixture.h"

namespace dojo::testing {
namespace {

using platform::Vec3;

class PointLightRender : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        // A grey floor seen from above and behind, with the sun's light on it.
        platform::GameObject& eye = scene_.create("Main Camera");
        eye.set_tag("MainCamera");
        eye.transform().set_position({0.0f, 4.0f, -6.0f});
        eye.transform().set_rotation(platform::math::look_rotation(Vec3(0.0f, -4.0f, 6.0f)));
        camera_ = &eye.add_component<platform::Camera>();
        platform::GameObject& floor = scene_.create("Floor");
        floor.transform().set_position({0.0f, -0.1f, 0.0f});
        floor
            .add_component<platform::MeshRenderer>(
                platform::MeshShape::Box, platform::make_material("floor", {0.5f, 0.5f, 0.5f, 1}))
            .size = {30.0f, 0.2f, 30.0f};
    }

    platform::PointLight& add_light(Vec3 at, platform::Color color) {
        platform::GameObject& o = scene_.create("Light");
        o.transform().set_position(at);
        auto& light = o.add_component<platform::PointLight>(color);
        light.range = 3.0f;
        return light;
    }
    // The drawn colour of the floor point `at`.
    platform::Vec4 floor_at(const Picture& p, Vec3 at) const {
        const Vec3 s = camera_->world_to_screen_point(at);
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        EXPECT_TRUE(x >= 0 && x < p.width && y >= 0 && y < p.height) << "off the picture";
        return p.at(std::clamp(x, 0, p.width - 1), std::clamp(y, 0, p.height - 1));
    }

    platform::Camera* camera_ = nullptr;
};

TEST_F(PointLightRender, ALightBrightensAndTintsTheFloorNearItOnlyWhileItIsOn) {
    platform::PointLight& light = add_light({0.0f, 0.5f, 0.0f}, {1.0f, 0.2f, 0.1f, 1.0f});
    light.set_enabled(false);
    const Picture off = shoot();
    light.set_enabled(true);
    const Picture on = shoot();

    const platform::Vec4 under_off = floor_at(off, {0, 0, 0}), under_on = floor_at(on, {0, 0, 0});
    EXPECT_GT(under_on.r - under_off.r, 0.25f) << "the floor under the light is lit";
    EXPECT_GT(under_on.r - under_off.r, 3.0f * (under_on.b - under_off.b)) << "in its colour";
    // Halfway to its range it has faded, beyond its range it adds nothing.
    const float near_gain = under_on.r - under_off.r;
    const float half_gain = floor_at(on, {1.5f, 0, 0}).r - floor_at(off, {1.5f, 0, 0}).r;
    EXPECT_GT(half_gain, 0.02f);
    EXPECT_LT(half_gain, near_gain * 0.6f);
    for (Vec3 far : {Vec3(0, 0, 4.0f), Vec3(0.5f, 0, -3.3f)})
        EXPECT_FALSE(differs(floor_at(on, far), floor_at(off, far), 0.01f));
}

TEST_F(PointLightRender, WithMoreLightsThanOneDrawTakesTheNearestShine) {
    // Ten lights far behind the camera come first; the one in view is the nearest.
    for (int i = 0; i < 10; ++i) add_light({i * 1.0f, 1.0f, -40.0f}, {0, 0, 1, 1});
    platform::PointLight& light = add_light({0.0f, 0.5f, 0.0f}, {1, 1, 1, 1});
    light.set_enabled(false);
    const Picture off = shoot();
    light.set_enabled(true);
    const Picture on = shoot();
    EXPECT_GT(floor_at(on, {0, 0, 0}).g - floor_at(off, {0, 0, 0}).g, 0.25f);
}

}  // namespace
}  // namespace dojo::testing
