// The camera director: each mode's offset and glide, the menu placement, and the eased time
// scale of the end-of-fight slow motion.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../table_case.h"
#include "camera_fixture.h"
#include "platform/log/log.h"

namespace dojo::testing {
namespace {

using D = KameraScript::Direction;
using platform::Vec3;
namespace math = platform::math;

// Drives the camera director through its mode calls and physics steps, and checks three things:
// the offset fields a mode writes, the glide those fields lead to, and the time scale it eases. A
// mode call writes mesafe, yukseklik, yon and heightY; each physics step then moves the camera
// part of the way to the point they give and turns it. Tests work out the same step with the math
// functions and compare. Time scales are read from the probe, which logs one value per step, so
// tests note its size before stepping and index from there.
class KameraScriptTest : public CameraTest {
  protected:
    void SetUp() override {
        CameraTest::SetUp();
        frames(1);  // the first frame: menu mode
    }
    // Puts the camera at a known pose away from every aim.
    void place_camera(Vec3 at = {6.0f, 5.0f, -7.0f}) {
        view().set_position(at);
        view().set_rotation(platform::identity_rotation());
    }
};

TEST_F(KameraScriptTest, MenuPlacesTheCameraAtOnceThenGlidesBySixPercentPerStep) {
    hero_->transform().set_position({1.0f, 0.0f, 2.0f});
    place_camera();
    // Called after place_camera() so that the jump shows: the pose below depends neither on where
    // the camera was nor on the hero's position.
    director_->SetMenu();
    EXPECT_EQ(director_->myDirection, D::menu);
    ExpectNear(view().position(), {0.0f, 3.4f, 29.5f});
    ExpectSameRotation(view().rotation(), math::euler(6.7f, -180.0f, 0.0f));

    // The menu offset, with mesafe negated: -14 puts the aim 14 units along +z from the hero. The
    // aim is (1, 10.5, 16).
    const Vec3 aim = Vec3(1.0f, 0.0f, 2.0f) + Vec3(0.0f, 10.5f, 14.0f);
    Vec3 expected = view().position();
    platform::Quat turned = view().rotation();
    // `expected` and `turned` carry over from step to step, so the loop also checks that each step
    // starts from the pose the last one left.
    for (int i = 0; i < 3; ++i) {
        // The camera moves first, then turns from where it now stands.
        expected = math::slerp(expected, aim, 0.06f);
        turned = math::slerp(turned, math::look_rotation(Vec3(1.0f, -0.5f, 2.0f) - expected), 0.2f);
        physics_steps(1);
        ExpectNear(view().position(), expected);
        ExpectSameRotation(view().rotation(), turned);
    }
}

TEST_F(KameraScriptTest, FirstFrameEntersTheMenuWithTheTimeScaleReset) {
    platform::GameObject& other = scene_.create("Second Camera");
    auto& fresh = other.add_component<KameraScript>();
    fresh.araba = hero_;
    // This value and the 0.5 below are stale on purpose. The component's first frame comes with
    // frames(1), after both are set, and has to overwrite them with 1.
    fresh.targetTimeScale = 0.3f;
    scene_.time().set_time_scale(0.5f);
    frames(1);
    EXPECT_EQ(fresh.myDirection, D::menu);
    EXPECT_FLOAT_EQ(fresh.mesafe, -14.0f);
    EXPECT_FLOAT_EQ(fresh.yukseklik, 10.5f);
    EXPECT_FLOAT_EQ(fresh.yon, 0.0f);
    EXPECT_FLOAT_EQ(fresh.heightY, -0.5f);
    EXPECT_FLOAT_EQ(fresh.targetTimeScale, 1.0f);
    EXPECT_FLOAT_EQ(scene_.time().time_scale(), 1.0f);
}

// Every mode operation: the mode and the offset fields it writes (NAN: left as it was).
struct ModeCase : test_tables::Named {
    std::function<void(KameraScript&)> enter;
    D mode;
    float mesafe, yukseklik, yon, heightY;
};

class ModeOperations : public KameraScriptTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeOperations, SetTheModeAndTheOffset) {
    const ModeCase& c = GetParam();
    // 42 stands in no row of the table, so a field that still holds it was not written. Without it
    // the follow row would prove nothing: the menu mode from SetUp already leaves -14, 10.5, 0 and
    // -0.5.
    director_->mesafe = director_->yukseklik = director_->yon = director_->heightY = 42.0f;
    c.enter(*director_);
    EXPECT_EQ(director_->myDirection, c.mode);
    // NAN is unequal to everything, itself included, so it has to be caught with isnan before the
    // comparison.
    auto expect = [](float actual, float wanted) {
        EXPECT_FLOAT_EQ(actual, std::isnan(wanted) ? 42.0f : wanted);
    };
    expect(director_->mesafe, c.mesafe);
    expect(director_->yukseklik, c.yukseklik);
    expect(director_->yon, c.yon);
    expect(director_->heightY, c.heightY);
}

INSTANTIATE_TEST_SUITE_P(
    Director, ModeOperations,
    ::testing::Values(
        ModeCase{"follow", [](KameraScript& k) { k.followCamera(); }, D::follow, -14.0f, 10.5f,
                 0.0f, -0.5f},
        ModeCase{"protect", [](KameraScript& k) { k.ProtectToSwordCamera(); }, D::ProtectToSword,
                 -31.0f, 30.0f, 0.0f, -2.0f},
        ModeCase{"death", [](KameraScript& k) { k.DeathCamera(); }, D::Death, -17.0f, 13.0f, 0.0f,
                 1.0f},
        ModeCase{"deathProtect", [](KameraScript& k) { k.DeathProtectCamera(); }, D::DeathProtect,
                 -8.0f, 3.95f, 0.0f, 1.0f},
        ModeCase{"earn", [](KameraScript& k) { k.EarnCamera(); }, D::Earn, -3.51f, 3.39f, 4.36f,
                 NAN},
        ModeCase{"shop", [](KameraScript& k) { k.ShopCamera(); }, D::Shop, -7.5f, 1.83f, 0.0f, NAN},
        ModeCase{"game2d", [](KameraScript& k) { k.Game2dCamera(); }, D::Game2d, -15.0f, 3.0f, 0.0f,
                 NAN},
        ModeCase{"tutorial", [](KameraScript& k) { k.tutorialCamera(); }, D::Tutorial, -2.8f, 1.3f,
                 13.79f, NAN},
        ModeCase{"turn", [](KameraScript& k) { k.turncamera(); }, D::turn, 0.0f, 3.39f, 0.0f, NAN}),
    ::testing::PrintToStringParamName());

// The glide of one physics step: aim = the target's offset point, factors per mode.
struct GlideCase : test_tables::Named {
    std::function<void(KameraScript&)> enter;
    bool on_sword;               // the target is the game manager's sword, not `araba`
    float move, turn;            // slerp factors of one 0.02 s step
    // Not always the heightY the mode writes: death sets heightY to 1, yet the camera turns to the
    // target's own height.
    float lift;                  // height above the target the camera turns to
    bool fixed_heading = false;  // turns to look along -x instead of at the target
};

class ModeGlide : public KameraScriptTest, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(ModeGlide, MovesAndTurnsByTheModesFactors) {
    const GlideCase& c = GetParam();
    hero_->transform().set_position({1.0f, 0.0f, 2.0f});
    // The sword stands well apart from the hero, so a mode that follows the wrong one of the two
    // misses the expected pose.
    platform::GameObject& sword = scene_.create("Sword");
    sword.transform().set_position({-2.0f, 0.5f, 3.0f});
    manager_->Sword = &sword;
    c.enter(*director_);
    // Comes after the mode call, so that the glide starts from this pose whatever the call did to
    // the camera.
    place_camera();
    const Vec3 target = (c.on_sword ? sword : *hero_).transform().position();
    // Built from the fields the mode has just written; their values are checked by ModeOperations,
    // so only the glide is tested here. For follow it gives (1, 0, 2) + (0, 10.5, 14) = (1, 10.5,
    // 16), for protect (-2, 0.5, 3) + (0, 30, 31) = (-2, 30.5, 34).
    const Vec3 aim = target + Vec3(director_->yon, director_->yukseklik, -director_->mesafe);
    const Vec3 start = view().position();
    physics_steps(1);
    const Vec3 moved = math::slerp(start, aim, c.move);
    ExpectNear(view().position(), moved);
    // The look direction starts at `moved`, not at `start`, because the director moves the camera
    // before turning it.
    const platform::Quat look = c.fixed_heading
                                    ? math::euler(0.0f, -90.0f, 0.0f)
                                    : math::look_rotation(target + Vec3(0, c.lift, 0) - moved);
    ExpectSameRotation(view().rotation(), math::slerp(platform::identity_rotation(), look, c.turn));
}

// A turn factor of 1, as for shop, means the camera faces its target within a single step.
INSTANTIATE_TEST_SUITE_P(
    Director, ModeGlide,
    ::testing::Values(
        // Real frame time: 6 and 10 times 0.02 s.
        GlideCase{"follow", [](KameraScript& k) { k.followCamera(); }, false, 0.12f, 0.2f, -0.5f},
        GlideCase{"death", [](KameraScript& k) { k.DeathCamera(); }, false, 0.06f, 0.2f, 0.0f},
        GlideCase{"earn", [](KameraScript& k) { k.EarnCamera(); }, false, 0.06f, 0.2f, 0.0f},
        GlideCase{"deathProtect", [](KameraScript& k) { k.DeathProtectCamera(); }, true, 0.06f,
                  0.2f, 0.0f},
        GlideCase{"shop", [](KameraScript& k) { k.ShopCamera(); }, false, 0.1f, 1.0f, 0.0f},
        GlideCase{"game2d", [](KameraScript& k) { k.Game2dCamera(); }, false, 0.1f, 0.2f, 0.0f},
        GlideCase{"protect", [](KameraScript& k) { k.ProtectToSwordCamera(); }, true, 0.1f, 0.2f,
                  -2.0f},
        // Game frame time: 3 times 0.02 s.
        GlideCase{"tutorial", [](KameraScript& k) { k.tutorialCamera(); }, false, 0.06f, 0.06f,
                  0.0f, true}),
    ::testing::PrintToStringParamName());

TEST_F(KameraScriptTest, FollowKeepsItsPaceInSlowMotion) {
    director_->followCamera();
    // Must follow followCamera(), which would write its own -14 and 10.5 over the closer offset of
    // SetEnd. The aim below uses that offset, mesafe -3 and yukseklik 1.
    director_->SetEnd();
    // After 20 steps the scale is 0.05 + 0.95 * 0.9^20, about 0.17.
    physics_steps(20);  // the game now runs well below full speed
    ASSERT_LT(scene_.time().time_scale(), 0.2f);
    place_camera();
    const Vec3 aim = hero_->transform().position() + Vec3(0.0f, 1.0f, 3.0f);
    const Vec3 start = view().position();
    // A real frame of 0.1 s holds a step at this scale; the glide uses the real 0.1 s.
    const std::size_t before = probe_->scales.size();
    // At this scale 0.1 s of real time is less than one 0.02 s step of game time, so a frame may
    // hold no step. The loop goes on until one does, and puts the camera back each time so that
    // only that frame's glide counts.
    while (probe_->scales.size() == before) {
        view().set_position(start);
        scene_.step(0.1f);
    }
    ASSERT_EQ(probe_->scales.size(), before + 1);
    // 0.6 is 6 times the real 0.1 s, just as 0.12 is 6 times 0.02 s at full speed.
    ExpectNear(view().position(), math::slerp(start, aim, 0.6f));
}

TEST_F(KameraScriptTest, ProtectModeWaitsForTheSword) {
    director_->ProtectToSwordCamera();
    place_camera();
    manager_->Sword = nullptr;
    log_->clear();
    physics_steps(5);
    // A tolerance of 0: with no sword the camera must not move at all, and waiting is not an
    // error.
    ExpectNear(view().position(), {6.0f, 5.0f, -7.0f}, 0.0f);
    ExpectSameRotation(view().rotation(), platform::identity_rotation(), 0.0f);
    EXPECT_EQ(log_->count(platform::LogLevel::Error), 0);

    platform::GameObject& sword = scene_.create("Sword");
    manager_->Sword = &sword;
    physics_steps(1);
    EXPECT_GT(math::distance(view().position(), {6.0f, 5.0f, -7.0f}), 0.1f);
}

TEST_F(KameraScriptTest, TutorialTurnsToLookAlongMinusXWhateverTheTarget) {
    director_->tutorialCamera();
    place_camera();
    // The hero weaves and drifts away meanwhile. Each step leaves 94% of the angle still to turn,
    // so after 300 steps practically nothing of the first 90 degrees is left.
    for (int i = 0; i < 300; ++i) {
        hero_->transform().set_position({std::sin(i * 0.1f) * 5.0f, 0.0f, i * 0.05f});
        physics_steps(1);
    }
    ExpectNear(view().forward(), {-1.0f, 0.0f, 0.0f}, 1e-3f);
}

TEST_F(KameraScriptTest, TurnModeHoldsTheCameraAndAsksForATarget) {
    director_->araba = nullptr;
    log_->clear();
    place_camera();
    director_->turncamera();
    // The error comes from the mode call itself, before any step has run.
    EXPECT_EQ(log_->count(platform::LogLevel::Error, "camera target"), 1);
    physics_steps(3);
    ExpectNear(view().position(), {6.0f, 5.0f, -7.0f}, 0.0f);

    director_->araba = hero_;
    log_->clear();
    director_->turncamera();
    EXPECT_EQ(log_->count(platform::LogLevel::Error), 0);
}

TEST_F(KameraScriptTest, FrontCharacterPutsThePointAheadOfTheHeroIntoTheOffset) {
    hero_->transform().set_position({1.0f, 0.5f, 2.0f});
    hero_->transform().set_euler_angles({0.0f, 90.0f, 0.0f});  // facing +x
    director_->FrontCharacter();
    // Two units ahead of the hero: (1, 0.5, 2) + 2 * (1, 0, 0). The fields then take the point's
    // world coordinates, x into mesafe, y into yukseklik and z into yon.
    ExpectNear(director_->frontcharacter, {3.0f, 0.5f, 2.0f});
    EXPECT_EQ(director_->myDirection, D::FrontCharacter);
    EXPECT_FLOAT_EQ(director_->mesafe, 3.0f);
    EXPECT_FLOAT_EQ(director_->yukseklik, 0.5f);
    EXPECT_FLOAT_EQ(director_->yon, 2.0f);
}

TEST_F(KameraScriptTest, SetEndSlowsTheGameByATenthOfTheGapEachStep) {
    director_->DeathCamera();
    director_->SetEnd();
    EXPECT_EQ(director_->myDirection, D::Death) << "the mode is unchanged";
    EXPECT_FLOAT_EQ(director_->mesafe, -3.0f);
    EXPECT_FLOAT_EQ(director_->yukseklik, 1.0f);
    EXPECT_FLOAT_EQ(director_->targetTimeScale, 0.05f);

    const std::size_t first = probe_->scales.size();
    physics_steps(3);
    // Each step covers a tenth of the gap to 0.05: 1 - 0.095 = 0.905, then 0.905 - 0.0855 =
    // 0.8195, then 0.8195 - 0.07695 = 0.74255.
    EXPECT_NEAR(probe_->scales[first], 0.905f, 1e-6f);
    EXPECT_NEAR(probe_->scales[first + 1], 0.8195f, 1e-6f);
    EXPECT_NEAR(probe_->scales[first + 2], 0.74255f, 1e-5f);

    physics_steps(400);
    EXPECT_NEAR(director_->timeScale, 0.05f, 1e-4f);
    EXPECT_GT(director_->timeScale, 0.05f) << "the ease never lands on the target";
    EXPECT_FLOAT_EQ(scene_.time().time_scale(), director_->timeScale);
}

TEST_F(KameraScriptTest, SetTimeEndsTheSlowMotion) {
    director_->SetEnd();
    physics_steps(10);
    ASSERT_LT(scene_.time().time_scale(), 0.5f);
    director_->SetTime();
    EXPECT_FLOAT_EQ(scene_.time().time_scale(), 1.0f);
    EXPECT_FLOAT_EQ(director_->timeScale, 1.0f);
    EXPECT_FLOAT_EQ(director_->targetTimeScale, 1.0f);
    // SetTime has to reset the target as well as the current scale. With the target still at 0.05,
    // the next step would bring the game back down to 0.905.
    physics_steps(5);
    EXPECT_FLOAT_EQ(scene_.time().time_scale(), 1.0f);
}

// Targets outside [0, 1] ease towards the nearest end of that range.
struct EaseCase : test_tables::Named {
    // `limit` is the target after clamping to [0, 1], which is where the ease should end.
    float start, target, limit;
};

class TimeScaleLimits : public KameraScriptTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(TimeScaleLimits, EaseTowardsTheClampedTarget) {
    const EaseCase& c = GetParam();
    director_->timeScale = c.start;
    director_->targetTimeScale = c.target;
    const std::size_t first = probe_->scales.size();
    // Near a scale of 0 a frame holds only a fraction of a step, so this takes many more than 40
    // frames. It ends because the scale approaches 0 without reaching it.
    physics_steps(40);
    // The first step tells a clamped target from a raw one: 0.5 goes to 0.55, where a raw target
    // of 3 would give 0.75, and 1 goes to 0.9, where -2 would give 0.7.
    EXPECT_NEAR(probe_->scales[first], c.start + (c.limit - c.start) * 0.1f, 1e-6f);
    for (std::size_t i = first; i < probe_->scales.size(); ++i) {
        ASSERT_GE(probe_->scales[i], 0.0f);
        ASSERT_LE(probe_->scales[i], 1.0f);
    }
    // 0.9^40 is about 0.015, so even the full gap of 1 has shrunk to less than 0.02.
    EXPECT_NEAR(director_->timeScale, c.limit, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Director, TimeScaleLimits,
                         ::testing::Values(EaseCase{"AboveOne", 0.5f, 3.0f, 1.0f},
                                           EaseCase{"BelowZero", 1.0f, -2.0f, 0.0f}),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace dojo::testing
