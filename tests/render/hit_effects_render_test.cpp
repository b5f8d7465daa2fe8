// The hit effects as drawn through the real scene: a tap fight's kill shows the flashing body
// and its sparks, the sword's trail is drawn where it swept, the shake moves the drawn view, and
// rage burns the screen's edges only while it lasts.

#include <gtest/gtest.h>

#include <string>

#include "app/autoplayer.h"
#include "game/hud.h"
#include "platform/render/blade_trail.h"
#include "platform/render/camera.h"
#include "platform/render/camera_shake.h"
#include "platform/render/spark_bursts.h"
#include "platform/render/surface_glow.h"
#include "progress/progress_store.h"
#include "render_fixture.h"

namespace dojo::testing {
namespace {

using platform::Rect;
using platform::Vec3;

// Metres the blade's tip travelled along the trail's samples.
float swept(const platform::BladeTrail& trail) {
    // Adds the gaps between neighbouring tips, so the result is the length of the path, not the
    // distance from first to last: tips at 0, 1 and back at 0 give 2. With no sample or just one
    // the loop does not run and the result is 0.
    float sum = 0.0f;
    const auto& s = trail.samples();
    for (std::size_t i = 1; i < s.size(); ++i) sum += glm::distance(s[i].tip, s[i - 1].tip);
    return sum;
}

class HitEffectsRender : public RenderTest {
  protected:
    // The component is looked up on the camera and dereferenced unchecked, so build() must have
    // run first; start_tap_fight() sees to that.
    platform::SparkBursts& sparks() {
        return *game_.camera->get_component<platform::SparkBursts>();
    }
    platform::CameraShake& shake() { return *game_.camera->get_component<platform::CameraShake>(); }
    const platform::Camera& camera() { return *platform::Camera::main(scene_); }

    void start_tap_fight() {
        build();
        frames(2);
        press("StartButton");
    }
    // The screen square of `half` pixels about a world point.
    Rect around(Vec3 world, float half) {
        // The depth in s.z is dropped, so the point must lie in front of the camera. A half of 40
        // gives an 80 by 80 square, 6400 pixels at most, since Picture::each() clips it to the
        // frame.
        const Vec3 s = camera().world_to_screen_point(world);
        return {{s.x - half, s.y - half}, {s.x + half, s.y + half}};
    }
    app::Autoplayer player_{scene_, 0};
};

TEST_F(HitEffectsRender, AKillShowsTheFlashingBodyAndItsSparks) {
    start_tap_fight();
    ASSERT_TRUE(
        autoplay_until(*this, player_, 30.0f, [] { return ProgressStore::fight_kills > 0; }));
    platform::GameObject* body = nullptr;
    for (platform::GameObject* o : scene_.roots())
        if (auto* g = o->get_component<platform::SurfaceGlow>(); g && g->flashing()) body = o;
    ASSERT_NE(body, nullptr);
    shake().reduce_motion = true;  // the pictures compared must be taken from one view
    const Picture kill = shoot();
    const Rect figure = around(body->transform().position() + Vec3(0.0f, 0.9f, 0.0f), 40.0f);

    const std::vector<platform::Spark> burst = sparks().sparks();
    // shoot() draws without stepping the scene, so the emptied sparks are the only change between
    // these two pictures.
    sparks().clear();
    const Picture no_sparks = shoot();
    EXPECT_GT(changed_pixels(kill, no_sparks, figure), 15) << "the sparks are drawn";

    // The picture without sparks now serves as the one with the flash. Blacking the glow on the
    // renderers themselves is enough because no frame is stepped before the next shot.
    for (auto* r : body->get_components_in_children<platform::MeshRenderer>(true))
        r->glow = platform::Color(0.0f, 0.0f, 0.0f, 1.0f);
    const Picture unlit = shoot();
    EXPECT_GT(changed_pixels(no_sparks, unlit, figure), 150) << "the body flashes";
}

TEST_F(HitEffectsRender, TheTrailIsDrawnWhereTheBladeSwept) {
    start_tap_fight();
    platform::BladeTrail& trail = *game_.hero.sword_trail;
    ASSERT_TRUE(autoplay_until(*this, player_, 30.0f, [&] { return swept(trail) > 1.5f; }));
    shake().reduce_motion = true;
    const Picture with = shoot();
    // A path longer than 1.5 needs at least two samples, so the middle index is valid: 12 samples
    // give index 6.
    const Vec3 middle = trail.samples()[trail.samples().size() / 2].tip;
    trail.set_enabled(false);
    const Picture without = shoot();
    trail.set_enabled(true);
    EXPECT_GT(changed_pixels(with, without, around(middle, 40.0f)), 100);
}

TEST_F(HitEffectsRender, TheShakeMovesTheDrawnViewOnly) {
    start_tap_fight();
    frames(30);
    scene_.time().set_time_scale(0.0f);  // the camera holds still between the pictures
    // A copy, so the check after the kick compares with the old pose and not with the live
    // transform.
    const platform::Mat4 pose = camera().game_object().transform().local_to_world();
    const Picture still = shoot();
    shake().kick(1.0f);
    const Picture shaken = shoot();
    EXPECT_GT(changed_pixels(still, shaken, still.whole()), 500);
    EXPECT_EQ(camera().game_object().transform().local_to_world(), pose);
    // No frame is stepped after the kick, so it has not faded by itself: this setting alone must
    // bring the view back.
    shake().reduce_motion = true;
    const Picture reduced = shoot();
    EXPECT_EQ(changed_pixels(still, reduced, still.whole()), 0);
}

TEST_F(HitEffectsRender, RageBurnsTheScreensEdgesOnlyWhileItLasts) {
    store_->set_float("VORR3", 20.0f);  // a full gauge
    start_tap_fight();
    frames(60);
    shake().reduce_motion = true;
    platform::GameObject& overlay = *game_.screens.rage_overlay;
    EXPECT_FALSE(overlay.active_in_hierarchy()) << "no tint before rage";
    Hud::instance->press_rage_button();
    frames(60);  // the button's flash is over
    ASSERT_TRUE(GameManager::instance->rage_mode_on);
    const Picture rage = shoot();
    // Hiding the overlay by hand leaves rage on, so the hero's glow is in both pictures and only
    // the tint differs. It is shown again so that the check after stop_rage_looks() can see it go.
    overlay.set_active(false);
    const Picture untinted = shoot();
    overlay.set_active(true);
    // The corner holds 1600 pixels, of which over three quarters must change. The middle spans x
    // 144 to 216 and y 288 to 352, 4608 pixels of which none may.
    const Rect corner{{0.0f, 0.0f}, {40.0f, 40.0f}};
    const Rect middle{{kWidth * 0.4f, kHeight * 0.45f}, {kWidth * 0.6f, kHeight * 0.55f}};
    EXPECT_GT(changed_pixels(untinted, rage, corner), 1200) << "the corner burns";
    EXPECT_EQ(changed_pixels(untinted, rage, middle), 0) << "the middle stays clear";
    // Red minus blue does not react to plain brightening: if the untinted pixel has 0.5 and 0.4, a
    // difference of 0.1, the tinted one must exceed 0.3.
    const platform::Vec4 c = rage.at(5, 5), plain = untinted.at(5, 5);
    EXPECT_GT(c.r - c.b, plain.r - plain.b + 0.2f) << "in the rage colour";
    EXPECT_GT(game_.hero.root->get_component<platform::SurfaceGlow>()->steady().r, 0.1f)
        << "the hero glows";
    GameManager::instance->stop_rage_looks();
    EXPECT_FALSE(overlay.active_in_hierarchy()) << "the tint goes with rage";
    EXPECT_EQ(game_.hero.root->get_component<platform::SurfaceGlow>()->steady().r, 0.0f);
}

}  // namespace
}  // namespace dojo::testing
