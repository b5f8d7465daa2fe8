// Euler angles, look rotation and the other rotation builders, read left-handed.

#include <gtest/gtest.h>

#include <cmath>

#include "../../table_case.h"
#include "math_expect.h"
#include "platform/math/math.h"
#include "platform/math/random.h"

namespace platform::math {
namespace {

using testing_support::same_rotation;
using testing_support::vec_near;

struct EulerCase : test_tables::Named {
    Vec3 degrees;
    Vec3 input;
    Vec3 expected;
};

// Each composite row tells one order of application apart from the others.
class MathEulerDirection : public ::testing::TestWithParam<EulerCase> {};

TEST_P(MathEulerDirection, RotatesVectorAsExpected) {
    const EulerCase& c = GetParam();
    EXPECT_TRUE(vec_near(rotate(euler(c.degrees), c.input), c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MathEulerDirection,
    ::testing::Values(
        // Yaw: forward turns to (sin a, 0, cos a).
        EulerCase{"YawRight", {0, 90, 0}, vec3::forward, {1, 0, 0}},
        EulerCase{"YawLeft", {0, -90, 0}, vec3::forward, {-1, 0, 0}},
        EulerCase{"YawThirty", {0, 30, 0}, vec3::forward, {0.5f, 0, std::sqrt(3.0f) / 2}},
        EulerCase{"YawHalfTurn", {0, 180, 0}, vec3::forward, {0, 0, -1}},
        // Positive pitch tips forward down; positive roll lifts right to up.
        EulerCase{"PitchTipsForwardDown", {90, 0, 0}, vec3::forward, {0, -1, 0}},
        EulerCase{"RollLiftsRightUp", {0, 0, 90}, vec3::right, {0, 1, 0}},
        // z before y: right → up by roll, and yaw leaves up alone.
        EulerCase{"RollBeforeYaw", {0, 90, 90}, vec3::right, {0, 1, 0}},
        // x before y: forward → down by pitch, and yaw leaves down alone.
        EulerCase{"PitchBeforeYaw", {90, 90, 0}, vec3::forward, {0, -1, 0}},
        // z before x: right → up by roll, then pitch turns up to forward.
        EulerCase{"RollBeforePitch", {90, 0, 90}, vec3::right, {0, 0, 1}}),
    ::testing::PrintToStringParamName());

TEST(MathEuler, MinusNinetyYawFacesLeftAndReadsBackAs270) {
    const Quat q = euler(0, -90, 0);
    EXPECT_TRUE(vec_near(rotate(q, vec3::forward), vec3::left));
    EXPECT_TRUE(vec_near(euler_angles(q), {0, 270, 0}));
}

TEST(MathEuler, IdentityReadsBackAsExactZeros) {
    const Vec3 a = euler_angles(identity_rotation());
    EXPECT_EQ(a.x, 0.0f);
    EXPECT_EQ(a.y, 0.0f);
    EXPECT_EQ(a.z, 0.0f);
    // Float noise just below a full turn must not read as 359.9999.
    const Vec3 b = euler_angles(euler(0, 360, 0));
    EXPECT_EQ(b.y, 0.0f);
}

struct ReadBackCase : test_tables::Named {
    Vec3 in;
    Vec3 expected;
};

// Away from the gimbal the reading is unique once each angle is put in [0, 360) and the pitch
// in [-90, 90].
class MathEulerReadBack : public ::testing::TestWithParam<ReadBackCase> {};

TEST_P(MathEulerReadBack, GivesCanonicalAngles) {
    EXPECT_TRUE(vec_near(euler_angles(euler(GetParam().in)), GetParam().expected, 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MathEulerReadBack,
    ::testing::Values(ReadBackCase{"InRange", {30, 45, 60}, {30, 45, 60}},
                      ReadBackCase{"NegativeAngles", {-30, 200, -10}, {330, 200, 350}},
                      ReadBackCase{"PastAFullTurn", {0, 720 + 15, 0}, {0, 15, 0}},
                      ReadBackCase{"MixedTurns", {10, -400, 370}, {10, 320, 10}},
                      // Pitch past 90 reads as the same pose flipped.
                      ReadBackCase{"PitchPastNinety", {120, 0, 0}, {60, 180, 180}}),
    ::testing::PrintToStringParamName());

// Round trips compare rotations: near the gimbal several angle sets name the same pose.
struct RoundTripCase : test_tables::Named {
    Vec3 angles;
};

class MathEulerRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(MathEulerRoundTrip, ReadingBuildsTheSameRotation) {
    const Vec3 in = GetParam().angles;
    const Quat q = euler(in);
    const Vec3 a = euler_angles(q);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(a[i], 0.0f);
        EXPECT_LT(a[i], 360.0f);
    }
    EXPECT_TRUE(same_rotation(euler(a), q, 0.01f))
        << "angles in " << in.x << ", " << in.y << ", " << in.z;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MathEulerRoundTrip,
    ::testing::Values(RoundTripCase{"Zero", {0, 0, 0}}, RoundTripCase{"Small", {10, 20, 30}},
                      RoundTripCase{"Negative", {-45, 135, -170}},
                      RoundTripCase{"PitchUp", {90, 0, 0}},
                      RoundTripCase{"PitchUpTurned", {90, 30, 40}},
                      RoundTripCase{"PitchDown", {-90, 75, -20}},
                      RoundTripCase{"PitchThreeQuarters", {270, 10, 10}},
                      RoundTripCase{"JustShortOfTheGimbal", {89.99f, 12, 34}},
                      RoundTripCase{"AtTheGimbal", {89.9999f, 250, 5}},
                      RoundTripCase{"JustShortOfTheGimbalDown", {-89.999f, 33, 66}},
                      RoundTripCase{"HalfTurns", {180, 180, 180}},
                      RoundTripCase{"NearlyAFullTurn", {359.999f, 0.001f, 0}}),
    ::testing::PrintToStringParamName());

TEST(MathEuler, GimbalPoseReportsNoRoll) {
    const Vec3 a = euler_angles(euler(90, 30, 40));
    EXPECT_NEAR(a.x, 90.0f, 1e-3f);
    EXPECT_EQ(a.z, 0.0f);
    // With the pitch straight down, roll z and yaw y turn about the same axis; yaw then is
    // y - z.
    EXPECT_NEAR(a.y, 350.0f, 1e-2f);
}

TEST(MathEuler, RandomRotationsRoundTrip) {
    Random random(1234);
    for (int i = 0; i < 2000; ++i) {
        const Quat q = random.rotation();
        ASSERT_TRUE(same_rotation(euler(euler_angles(q)), q, 0.01f)) << "draw " << i;
    }
}

TEST(MathAngleAxis, TurnsAboutTheGivenAxis) {
    EXPECT_TRUE(vec_near(rotate(angle_axis(90, vec3::up), vec3::forward), vec3::right));
    // The axis length does not matter.
    EXPECT_TRUE(same_rotation(angle_axis(90, {0, 5, 0}), euler(0, 90, 0)));
    EXPECT_TRUE(same_rotation(angle_axis(-30, vec3::right), euler(-30, 0, 0)));
    EXPECT_TRUE(same_rotation(angle_axis(45, vec3::zero), identity_rotation()));
    // rotate() agrees with glm's q * v.
    const Quat q = euler(12, 34, 56);
    EXPECT_TRUE(vec_near(rotate(q, {1, 2, 3}), q * Vec3(1, 2, 3)));
}

TEST(MathLookRotation, FacesForwardWithUpKeptUp) {
    EXPECT_TRUE(same_rotation(look_rotation(vec3::right), euler(0, 90, 0)));
    EXPECT_TRUE(same_rotation(look_rotation({0, 0, -3}), euler(0, 180, 0)));
    EXPECT_TRUE(same_rotation(look_rotation(vec3::forward), identity_rotation()));

    // Looking down at 45 degrees: a pitch of +45 and the right axis stays level.
    const Quat down = look_rotation({0, -1, 1});
    EXPECT_TRUE(same_rotation(down, euler(45, 0, 0)));
    EXPECT_NEAR(rotate(down, vec3::right).y, 0.0f, 1e-6f);
}

TEST(MathLookRotation, UsesTheGivenUp) {
    const Quat q = look_rotation(vec3::forward, vec3::right);
    EXPECT_TRUE(vec_near(rotate(q, vec3::forward), vec3::forward));
    EXPECT_TRUE(vec_near(rotate(q, vec3::up), vec3::right));
    // An up that is not at right angles is made so, staying in the plane of forward and up.
    const Quat tilted = look_rotation(vec3::right, {1, 1, 0});
    EXPECT_TRUE(vec_near(rotate(tilted, vec3::up), vec3::up));
}

TEST(MathLookRotation, ZeroForwardIsIdentityAndParallelUpIsSane) {
    EXPECT_TRUE(same_rotation(look_rotation(vec3::zero), identity_rotation()));
    for (const Vec3 f : {vec3::up, vec3::down, Vec3{0, 7, 0}}) {
        const Quat q = look_rotation(f);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(vec_near(rotate(q, vec3::forward), normalized(f)));
    }
}

TEST(MathFromTo, TurnsOneDirectionOntoTheOther) {
    EXPECT_TRUE(
        vec_near(rotate(from_to_rotation({0, 0, 2}, {3, 0, 0}), vec3::forward), vec3::right));
    const Vec3 a = normalized({1, 2, 3}), b = normalized({-2, 0.5f, 1});
    EXPECT_TRUE(vec_near(rotate(from_to_rotation(a, b), a), b));
    // The shortest turn: its angle is the angle between the directions.
    EXPECT_NEAR(quat_angle(identity_rotation(), from_to_rotation(a, b)), angle(a, b), 1e-3f);
    // Opposite level directions turn about up, so the pose stays level.
    const Quat half = from_to_rotation(vec3::forward, vec3::back);
    EXPECT_TRUE(vec_near(rotate(half, vec3::forward), vec3::back));
    EXPECT_TRUE(vec_near(rotate(half, vec3::up), vec3::up));
    EXPECT_TRUE(same_rotation(from_to_rotation(vec3::zero, vec3::up), identity_rotation()));
}

TEST(MathQuatAngle, MeasuresTheTurnBetweenRotations) {
    EXPECT_NEAR(quat_angle(euler(0, 0, 0), euler(0, 90, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(quat_angle(euler(0, 10, 0), euler(0, 350, 0)), 20.0f, 1e-4f);
    EXPECT_NEAR(quat_angle(euler(0, 0, 0), euler(0, 180, 0)), 180.0f, 1e-4f);
    // q and -q are the same rotation.
    const Quat q = euler(20, 30, 40);
    EXPECT_NEAR(quat_angle(q, -q), 0.0f, 1e-4f);
    // Small angles stay accurate.
    EXPECT_NEAR(quat_angle(q, q * angle_axis(0.01f, vec3::up)), 0.01f, 1e-4f);
}

TEST(MathQuatSlerp, ClampsAndGoesTheShortWay) {
    const Quat a = euler(0, 0, 0), b = euler(0, 90, 0);
    EXPECT_TRUE(same_rotation(slerp(a, b, 0.5f), euler(0, 45, 0)));
    EXPECT_TRUE(same_rotation(slerp(a, b, -1.0f), a));
    EXPECT_TRUE(same_rotation(slerp(a, b, 2.0f), b));
    EXPECT_TRUE(same_rotation(slerp_unclamped(a, euler(0, 30, 0), 2.0f), euler(0, 60, 0)));
    EXPECT_TRUE(same_rotation(slerp_unclamped(a, euler(0, 30, 0), -1.0f), euler(0, -30, 0)));
    // → 350 passes through 0, not 180, whichever sign the quaternion carries.
    EXPECT_TRUE(same_rotation(slerp(euler(0, 10, 0), euler(0, 350, 0), 0.5f), a));
    EXPECT_TRUE(same_rotation(slerp(euler(0, 10, 0), -euler(0, 350, 0), 0.5f), a));
    // Nearly equal rotations still interpolate.
    EXPECT_TRUE(same_rotation(slerp(a, euler(0, 0.001f, 0), 0.5f), euler(0, 0.0005f, 0), 1e-4f));
}

TEST(MathRotateTowards, StepsByAtMostTheGivenAngle) {
    const Quat from = euler(0, 0, 0), to = euler(0, 90, 0);
    EXPECT_TRUE(same_rotation(rotate_towards(from, to, 30), euler(0, 30, 0)));
    EXPECT_TRUE(same_rotation(rotate_towards(from, to, 200), to));
    EXPECT_TRUE(same_rotation(rotate_towards(to, to, 5), to));
    Quat q = from;
    for (int i = 0; i < 9; ++i) q = rotate_towards(q, to, 10);
    EXPECT_TRUE(same_rotation(q, to, 1e-2f));
}

}  // namespace
}  // namespace platform::math
