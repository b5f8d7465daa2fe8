// Vector helpers: lengths, angles, interpolation and spherical interpolation of directions.

#include <gtest/gtest.h>

#include <cmath>

#include "../../table_case.h"
#include "math_expect.h"
#include "platform/math/math.h"

namespace platform::math {
namespace {

using testing_support::vec_near;

// The cutoff lies between lengths 9e-6 and 2e-5. Below it the result is exactly zero, so the
// comparisons use EXPECT_EQ.
TEST(MathNormalized, TinyVectorsBecomeZero) {
    EXPECT_EQ(normalized(Vec3{9e-6f, 0, 0}), vec3::zero);
    // The cutoff applies to the length, not to single components: 4e-6 * sqrt(3) is about 6.9e-6.
    EXPECT_EQ(normalized(Vec3{4e-6f, 4e-6f, 4e-6f}), vec3::zero);
    EXPECT_EQ(normalized(vec3::zero), vec3::zero);
    EXPECT_TRUE(vec_near(normalized(Vec3{0, 0, 2e-5f}), vec3::forward));
    EXPECT_TRUE(vec_near(normalized(Vec3{3, 0, 4}), {0.6f, 0, 0.8f}));
}

TEST(MathLength, MagnitudeDistanceScale) {
    EXPECT_FLOAT_EQ(magnitude({3, 4, 12}), 13.0f);
    EXPECT_FLOAT_EQ(sqr_magnitude({3, 4, 12}), 169.0f);
    EXPECT_FLOAT_EQ(distance({1, 1, 1}, {4, 5, 1}), 5.0f);
    EXPECT_EQ(scale({1, 2, 3}, {4, -5, 0.5f}), Vec3(4, -10, 1.5f));
}

// The vectors need not have unit length; the expected angle is in degrees, from 0 to 180.
struct AngleCase : test_tables::Named {
    Vec3 a;
    Vec3 b;
    float degrees;
};

class MathAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(MathAngle, IsUnsignedDegrees) {
    EXPECT_NEAR(angle(GetParam().a, GetParam().b), GetParam().degrees, 1e-4f);
}

// Left and right both read 90 because the angle carries no sign. A zero vector has no direction
// and gives 0. In the tiny case the cosine differs from 1 by about 1.5e-8, which a float rounds
// away, so an angle taken from the cosine alone would come out as 0 instead of 0.01.
INSTANTIATE_TEST_SUITE_P(Table, MathAngle,
                         ::testing::Values(AngleCase{"ToTheRight", vec3::forward, vec3::right, 90},
                                           AngleCase{"ToTheLeft", vec3::forward, vec3::left, 90},
                                           AngleCase{"Opposite", vec3::forward, {0, 0, -5}, 180},
                                           AngleCase{"SameWay", vec3::forward, {0, 0, 3}, 0},
                                           AngleCase{"FortyFive", {1, 1, 0}, {1, 0, 0}, 45},
                                           AngleCase{"FromZero", vec3::zero, vec3::up, 0},
                                           // Small angles keep their digits.
                                           AngleCase{
                                               "Tiny",
                                               vec3::forward,
                                               {std::sin(1.745329e-4f), 0, std::cos(1.745329e-4f)},
                                               0.01f}),
                         ::testing::PrintToStringParamName());

TEST(MathSignedAngle, TurningRightAboutUpIsPositive) {
    EXPECT_NEAR(signed_angle(vec3::forward, vec3::right, vec3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(signed_angle(vec3::forward, vec3::left, vec3::up), -90.0f, 1e-4f);
    // The axis decides the sign: the same turn seen about the opposite axis is negative. Swapping
    // the two vectors flips it as well.
    EXPECT_NEAR(signed_angle(vec3::forward, vec3::right, vec3::down), -90.0f, 1e-4f);
    // A turn of 30 degrees by yaw, measured about up.
    const Vec3 turned = rotate(euler(0, 30, 0), vec3::forward);
    EXPECT_NEAR(signed_angle(vec3::forward, turned, vec3::up), 30.0f, 1e-3f);
    EXPECT_NEAR(signed_angle(turned, vec3::forward, vec3::up), -30.0f, 1e-3f);
}

TEST(MathVectorSlerp, TurnsDirectionAndInterpolatesLength) {
    // The lengths are 2 and 4 and the directions 90 degrees apart, so t = 0.25 means length 2.5 at
    // 22.5 degrees and t = 0.5 means length 3 at 45.
    const Vec3 a{0, 0, 2}, b{4, 0, 0};
    const float s45 = std::sqrt(0.5f);
    EXPECT_TRUE(vec_near(slerp(a, b, 0.5f), {3 * s45, 0, 3 * s45}));
    const Vec3 quarter = slerp(a, b, 0.25f);
    EXPECT_NEAR(magnitude(quarter), 2.5f, 1e-5f);
    EXPECT_NEAR(angle(a, quarter), 22.5f, 1e-3f);
    // t is clamped; the unclamped form carries on.
    EXPECT_TRUE(vec_near(slerp(a, b, 1.5f), b));
    EXPECT_TRUE(vec_near(slerp(a, b, -1.0f), a));
    // Past the end both parts go on at the same rate: length 2 + 2 * 1.5 = 5, angle 90 * 1.5 = 135
    // degrees.
    EXPECT_NEAR(magnitude(slerp_unclamped(a, b, 1.5f)), 5.0f, 1e-4f);
    EXPECT_NEAR(angle(a, slerp_unclamped(a, b, 1.5f)), 135.0f, 1e-3f);
}

TEST(MathVectorSlerp, OppositeAndDegenerateInputs) {
    // Opposite level directions go round through a level direction.
    const Vec3 mid = slerp(vec3::forward, Vec3{0, 0, -3}, 0.5f);
    // Opposite vectors define no plane to turn in, so the test fixes only what must hold: the mean
    // length of 1 and 3, no height, and a right angle to the start. Turning by the left or by the
    // right would both pass.
    EXPECT_NEAR(magnitude(mid), 2.0f, 1e-5f);
    EXPECT_NEAR(mid.y, 0.0f, 1e-5f);
    EXPECT_NEAR(angle(mid, vec3::forward), 90.0f, 1e-3f);
    // Same direction: only the length changes.
    EXPECT_TRUE(vec_near(slerp(Vec3{0, 1, 0}, Vec3{0, 3, 0}, 0.5f), {0, 2, 0}));
    // A zero end has no direction: fall back to a straight line.
    EXPECT_TRUE(vec_near(slerp(vec3::zero, Vec3{0, 0, 4}, 0.25f), {0, 0, 1}));
}

TEST(MathVectorLerp, ClampedAndUnclamped) {
    const Vec3 a{0, 0, 0}, b{2, 4, -6};
    EXPECT_TRUE(vec_near(lerp(a, b, 0.5f), {1, 2, -3}));
    EXPECT_TRUE(vec_near(lerp(a, b, 3.0f), b));
    EXPECT_TRUE(vec_near(lerp(a, b, -3.0f), a));
    EXPECT_TRUE(vec_near(lerp_unclamped(a, b, 1.5f), {3, 6, -9}));
}

TEST(MathMoveTowards, StepsWithoutPassingTheTarget) {
    EXPECT_TRUE(vec_near(move_towards(vec3::zero, {0, 0, 10}, 3), {0, 0, 3}));
    // The distance is 5, so a step of 1 moves by (3, 4, 0) / 5.
    EXPECT_TRUE(vec_near(move_towards(vec3::zero, {3, 4, 0}, 1), {0.6f, 0.8f, 0}));
    // A step longer than the remaining distance returns the target exactly, with no rounding left
    // over. Equal start and target must do the same, since there is no direction to normalize.
    EXPECT_EQ(move_towards(vec3::zero, {0, 0, 10}, 11), Vec3(0, 0, 10));
    EXPECT_EQ(move_towards(vec3::one, vec3::one, 1), vec3::one);
}

TEST(MathPlaneAndClamp, ProjectAndClampMagnitude) {
    // The normal need not have unit length. For (0, 5, 0) the dot product is 10, and 10 / 25 * 5 =
    // 2 is the part taken off y.
    EXPECT_TRUE(vec_near(project_on_plane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}));
    // A zero normal removes nothing here, and project gives zero for it below, so the two parts
    // still add up to the input.
    EXPECT_TRUE(vec_near(project_on_plane({1, 2, 3}, vec3::zero), {1, 2, 3}));
    EXPECT_TRUE(vec_near(project({1, 2, 3}, {0, 5, 0}), {0, 2, 0}));
    EXPECT_TRUE(vec_near(project({1, 2, 3}, vec3::zero), vec3::zero));
    // Length 5 is cut to 2.5, which halves the components. A limit above the length leaves the
    // vector as it is; it is not stretched.
    EXPECT_TRUE(vec_near(clamp_magnitude({0, 3, 4}, 2.5f), {0, 1.5f, 2}));
    EXPECT_TRUE(vec_near(clamp_magnitude({0, 3, 4}, 10), {0, 3, 4}));
    EXPECT_TRUE(vec_near(clamp_magnitude({0, 3, 4}, 0), vec3::zero));
}

}  // namespace
}  // namespace platform::math
