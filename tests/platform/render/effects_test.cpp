// The engine's effect components on a bare scene: flashes fade out on game time, sparks never
// draw from the game's generator and die out, the shake leaves the camera object alone and
// holds still with reduced motion, and blade trails keep only a moving blade's recent path.

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/math/random.h"
#include "platform/render/blade_trail.h"
#include "platform/render/camera.h"
#include "platform/render/camera_shake.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/spark_bursts.h"
#include "platform/render/surface_glow.h"

namespace platform {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(SurfaceGlow, AFlashLightsEveryPartAtOnceFadesAndClearsToTheSteadyGlow) {
    Scene scene;
    GameObject& figure = scene.create("Figure");
    auto& body = figure.add_component<MeshRenderer>();
    auto& arm = scene.create("Arm", &figure).add_component<MeshRenderer>();
    auto& glow = figure.add_component<SurfaceGlow>();
    scene.step(kFrame);
    const Color steady{0.2f, 0.0f, 0.0f, 1.0f};
    glow.set_steady(steady);
    glow.flash({1.0f, 1.0f, 1.0f, 1.0f}, 0.2f);
    EXPECT_FLOAT_EQ(arm.glow.g, 1.0f) << "shown from the flash's own frame";
    float last = 1.0f;
    for (int i = 0; i < 6; ++i) {  // 0.1 s: fading
        scene.step(kFrame);
        EXPECT_LT(body.glow.g, last);
        last = body.glow.g;
    }
    EXPECT_GT(last, 0.0f);
    for (int i = 0; i < 7; ++i) scene.step(kFrame);  // past 0.2 s
    EXPECT_FALSE(glow.flashing());
    EXPECT_EQ(body.glow, steady);
    EXPECT_EQ(arm.glow, steady);
    EXPECT_FALSE(glow.enabled()) << "asleep between flashes";
}

// The glow keeps its list of renderers between frames: parts that come, go or are copied with it
// must still be the ones it lights.
TEST(SurfaceGlow, LightsThePartsTheFigureHasNowAfterPartsComeGoOrTheFigureIsCopied) {
    Scene scene;
    GameObject& figure = scene.create("Figure");
    figure.add_component<MeshRenderer>();
    auto& glow = figure.add_component<SurfaceGlow>();
    scene.step(kFrame);
    const Color white{1.0f, 1.0f, 1.0f, 1.0f}, red{1.0f, 0.0f, 0.0f, 1.0f};
    glow.flash(white, 1.0f);
    scene.step(kFrame);

    // A part added while it flashes lights up from the next frame; one taken off is let go.
    GameObject& sword = scene.create("Sword", &figure);
    auto& blade = sword.add_component<MeshRenderer>();
    GameObject& hidden = scene.create("Hidden", &sword);
    hidden.set_active(false);
    auto& sheath = hidden.add_component<MeshRenderer>();
    scene.step(kFrame);
    EXPECT_GT(blade.glow.g, 0.5f);
    EXPECT_GT(sheath.glow.g, 0.5f) << "inactive parts glow too";
    scene.destroy(blade);
    scene.step(kFrame);
    glow.set_steady(red);
    EXPECT_EQ(sword.get_component<MeshRenderer>(), nullptr);
    EXPECT_GT(sheath.glow.r, 0.5f);

    // A copy lights its own parts, and the original's are left as they were.
    glow.flash(white, 0.05f);
    for (int i = 0; i < 6; ++i) scene.step(kFrame);
    ASSERT_FALSE(glow.flashing());
    GameObject& copy = scene.spawn(figure);
    auto& copy_glow = *copy.get_component<SurfaceGlow>();
    copy_glow.set_steady(white);
    for (MeshRenderer* r : copy.get_components_in_children<MeshRenderer>(true))
        EXPECT_EQ(r->glow, white);
    for (MeshRenderer* r : figure.get_components_in_children<MeshRenderer>(true))
        EXPECT_EQ(r->glow, red);
    EXPECT_EQ(copy.get_components_in_children<MeshRenderer>(true).size(), 2u);
}

TEST(SparkBursts, SparksLeaveTheGamesGeneratorAloneFlyOutAndDieOut) {
    Scene scene;
    auto& bursts = scene.create("Sparks").add_component<SparkBursts>();
    scene.step(kFrame);
    Random::global().seed(42u);
    const Vec3 at{1.0f, 2.0f, 3.0f};
    bursts.burst(at, 20, {1.0f, 0.6f, 0.2f, 1.0f}, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(Random::global().next(), Random(42u).next()) << "the game's draws are untouched";
    ASSERT_EQ(bursts.sparks().size(), 20u);
    for (const Spark& s : bursts.sparks()) EXPECT_EQ(s.position, at);
    scene.step(kFrame);
    float mean_x = 0.0f;
    for (const Spark& s : bursts.sparks()) mean_x += s.velocity.x / 20.0f;
    EXPECT_GT(mean_x, 0.0f) << "leaning the way the blow went";
    for (int i = 0; i < 30; ++i) scene.step(kFrame);
    EXPECT_TRUE(bursts.sparks().empty());
}

TEST(CameraShake, AKickShakesTheDrawnViewNotTheCameraAndReducedMotionStopsIt) {
    Scene scene;
    GameObject& eye = scene.create("Eye");
    eye.transform().set_position({0.0f, 2.0f, -5.0f});
    auto& camera = eye.add_component<Camera>();
    auto& shake = eye.add_component<CameraShake>();
    scene.step(kFrame);
    const Mat4 pose = eye.transform().local_to_world();
    shake.kick(0.8f);
    int shaken = 0;
    for (int i = 0; i < 12; ++i) {
        scene.step(kFrame);
        shaken += CameraShake::shaken_view(camera) != camera.view_matrix() ? 1 : 0;
        EXPECT_EQ(eye.transform().local_to_world(), pose);
    }
    EXPECT_GE(shaken, 10);
    for (int i = 0; i < 30; ++i) scene.step(kFrame);
    EXPECT_EQ(shake.trauma(), 0.0f) << "a brief shake";
    EXPECT_EQ(CameraShake::shaken_view(camera), camera.view_matrix());

    shake.reduce_motion = true;
    shake.kick(1.0f);
    scene.step(kFrame);
    EXPECT_EQ(shake.offset(), Vec3(0.0f));
    EXPECT_EQ(CameraShake::shaken_view(camera), camera.view_matrix());
}

TEST(BladeTrail, KeepsTheMovingBladesRecentPathOnly) {
    BladeTrail trail;
    trail.lifetime = 0.28f;
    for (int i = 0; i < 10; ++i) {
        const float x = 0.1f * static_cast<float>(i);
        trail.add_sample({x, 1.0f, 0.0f}, {x, 0.0f, 0.0f}, i * 0.05);
    }
    // Samples older than the lifetime have gone; the oldest kept is the most faded.
    ASSERT_EQ(trail.samples().size(), 6u);
    EXPECT_NEAR(trail.samples().front().tip.x, 0.4f, 1e-5f);
    const double now = 0.45;
    EXPECT_GT(trail.age_share(trail.samples().front(), now),
              trail.age_share(trail.samples().back(), now));
    // A blade at rest adds nothing, so its streak ages away.
    trail.add_sample({0.9f, 1.0f, 0.0f}, {0.9f, 0.0f, 0.0f}, 0.5);
    EXPECT_EQ(trail.samples().size(), 5u);
    trail.expire(0.8);
    EXPECT_TRUE(trail.samples().empty());
}

}  // namespace
}  // namespace platform
