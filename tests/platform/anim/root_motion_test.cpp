/*
 * Checks how an animator in a locomotion state moves its body: the velocity parameter picks a
 * speed between standing, walk and run, the direction parameter turns the heading away from the
 * facing, and the animator's speed scales the result. The tests run a whole character for a number
 * of frames and compare its world position and reported velocity; the last two call the speed and
 * heading functions directly.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "../math/math_expect.h"
#include "anim_fixture.h"
#include "platform/anim/root_motion.h"
#include "platform/math/math.h"

namespace platform::testing {
namespace {

using math::testing_support::vec_near;

struct MotionCase {
    const char* label;
    float yaw_degrees;    // the character's facing
    float pitch_degrees;  // a tilted body still moves along the ground
    float velocity;
    // In half turns, positive to the right: 0.5 is 90 degrees and 1 is straight back.
    float direction;
    float animator_speed;
    Vec3 expected_velocity;  // metres per second
};

// Failures show the case by its label.
inline void PrintTo(const MotionCase& c, std::ostream* os) {
    *os << c.label;
}

class RootMotionTest : public AnimTest, public ::testing::WithParamInterface<MotionCase> {};

// walk_speed 2 m/s, run_speed 6 m/s; one second of 0.02 s frames in the locomotion state.
TEST_P(RootMotionTest, MovesAtTheSetSpeedInTheSetHeading) {
    const MotionCase& c = GetParam();
    Animator& a = character();
    GameObject& body = a.game_object();
    // Starting away from the origin shows that motion is added to the position; y must stay at
    // 0.5.
    body.transform().set_position({1.0f, 0.5f, -2.0f});
    body.transform().set_euler_angles({c.pitch_degrees, c.yaw_degrees, 0.0f});
    a.set_apply_root_motion(true);
    a.set_walk_speed(2.0f);
    a.set_run_speed(6.0f);
    a.set_speed(c.animator_speed);
    a.set_float("velocity", c.velocity);
    a.set_float("direction", c.direction);
    a.play("Run");
    // 50 frames of 0.02 s make one second, so the distance moved equals the velocity and one
    // expected vector serves both checks.
    frames(50);
    ASSERT_TRUE(a.current_state().is_name("Run"));
    EXPECT_TRUE(vec_near(body.transform().position(), Vec3(1.0f, 0.5f, -2.0f) + c.expected_velocity,
                         1e-3f));
    EXPECT_TRUE(vec_near(a.root_motion_velocity(), c.expected_velocity, 1e-3f));
}

// FacingPlusXTurnedLeftMovesPlusZ: yaw 90 less a quarter turn gives heading 0, which is +z.
// TiltedBodyStaysOnTheGround expects the full 6 m/s, not 6 × cos 30° = 5.2, so the flattened
// forward must be brought back to unit length.
INSTANTIATE_TEST_SUITE_P(
    Locomotion, RootMotionTest,
    ::testing::Values(MotionCase{"RunForward", 0, 0, 1.0f, 0.0f, 1, {0, 0, 6}},
                      MotionCase{"HalfTurnRightMovesPlusX", 0, 0, 1.0f, 0.5f, 1, {6, 0, 0}},
                      MotionCase{"HalfTurnLeftMovesMinusX", 0, 0, 1.0f, -0.5f, 1, {-6, 0, 0}},
                      MotionCase{"FullTurnMovesBack", 0, 0, 1.0f, 1.0f, 1, {0, 0, -6}},
                      MotionCase{
                          "FacingPlusXTurnedLeftMovesPlusZ", 90, 0, 1.0f, -0.5f, 1, {0, 0, 6}},
                      MotionCase{"WalkAtTenthVelocity", 0, 0, 0.1f, 0.0f, 1, {0, 0, 2}},
                      MotionCase{"SlowWalkScalesDown", 0, 0, 0.05f, 0.0f, 1, {0, 0, 1}},
                      MotionCase{"BlendBetweenWalkAndRun", 0, 0, 0.55f, 0.0f, 1, {0, 0, 4}},
                      MotionCase{"VelocityClampedToOne", 0, 0, 3.0f, 0.0f, 1, {0, 0, 6}},
                      MotionCase{"TiltedBodyStaysOnTheGround", 0, 30, 1.0f, 0.0f, 1, {0, 0, 6}},
                      MotionCase{"AnimatorSpeedScalesMotion", 0, 0, 1.0f, 0.0f, 2, {0, 0, 12}}),
    [](const ::testing::TestParamInfo<MotionCase>& info) { return std::string(info.param.label); });

TEST_F(AnimTest, RootMotionOnlyInLocomotionStatesAndWhenOn) {
    Animator& a = character();
    GameObject& body = a.game_object();
    a.set_walk_speed(2.0f);
    a.set_run_speed(6.0f);
    a.set_float("velocity", 1.0f);
    a.play("Run");
    frames(10);
    EXPECT_TRUE(vec_near(body.transform().position(), vec3::zero)) << "root motion is off";
    EXPECT_TRUE(vec_near(a.root_motion_velocity(), {0.0f, 0.0f, 6.0f}, 1e-3f))
        << "the motion is still told, for whoever moves the body";

    a.set_apply_root_motion(true);
    a.play("Attack1");
    // 0.2 s, well inside the 1 s attack, so the state cannot have changed before the checks.
    frames(10);
    EXPECT_TRUE(vec_near(body.transform().position(), vec3::zero)) << "not a locomotion state";
    EXPECT_TRUE(vec_near(a.root_motion_velocity(), vec3::zero));

    // From Default the velocity parameter itself leads into Run, which then moves the body.
    a.play("Default");
    frames(1);  // the frame that enters Run already moves
    ASSERT_TRUE(a.current_state().is_name("Run"));
    // With the entering frame this makes 25 frames: 0.5 s at 6 m/s is 3 m.
    frames(24);
    EXPECT_TRUE(vec_near(body.transform().position(), {0.0f, 0.0f, 3.0f}, 1e-3f));
}

// The parent's turn makes the child face +x, but its scale of 2 must not stretch the step: one
// second gives 6 m in the world, where a step added to the local position would give 12.
TEST_F(AnimTest, RootMotionMovesTheWorldPositionOfAChild) {
    GameObject& parent = scene_.create("rig");
    parent.transform().set_euler_angles({0.0f, 90.0f, 0.0f});  // faces +x
    parent.transform().set_local_scale(Vec3(2.0f));
    GameObject& child = scene_.create("hero", &parent);
    Animator& a = child.add_component<Animator>(controller_);
    a.set_apply_root_motion(true);
    a.set_run_speed(6.0f);
    a.set_float("velocity", 1.0f);
    a.play("Run");
    frames(50);
    EXPECT_TRUE(vec_near(child.transform().position(), {6.0f, 0.0f, 0.0f}, 1e-3f));
}

// Up to 0.1 the speed rises in proportion to walk speed; from there to 1 it blends to run speed.
// For 0.325: (0.325 - 0.1) / 0.9 = 0.25, and 2 + 0.25 × 4 = 3.
TEST(LocomotionSpeed, RisesToWalkThenBlendsToRun) {
    EXPECT_FLOAT_EQ(locomotion_speed(0.0f, 2.0f, 6.0f), 0.0f);
    EXPECT_FLOAT_EQ(locomotion_speed(-1.0f, 2.0f, 6.0f), 0.0f);
    EXPECT_FLOAT_EQ(locomotion_speed(0.1f, 2.0f, 6.0f), 2.0f);
    EXPECT_FLOAT_EQ(locomotion_speed(1.0f, 2.0f, 6.0f), 6.0f);
    EXPECT_FLOAT_EQ(locomotion_speed(0.325f, 2.0f, 6.0f), 3.0f);
}

// Straight up leaves nothing on the ground plane to normalise, so the result is zero instead of a
// division by zero. The slanted vector keeps (0, 0, 0.5), which becomes a unit forward.
TEST(LocomotionHeading, VerticalForwardHasNoHeading) {
    EXPECT_TRUE(vec_near(locomotion_heading(vec3::up, 0.3f), vec3::zero));
    EXPECT_TRUE(vec_near(locomotion_heading({0.0f, 0.5f, 0.5f}, 0.0f), vec3::forward));
}

}  // namespace
}  // namespace platform::testing
