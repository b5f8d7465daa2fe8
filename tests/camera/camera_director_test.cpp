// The camera director: each mode's offset and glide, the menu placement, and the eased time
// scale of the end-of-fight slow motion.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../shipped_camera_spots.h"
#include "../table_case.h"
#include "camera_fixture.h"
#include "platform/log/log.h"

namespace dojo::testing {
namespace {

using D = CameraDirector::Mode;
using platform::Vec3;
namespace math = platform::math;

// Each test picks a mode or starts slow motion, puts the camera at a known pose, runs physics
// steps and compares the result with the same interpolation worked out by hand. Entering a mode
// writes the offset fields; the later steps read them and glide the camera towards the target plus
// (side, height, minus distance). SetUp has already spent the director's first frame, so every
// test starts in menu mode. The probe's list of scales grows with each physics step, which lets
// tests look at single steps of the slow motion.
class KameraScriptTest : public CameraTest {
  protected:
    void SetUp() override {
        CameraTest::SetUp();
        frames(1);  // the first frame: menu mode
    }
    // Puts the camera at a known pose away from every aim.
    void place_camera(Vec3 at = {6.0f, 5.0f, -7.0f}) {
        // Setting the rotation as well gives the turn a known starting point, which the glide
        // tests use as the identity.
        view().set_position(at);
        view().set_rotation(platform::identity_rotation());
    }
};

TEST_F(KameraScriptTest, MenuPlacesTheCameraAtOnceThenGlidesBySixPercentPerStep) {
    hero_->transform().set_position({1.0f, 0.0f, 2.0f});
    place_camera();
    director_->enter_menu_mode();
    EXPECT_EQ(director_->current_mode, D::Menu);
    // The opening pose is fixed and does not follow the hero, who stands at (1, 0, 2) here.
    expect_near(view().position(), {0.0f, 3.4f, 29.5f});
    expect_same_rotation(view().rotation(), math::euler(6.7f, -180.0f, 0.0f));

    // The menu distance of -14 is subtracted, so it becomes +14 on z and the aim is (1, 10.5, 16).
    const Vec3 aim = Vec3(1.0f, 0.0f, 2.0f) + Vec3(0.0f, 10.5f, 14.0f);
    Vec3 expected = view().position();
    platform::Quat turned = view().rotation();
    for (int i = 0; i < 3; ++i) {
        // The camera moves first, then turns from where it now stands.
        expected = math::slerp(expected, aim, 0.06f);
        // The point looked at is the hero's position lowered by 0.5, the menu's aim height. Both
        // expected values carry over from one pass to the next, since each step covers a share of
        // the remaining way.
        turned = math::slerp(turned, math::look_rotation(Vec3(1.0f, -0.5f, 2.0f) - expected), 0.2f);
        physics_steps(1);
        expect_near(view().position(), expected);
        expect_same_rotation(view().rotation(), turned);
    }
}

TEST_F(KameraScriptTest, FirstFrameEntersTheMenuWithTheTimeScaleReset) {
    // The fixture's director is past its first frame, so a second one is needed to watch that
    // frame.
    platform::GameObject& other = scene_.create("Second Camera");
    auto& fresh = other.add_component<CameraDirector>();
    fresh.spots = shipped_director_spots();
    fresh.follow_target = hero_;
    // This and the scene's scale of 0.5 below are set wrong on purpose, so that the reset to 1 is
    // visible.
    fresh.target_time_scale = 0.3f;
    scene_.time().set_time_scale(0.5f);
    frames(1);
    EXPECT_EQ(fresh.current_mode, D::Menu);
    EXPECT_FLOAT_EQ(fresh.offset_distance, -14.0f);
    EXPECT_FLOAT_EQ(fresh.offset_height, 10.5f);
    EXPECT_FLOAT_EQ(fresh.offset_side, 0.0f);
    EXPECT_FLOAT_EQ(fresh.aim_height, -0.5f);
    EXPECT_FLOAT_EQ(fresh.target_time_scale, 1.0f);
    EXPECT_FLOAT_EQ(scene_.time().time_scale(), 1.0f);
}

// Every mode operation: the mode and the offset fields it writes (NAN: left as it was).
struct ModeCase : test_tables::Named {
    std::function<void(CameraDirector&)> enter;
    D mode;
    // Compared in this order with offset_distance, offset_height, offset_side and aim_height.
    float mesafe, yukseklik, yon, height_y;
};

class ModeOperations : public KameraScriptTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeOperations, SetTheModeAndTheOffset) {
    const ModeCase& c = GetParam();
    // A marker that no mode writes: a field that still holds 42 afterwards was left alone.
    director_->offset_distance = director_->offset_height = director_->offset_side =
        director_->aim_height = 42.0f;
    c.enter(*director_);
    EXPECT_EQ(director_->current_mode, c.mode);
    auto expect = [](float actual, float wanted) {
        // NAN never equals anything, itself included, so it has to be detected with isnan. For
        // shop, aim_height is NAN and must still read 42.
        EXPECT_FLOAT_EQ(actual, std::isnan(wanted) ? 42.0f : wanted);
    };
    expect(director_->offset_distance, c.mesafe);
    expect(director_->offset_height, c.yukseklik);
    expect(director_->offset_side, c.yon);
    expect(director_->aim_height, c.height_y);
}

INSTANTIATE_TEST_SUITE_P(
    Director, ModeOperations,
    ::testing::Values(ModeCase{"follow", [](CameraDirector& k) { k.enter_follow_mode(); },
                               D::Follow, -14.0f, 10.5f, 0.0f, -0.5f},
                      ModeCase{"protect", [](CameraDirector& k) { k.enter_guard_sword_mode(); },
                               D::GuardSword, -31.0f, 30.0f, 0.0f, -2.0f},
                      ModeCase{"death", [](CameraDirector& k) { k.enter_hero_reached_mode(); },
                               D::HeroReached, -17.0f, 13.0f, 0.0f, 1.0f},
                      ModeCase{"deathProtect",
                               [](CameraDirector& k) { k.enter_sword_reached_mode(); },
                               D::SwordReached, -8.0f, 3.95f, 0.0f, 1.0f},
                      ModeCase{"earn", [](CameraDirector& k) { k.enter_belt_award_mode(); },
                               D::BeltAward, -3.51f, 3.39f, 4.36f, NAN},
                      ModeCase{"shop", [](CameraDirector& k) { k.enter_shop_mode(); }, D::Shop,
                               -7.5f, 1.83f, 0.0f, NAN},
                      ModeCase{"game2d", [](CameraDirector& k) { k.enter_far_low_mode(); },
                               D::FarLow, -15.0f, 3.0f, 0.0f, NAN},
                      ModeCase{"tutorial", [](CameraDirector& k) { k.enter_tutorial_mode(); },
                               D::Tutorial, -2.8f, 1.3f, 13.79f, NAN},
                      ModeCase{"turn", [](CameraDirector& k) { k.enter_hold_mode(); }, D::Hold,
                               0.0f, 3.39f, 0.0f, NAN}),
    ::testing::PrintToStringParamName());

// The glide of one physics step: aim = the target's offset point, factors per mode.
struct GlideCase : test_tables::Named {
    std::function<void(CameraDirector&)> enter;
    bool on_sword;               // the target is the game manager's sword, not `follow_target`
    // A rate times the step length: 6 * 0.02 = 0.12 moves the camera 12 percent of the way.
    float move, turn;            // slerp factors of one 0.02 s step
    float lift;                  // height above the target the camera turns to
    bool fixed_heading = false;  // turns to look along -x instead of at the target
};

class ModeGlide : public KameraScriptTest, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(ModeGlide, MovesAndTurnsByTheModesFactors) {
    const GlideCase& c = GetParam();
    hero_->transform().set_position({1.0f, 0.0f, 2.0f});
    platform::GameObject& sword = scene_.create("Sword");
    // Set apart from the hero, so a mode that follows the wrong one of the two misses the expected
    // pose.
    sword.transform().set_position({-2.0f, 0.5f, 3.0f});
    manager_->guarded_sword = &sword;
    c.enter(*director_);
    // Placed after the mode is entered, so the glide starts from this pose whatever entering does
    // to the camera.
    place_camera();
    const Vec3 target = (c.on_sword ? sword : *hero_).transform().position();
    // In follow mode, with the hero at (1, 0, 2), this gives (1, 10.5, 16): the negative distance
    // puts the camera on the +z side.
    const Vec3 aim = target + Vec3(director_->offset_side, director_->offset_height,
                                   -director_->offset_distance);
    const Vec3 start = view().position();
    physics_steps(1);
    const Vec3 moved = math::slerp(start, aim, c.move);
    expect_near(view().position(), moved);
    // The look direction is taken from the moved position, not from the start, because the camera
    // moves before it turns.
    const platform::Quat look = c.fixed_heading
                                    ? math::euler(0.0f, -90.0f, 0.0f)
                                    : math::look_rotation(target + Vec3(0, c.lift, 0) - moved);
    expect_same_rotation(view().rotation(),
                         math::slerp(platform::identity_rotation(), look, c.turn));
}

// Follow and protect look at a point shifted by their aim height. The two death modes set an aim
// height of 1 but turn to the target itself, so their lift is 0. The shop's turn factor of 1
// reaches the look rotation in a single step.
INSTANTIATE_TEST_SUITE_P(
    Director, ModeGlide,
    ::testing::Values(
        // Real frame time: 6 and 10 times 0.02 s.
        GlideCase{"follow", [](CameraDirector& k) { k.enter_follow_mode(); }, false, 0.12f, 0.2f,
                  -0.5f},
        GlideCase{"death", [](CameraDirector& k) { k.enter_hero_reached_mode(); }, false, 0.06f,
                  0.2f, 0.0f},
        GlideCase{"earn", [](CameraDirector& k) { k.enter_belt_award_mode(); }, false, 0.06f, 0.2f,
                  0.0f},
        GlideCase{"deathProtect", [](CameraDirector& k) { k.enter_sword_reached_mode(); }, true,
                  0.06f, 0.2f, 0.0f},
        GlideCase{"shop", [](CameraDirector& k) { k.enter_shop_mode(); }, false, 0.1f, 1.0f, 0.0f},
        GlideCase{"game2d", [](CameraDirector& k) { k.enter_far_low_mode(); }, false, 0.1f, 0.2f,
                  0.0f},
        GlideCase{"protect", [](CameraDirector& k) { k.enter_guard_sword_mode(); }, true, 0.1f,
                  0.2f, -2.0f},
        // Game frame time: 3 times 0.02 s.
        GlideCase{"tutorial", [](CameraDirector& k) { k.enter_tutorial_mode(); }, false, 0.06f,
                  0.06f, 0.0f, true}),
    ::testing::PrintToStringParamName());

TEST_F(KameraScriptTest, FollowKeepsItsPaceInSlowMotion) {
    director_->enter_follow_mode();
    director_->start_slow_motion();
    // Twenty steps bring the scale to 0.05 + 0.95 * 0.9^20, about 0.17.
    physics_steps(20);  // the game now runs well below full speed
    ASSERT_LT(scene_.time().time_scale(), 0.2f);
    place_camera();
    // Starting slow motion replaced the follow offset with distance -3 and height 1.
    const Vec3 aim = hero_->transform().position() + Vec3(0.0f, 1.0f, 3.0f);
    const Vec3 start = view().position();
    // A real frame of 0.1 s holds a step at this scale; the glide uses the real 0.1 s.
    const std::size_t before = probe_->scales.size();
    // At this scale a 0.1 s frame adds only about 0.017 s of game time, less than one 0.02 s step,
    // so some frames run no step. The loop goes on until the probe records one, putting the camera
    // back each time so that only the last frame counts.
    while (probe_->scales.size() == before) {
        view().set_position(start);
        scene_.step(0.1f);
    }
    ASSERT_EQ(probe_->scales.size(), before + 1);
    // The factor is 6 * 0.1 = 0.6; with scaled time it would be far smaller.
    expect_near(view().position(), math::slerp(start, aim, 0.6f));
}

TEST_F(KameraScriptTest, ProtectModeWaitsForTheSword) {
    director_->enter_guard_sword_mode();
    place_camera();
    manager_->guarded_sword = nullptr;
    log_->clear();
    physics_steps(5);
    // With zero tolerance: while no sword is set the camera may not move at all, and the wait must
    // not log errors.
    expect_near(view().position(), {6.0f, 5.0f, -7.0f}, 0.0f);
    expect_same_rotation(view().rotation(), platform::identity_rotation(), 0.0f);
    EXPECT_EQ(log_->count(platform::LogLevel::Error), 0);

    platform::GameObject& sword = scene_.create("Sword");
    // The sword arrives without the mode being entered again, so the director has to look it up on
    // each step.
    manager_->guarded_sword = &sword;
    physics_steps(1);
    EXPECT_GT(math::distance(view().position(), {6.0f, 5.0f, -7.0f}), 0.1f);
}

TEST_F(KameraScriptTest, TutorialTurnsToLookAlongMinusXWhateverTheTarget) {
    director_->enter_tutorial_mode();
    place_camera();
    for (int i = 0; i < 300; ++i) {
        // The hero keeps swinging and walking, so a heading that depended on him could not settle.
        hero_->transform().set_position({std::sin(i * 0.1f) * 5.0f, 0.0f, i * 0.05f});
        physics_steps(1);
    }
    // Each step leaves 94 percent of the remaining turn, and 0.94^300 is below 1e-8, well within
    // the tolerance.
    expect_near(view().forward(), {-1.0f, 0.0f, 0.0f}, 1e-3f);
}

TEST_F(KameraScriptTest, TurnModeHoldsTheCameraAndAsksForATarget) {
    director_->follow_target = nullptr;
    log_->clear();
    place_camera();
    director_->enter_hold_mode();
    // The missing target is reported on entering the mode, once, and is not fatal: the steps below
    // still run.
    EXPECT_EQ(log_->count(platform::LogLevel::Error, "camera target"), 1);
    physics_steps(3);
    expect_near(view().position(), {6.0f, 5.0f, -7.0f}, 0.0f);

    director_->follow_target = hero_;
    log_->clear();
    director_->enter_hold_mode();
    EXPECT_EQ(log_->count(platform::LogLevel::Error), 0);
}

TEST_F(KameraScriptTest, FrontCharacterPutsThePointAheadOfTheHeroIntoTheOffset) {
    hero_->transform().set_position({1.0f, 0.5f, 2.0f});
    hero_->transform().set_euler_angles({0.0f, 90.0f, 0.0f});  // facing +x
    director_->enter_front_of_hero_mode();
    // Two metres ahead of the hero, who faces +x: 1 + 2 = 3, with height and z unchanged.
    expect_near(director_->front_point, {3.0f, 0.5f, 2.0f});
    EXPECT_EQ(director_->current_mode, D::FrontOfHero);
    // The point's x, y and z go into distance, height and side in that order, as world coordinates
    // and not as an offset from the hero.
    EXPECT_FLOAT_EQ(director_->offset_distance, 3.0f);
    EXPECT_FLOAT_EQ(director_->offset_height, 0.5f);
    EXPECT_FLOAT_EQ(director_->offset_side, 2.0f);
}

TEST_F(KameraScriptTest, SetEndSlowsTheGameByATenthOfTheGapEachStep) {
    director_->enter_hero_reached_mode();
    director_->start_slow_motion();
    EXPECT_EQ(director_->current_mode, D::HeroReached) << "the mode is unchanged";
    // Slow motion overwrites the -17 and 13 that the mode had just set, bringing the camera
    // closer.
    EXPECT_FLOAT_EQ(director_->offset_distance, -3.0f);
    EXPECT_FLOAT_EQ(director_->offset_height, 1.0f);
    EXPECT_FLOAT_EQ(director_->target_time_scale, 0.05f);

    // Earlier steps have already added entries, so the first new one is at the present size.
    const std::size_t first = probe_->scales.size();
    physics_steps(3);
    // Each step takes off a tenth of the gap to 0.05: 1 - 0.095 = 0.905, then 0.905 - 0.0855 =
    // 0.8195, then 0.8195 - 0.07695 = 0.74255.
    EXPECT_NEAR(probe_->scales[first], 0.905f, 1e-6f);
    EXPECT_NEAR(probe_->scales[first + 1], 0.8195f, 1e-6f);
    EXPECT_NEAR(probe_->scales[first + 2], 0.74255f, 1e-5f);

    physics_steps(400);
    EXPECT_NEAR(director_->time_scale, 0.05f, 1e-4f);
    EXPECT_GT(director_->time_scale, 0.05f) << "the ease never lands on the target";
    EXPECT_FLOAT_EQ(scene_.time().time_scale(), director_->time_scale);
}

TEST_F(KameraScriptTest, SetTimeEndsTheSlowMotion) {
    director_->start_slow_motion();
    physics_steps(10);
    ASSERT_LT(scene_.time().time_scale(), 0.5f);
    director_->end_slow_motion();
    // Checked before any further step, because the end takes effect at once and is not eased.
    EXPECT_FLOAT_EQ(scene_.time().time_scale(), 1.0f);
    EXPECT_FLOAT_EQ(director_->time_scale, 1.0f);
    // The target has to be reset along with the scale, or the next steps would ease back towards
    // 0.05; the five steps below confirm that they do not.
    EXPECT_FLOAT_EQ(director_->target_time_scale, 1.0f);
    physics_steps(5);
    EXPECT_FLOAT_EQ(scene_.time().time_scale(), 1.0f);
}

// Targets outside [0, 1] ease towards the nearest end of that range.
struct EaseCase : test_tables::Named {
    // The limit is the target clamped to [0, 1], the value the scale should really approach.
    float start, target, limit;
};

class TimeScaleLimits : public KameraScriptTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(TimeScaleLimits, EaseTowardsTheClampedTarget) {
    const EaseCase& c = GetParam();
    director_->time_scale = c.start;
    director_->target_time_scale = c.target;
    const std::size_t first = probe_->scales.size();
    physics_steps(40);
    // The clamp comes before the ease. From 0.5 with a target of 3 the first step gives 0.5 + 0.5
    // * 0.1 = 0.55; easing towards the raw target would give 0.75, which is in range and would
    // pass the bounds below.
    EXPECT_NEAR(probe_->scales[first], c.start + (c.limit - c.start) * 0.1f, 1e-6f);
    for (std::size_t i = first; i < probe_->scales.size(); ++i) {
        ASSERT_GE(probe_->scales[i], 0.0f);
        ASSERT_LE(probe_->scales[i], 1.0f);
    }
    // After 40 steps 0.9^40, about 1.5 percent of the gap, remains, which the 0.02 tolerance
    // covers even for the full gap of 1.
    EXPECT_NEAR(director_->time_scale, c.limit, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Director, TimeScaleLimits,
                         ::testing::Values(EaseCase{"AboveOne", 0.5f, 3.0f, 1.0f},
                                           EaseCase{"BelowZero", 1.0f, -2.0f, 0.0f}),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace dojo::testing
