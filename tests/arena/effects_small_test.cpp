// The small effect behaviours: the scrolling texture, the turntable, and the three self-destruct
// timers.

#include <gtest/gtest.h>

#include "../table_case.h"
#include "arena/destroy_after.h"
#include "arena/destroy_after_cycle.h"
#include "arena/destroy_when_empty.h"
#include "arena/rotator.h"
#include "arena/scroll_texture.h"
#include "effects_fixture.h"
#include "platform/anim/animation_curve.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace dojo::testing {
namespace {

using platform::GameObject;
using platform::Vec3;

// Quarter-second frames: exact in binary, so timers land on known frames.
constexpr float kQuarter = 0.25f;

// Each test attaches one behaviour to a new object, sets its fields before the first frame, steps
// the scene in quarter-second frames and checks the object or whether it still exists. Destruction
// is observed through platform::Ref, which turns false when its object goes. The self-destruct
// timers begin on the first frame, so that frame does not count towards the wait: a 1.5 s lifetime
// ends on the seventh frame, not the sixth.
TEST_F(EffectsTest, ScrollUVMovesItsOwnTextureUpAtItsSpeed) {
    auto shared = platform::make_material("water", {1, 1, 1, 1});
    GameObject& water = scene_.create("Water");
    auto& renderer =
        water.add_component<platform::MeshRenderer>(platform::MeshShape::Plane, shared);
    GameObject& other = scene_.create("OtherWater");
    other.add_component<platform::MeshRenderer>(platform::MeshShape::Plane, shared);
    // The speed is in texture units per second: 8 frames * 0.25 s * 0.5 gives an offset of 1.0,
    // which is kept as it is and not wrapped back to 0.
    water.add_component<ScrollTexture>().speed = 0.5f;

    frames(8, kQuarter);
    EXPECT_EQ(renderer.material().texture_offset, platform::Vec2(0.0f, 1.0f));
    EXPECT_EQ(shared->texture_offset, platform::Vec2(0.0f)) << "the shared material stays";
}

TEST_F(EffectsTest, RotatorAddsTheCurveToTheYawAndDropsTheTilt) {
    GameObject& table = scene_.create("Turntable");
    // Starts with a tilt on x and z, so that dropping it can be seen.
    table.transform().set_euler_angles({20.0f, 30.0f, 10.0f});
    Rotator& rotator = table.add_component<Rotator>();
    // This curve returns its own argument. The value read is added whole on each frame, without
    // scaling by the frame's length, so the yaw depends on the number of frames too.
    rotator.curve = platform::AnimationCurve::linear(0.0f, 0.0f, 10.0f, 10.0f);
    rotator.speed = 2.0f;

    // time 0.25 reads the curve at 0.5, time 0.5 at 1.0: the yaw grows by both.
    frames(1, kQuarter);
    EXPECT_NEAR(table.transform().euler_angles().y, 30.5f, 1e-3f);
    EXPECT_NEAR(table.transform().euler_angles().x, 0.0f, 1e-3f);
    EXPECT_NEAR(table.transform().euler_angles().z, 0.0f, 1e-3f);
    frames(1, kQuarter);
    EXPECT_NEAR(table.transform().euler_angles().y, 31.5f, 1e-3f);
}

TEST_F(EffectsTest, RotatorWrapsPastAFullTurn) {
    GameObject& table = scene_.create("Turntable");
    table.transform().set_euler_angles({0.0f, 350.0f, 0.0f});
    // A single key makes the curve a constant 20, so the time read does not matter: 350 + 20 =
    // 370, which reads as 10.
    table.add_component<Rotator>().curve = platform::AnimationCurve({{0.0f, 20.0f, 0.0f, 0.0f}});
    frames(1, kQuarter);
    EXPECT_NEAR(table.transform().euler_angles().y, 10.0f, 1e-3f);
}

TEST_F(EffectsTest, DestroyerRemovesItsObjectAfterItsLifetime) {
    GameObject& spark = scene_.create("Spark");
    spark.add_component<DestroyAfter>().seconds = 1.5f;
    // A plain reference could not be tested once the object is gone.
    platform::Ref<GameObject> ref(spark);
    frames(6, kQuarter);  // the first frame starts the timer, 1.25 s have passed since
    EXPECT_TRUE(ref);
    frames(1, kQuarter);
    EXPECT_FALSE(ref);
}

struct ParticleCase : test_tables::Named {
    bool loop;
    bool stop_at_1s;
    // Also the expected scene time at the end of the frame that removes the object.
    float gone_after;  // seconds; < 0: never
};

class ParticlesAutoDestroyTest : public EffectsTest,
                                 public ::testing::WithParamInterface<ParticleCase> {};

TEST_P(ParticlesAutoDestroyTest, GoesOnceItsParticlesAreOver) {
    const ParticleCase c = GetParam();
    GameObject& smoke = scene_.create("Smoke");
    platform::ParticleSystem& ps = smoke.add_component<platform::ParticleSystem>();
    ps.duration = 1.0f;
    ps.start_lifetime = 0.5f;
    ps.loop = c.loop;
    ps.play();
    smoke.add_component<DestroyWhenEmpty>();
    platform::Ref<GameObject> ref(smoke);
    double gone = -1.0;
    // At most 20 frames, or 5 s; an object that outlives them leaves gone at -1, which is what the
    // looping case expects.
    for (int i = 0; i < 20 && gone < 0.0; ++i) {
        // Comparing with == works only because quarter seconds add up exactly in binary.
        if (c.stop_at_1s && scene_.time().time() == 1.0) ps.stop();
        frames(1, kQuarter);
        if (!ref) gone = scene_.time().time();
    }
    if (c.gone_after < 0.0f)
        EXPECT_LT(gone, 0.0);
    else
        EXPECT_DOUBLE_EQ(gone, c.gone_after);
}

// Emission ends at 1 s, by the end of the cycle or by stop(), and the last particle lives 0.5 s
// more, which gives 1.5 s in both cases.
INSTANTIATE_TEST_SUITE_P(Cases, ParticlesAutoDestroyTest,
                         ::testing::Values(ParticleCase{"OneCycle", false, false, 1.5f},
                                           ParticleCase{"Looping", true, false, -1.0f},
                                           ParticleCase{"LoopingStopped", true, true, 1.5f}),
                         ::testing::PrintToStringParamName());

TEST_F(EffectsTest, ParticleSystemAutoDestroyWaitsOneCycleAndTheLastLife) {
    GameObject& burst = scene_.create("Burst");
    platform::ParticleSystem& ps = burst.add_component<platform::ParticleSystem>();
    ps.duration = 2.0f;
    ps.start_lifetime = 1.0f;
    burst.add_component<DestroyAfterCycle>();
    GameObject& plain = scene_.create("NoParticles");
    plain.add_component<DestroyAfterCycle>();
    GameObject& idle = scene_.create("IdleParticles");
    idle.add_component<DestroyWhenEmpty>();
    platform::Ref<GameObject> burst_ref(burst), plain_ref(plain), idle_ref(idle);

    // The wait is duration plus lifetime, 2 + 1 = 3 s, so it is over on the thirteenth frame.
    frames(12, kQuarter);  // the timer started on the first frame, 2.75 s ago
    EXPECT_TRUE(burst_ref);
    frames(1, kQuarter);
    EXPECT_FALSE(burst_ref);
    // Without a particle system neither timer touches its object.
    frames(20, kQuarter);
    // By now 33 frames, or 8.25 s, have passed, far beyond the wait of the object that had
    // particles.
    EXPECT_TRUE(plain_ref);
    EXPECT_TRUE(idle_ref);
}

}  // namespace
}  // namespace dojo::testing
