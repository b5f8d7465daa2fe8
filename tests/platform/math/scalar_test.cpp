// Scalar helpers and the smooth damp spring.

#include <gtest/gtest.h>

#include <cmath>

#include "../../table_case.h"
#include "math_expect.h"
#include "platform/math/math.h"

namespace platform::math {
namespace {

using testing_support::vec_near;

TEST(MathScalar, ClampLerpInverseLerp) {
    EXPECT_EQ(clamp01(-0.5f), 0.0f);
    EXPECT_EQ(clamp01(0.25f), 0.25f);
    EXPECT_EQ(clamp01(7.0f), 1.0f);
    EXPECT_FLOAT_EQ(lerp(2, 6, 0.25f), 3.0f);
    // Clamping t is what separates lerp from lerp_unclamped: with t = 5 the free formula would
    // give 2 + 4 * 5 = 22, but t is held to 1 and the result stops at 6.
    EXPECT_FLOAT_EQ(lerp(2, 6, 5.0f), 6.0f);
    EXPECT_FLOAT_EQ(lerp(2, 6, -5.0f), 2.0f);
    EXPECT_FLOAT_EQ(lerp_unclamped(2, 6, 1.5f), 8.0f);
    EXPECT_FLOAT_EQ(inverse_lerp(2, 6, 3), 0.25f);
    // A range that runs downwards works as well: (3 - 6) / (2 - 6) = 0.75.
    EXPECT_FLOAT_EQ(inverse_lerp(6, 2, 3), 0.75f);
    EXPECT_FLOAT_EQ(inverse_lerp(2, 6, 100), 1.0f);
    // With equal ends the formula would be 0 / 0, so this pins the answer to 0 rather than NaN.
    EXPECT_FLOAT_EQ(inverse_lerp(4, 4, 4), 0.0f);
}

TEST(MathScalar, MoveTowards) {
    EXPECT_FLOAT_EQ(move_towards(0, 10, 3), 3.0f);
    EXPECT_FLOAT_EQ(move_towards(0, -10, 3), -3.0f);
    EXPECT_FLOAT_EQ(move_towards(0, 2, 3), 2.0f);
    EXPECT_FLOAT_EQ(move_towards_angle(350, 10, 5), 355.0f);
    // Only 20 degrees separate 350 from 10 across zero, so a step of 30 arrives. The result is
    // then the target as it was passed in, 10 and not 370.
    EXPECT_FLOAT_EQ(move_towards_angle(350, 10, 30), 10.0f);
}

struct WrapCase : test_tables::Named {
    float t;
    float length;
    float repeat;
    float ping_pong;
};

class MathWrap : public ::testing::TestWithParam<WrapCase> {};

// ping_pong rises over one length and falls over the next, so its period is twice that of repeat.
// For t = -0.5 and length 2, repeat gives -0.5 + 2 = 1.5, while ping_pong is at 3.5 in a period of
// 4, which reads as 2 - 1.5 = 0.5. A length of 0 must give 0, as a NaN would fail EXPECT_NEAR.
TEST_P(MathWrap, RepeatAndPingPong) {
    const WrapCase& c = GetParam();
    EXPECT_NEAR(repeat(c.t, c.length), c.repeat, 1e-5f);
    EXPECT_NEAR(ping_pong(c.t, c.length), c.ping_pong, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, MathWrap,
                         ::testing::Values(WrapCase{"WithinOneLength", 0.5f, 2, 0.5f, 0.5f},
                                           WrapCase{"PastOneLength", 2.5f, 2, 0.5f, 1.5f},
                                           WrapCase{"HalfwayIntoTheSecond", 3.0f, 2, 1.0f, 1.0f},
                                           WrapCase{"OnTwoLengths", 4.0f, 2, 0.0f, 0.0f},
                                           WrapCase{"BelowZero", -0.5f, 2, 1.5f, 0.5f},
                                           WrapCase{"ZeroLength", 5.0f, 0, 0.0f, 0.0f}),
                         ::testing::PrintToStringParamName());

// Floats near 360 lie about 3e-5 apart, so -1e-9 + 360 is exactly 360. Callers that rely on the
// half-open range [0, length) would break on that value.
TEST(MathScalar, RepeatStaysBelowLength) {
    // Rounding can land exactly on the length; that reads as 0.
    EXPECT_LT(repeat(-1e-9f, 360.0f), 360.0f);
}

// Angles are in degrees and may lie outside one turn. The expected delta lies in (-180, 180]: an
// exact half turn counts as +180, and 181 becomes 181 - 360 = -179.
struct AngleDeltaCase : test_tables::Named {
    float current;
    float target;
    float delta;
};

class MathDeltaAngle : public ::testing::TestWithParam<AngleDeltaCase> {};

TEST_P(MathDeltaAngle, IsShortestSignedDifference) {
    EXPECT_NEAR(delta_angle(GetParam().current, GetParam().target), GetParam().delta, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, MathDeltaAngle,
                         ::testing::Values(AngleDeltaCase{"BackAcrossZero", 10, 350, -20},
                                           AngleDeltaCase{"ForwardAcrossZero", 350, 10, 20},
                                           AngleDeltaCase{"HalfTurn", 0, 180, 180},
                                           AngleDeltaCase{"HalfTurnAndAFullOne", 0, 540, 180},
                                           AngleDeltaCase{"JustPastAHalfTurn", 0, 181, -179},
                                           AngleDeltaCase{"FromTwoTurnsBack", -720, 30, 30},
                                           AngleDeltaCase{"NoTurn", 90, 90, 0}),
                         ::testing::PrintToStringParamName());

// The result is not wrapped back into one turn: 350 + 20 * 0.5 stays 360. t is clamped too, so t =
// 2 ends at 10 - 20 = -10, the same direction as 350.
TEST(MathScalar, LerpAngleGoesTheShortWay) {
    EXPECT_NEAR(lerp_angle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(lerp_angle(10, 350, 0.25f), 5.0f, 1e-4f);
    EXPECT_NEAR(lerp_angle(10, 350, 2.0f), -10.0f, 1e-4f);
}

TEST(MathSmoothDamp, OneStepMatchesHandComputation) {
    // ω = 2, x = 0.2, e = 1 / 1.22108; change = -10, temp = -2.
    float velocity = 0.0f;
    const float result = smooth_damp(0, 10, velocity, 1.0f, 0.1f);
    // Position is 10 + (-10 - 2) * 0.818947 = 0.17263, velocity is (0 + 2 * 2) * 0.818947 =
    // 3.27579.
    EXPECT_NEAR(result, 0.1726341f, 1e-5f);
    EXPECT_NEAR(velocity, 3.2757886f, 1e-5f);
    // A second step carries the velocity.
    const float e = 0.81894716f;
    const float temp = (velocity + 2.0f * (result - 10.0f)) * 0.1f;
    const float expected = 10.0f + ((result - 10.0f) + temp) * e;
    const float expected_velocity = (velocity - 2.0f * temp) * e;
    // The call overwrites velocity, so both expected values have to be worked out from the old one
    // before it.
    const float next = smooth_damp(result, 10, velocity, 1.0f, 0.1f);
    EXPECT_NEAR(next, expected, 1e-5f);
    EXPECT_NEAR(velocity, expected_velocity, 1e-5f);
}

TEST(MathSmoothDamp, NeverPassesTheTarget) {
    // A fast start towards the target would carry it past; it stops there instead.
    float velocity = 100.0f;
    // By the hand formula ω is 20 and temp is (100 - 20) * 0.1 = 8, so change + temp is -1 + 8 = 7
    // and the raw step would land beyond 1. Both results are compared exactly: the stop returns
    // the target itself and clears the velocity.
    EXPECT_EQ(smooth_damp(0, 1, velocity, 0.1f, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    // The steps range from far shorter than the 0.3 s smoothing time to longer than it, and the
    // starts lie on both sides of the target at 5.
    for (const float dt : {0.005f, 0.02f, 0.1f, 0.5f}) {
        for (const float start : {-50.0f, 3.0f, 7.0f, 40.0f}) {
            float x = start, v = 0.0f;
            // Four seconds of steps: ample for a 0.3 s spring to settle.
            const int steps = static_cast<int>(4.0f / dt);
            for (int i = 0; i < steps; ++i) {
                x = smooth_damp(x, 5.0f, v, 0.3f, dt);
                if (start < 5.0f) {
                    ASSERT_LE(x, 5.0f) << "start " << start << " dt " << dt;
                } else {
                    ASSERT_GE(x, 5.0f) << "start " << start << " dt " << dt;
                }
            }
            EXPECT_NEAR(x, 5.0f, 1e-3f) << "start " << start << " dt " << dt;
        }
    }
}

TEST(MathSmoothDamp, MaxSpeedLimitsTheStep) {
    float velocity = 0.0f;
    float x = 0.0f;
    for (int i = 0; i < 50; ++i) {
        const float before = x;
        x = smooth_damp(x, 100, velocity, 0.5f, 0.02f, 2.0f);
        // At 2 units a second a 0.02 s step may cover 0.04. Fifty steps therefore reach 2 at most,
        // and the check after the loop only proves that x moves at all.
        ASSERT_LE(x - before, 2.0f * 0.02f + 1e-5f);
    }
    EXPECT_GT(x, 0.5f);
}

TEST(MathSmoothDamp, AngleTakesTheShortWay) {
    float velocity = 0.0f;
    const float next = smooth_damp_angle(350, 10, velocity, 0.2f, 0.05f);
    EXPECT_GT(next, 350.0f);
    EXPECT_GT(velocity, 0.0f);
    float a = 350.0f;
    velocity = 0.0f;
    for (int i = 0; i < 200; ++i) a = smooth_damp_angle(a, 10, velocity, 0.2f, 0.05f);
    // Measured as an angle difference because the value may settle at 370 instead of 10, which is
    // the same direction.
    EXPECT_NEAR(delta_angle(a, 10), 0.0f, 1e-3f);
}

TEST(MathSmoothDamp, VectorStepMatchesHandComputationAndStops) {
    Vec3 velocity = vec3::zero;
    // Here ω is 4 and ω * dt is again 0.2, so the factor is 0.818947 as before: x is 4 + (-3 -
    // 0.6) * 0.818947 = 1.05179.
    const Vec3 result = smooth_damp(Vec3{1, 2, 3}, Vec3{4, 6, 3}, velocity, 0.5f, 0.05f);
    EXPECT_TRUE(vec_near(result, {1.0517902f, 2.0690536f, 3.0f}, 1e-5f));
    EXPECT_TRUE(vec_near(velocity, {1.9654732f, 2.6206309f, 0.0f}, 1e-5f));

    Vec3 fast{0, 0, 100};
    EXPECT_EQ(smooth_damp(vec3::zero, vec3::forward, fast, 0.1f, 0.1f), vec3::forward);
    EXPECT_EQ(fast, vec3::zero);

    Vec3 v = vec3::zero, x{0, 0, 0};
    for (int i = 0; i < 100; ++i) {
        const Vec3 before = x;
        x = smooth_damp(x, {30, 40, 0}, v, 1.0f, 0.02f, 5.0f);
        // The speed limit holds for the length of the whole step, not for each axis: 5 * 0.02 =
        // 0.1.
        ASSERT_LE(distance(before, x), 5.0f * 0.02f + 1e-4f);
    }
}

}  // namespace
}  // namespace platform::math
