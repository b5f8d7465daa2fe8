/*
 * Checks the easing curves, which map a time from 0 to 1 to a progress value, and the lookup
 * between curves and their names. A table pins single points of the curves, while loops over the
 * enum test what must hold for every curve: exact ends, clamped time, no jumps and names that
 * convert back. The loops reach a curve by casting its index, so they depend on the enum running
 * without gaps from 0 to InOutBounce.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace platform {
namespace {

// Counts by the last enumerator. A curve added after InOutBounce would escape the loops below
// until this line names it instead.
constexpr int ease_count = static_cast<int>(Ease::InOutBounce) + 1;

Ease ease_at(int i) {
    return static_cast<Ease>(i);
}

// One point on a curve. The InOut curves need care as each half has its own formula: InOutQuad
// gives 2 * 0.25^2 = 0.125 at 0.25, but 1 - 2 * 0.25^2 = 0.875 at 0.75.
struct KnownValue {
    Ease ease;
    float t;
    float expected;
};

// Values worked out from Penner's original formulas (period/amplitude form for Elastic).
const KnownValue known_values[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.75f, 0.984375f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.75f, 0.984375f},
    {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InOutCirc, 0.25f, 0.06698730f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.09968184f},
    {Ease::InOutBack, 0.75f, 1.09968184f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::InElastic, 0.9f, -0.25f},
    {Ease::OutElastic, 0.1f, 1.25f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.01196944f},
    {Ease::InOutElastic, 0.75f, 0.98803056f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.8f, 0.94f},
    {Ease::OutBounce, 0.95f, 0.98453125f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

TEST(Ease, MatchesKnownValues) {
    for (const KnownValue& k : known_values) {
        EXPECT_NEAR(evaluate(k.ease, k.t), k.expected, 2e-5f) << ease_name(k.ease) << " at " << k.t;
    }
}

TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (int i = 0; i < ease_count; ++i) {
        // Compared exactly, without a tolerance, so that a finished tween lands on its target and
        // not just beside it.
        EXPECT_EQ(evaluate(ease_at(i), 0.0f), 0.0f) << ease_name(ease_at(i));
        EXPECT_EQ(evaluate(ease_at(i), 1.0f), 1.0f) << ease_name(ease_at(i));
        // Outside 0–1 the time is clamped.
        EXPECT_EQ(evaluate(ease_at(i), -0.5f), 0.0f) << ease_name(ease_at(i));
        EXPECT_EQ(evaluate(ease_at(i), 1.5f), 1.0f) << ease_name(ease_at(i));
    }
}

TEST(Ease, EveryCurveIsContinuous) {
    // A wrong constant in a piecewise curve (Bounce, the InOut halves) shows up as a jump.
    constexpr int steps = 20000;
    for (int i = 0; i < ease_count; ++i) {
        float previous = evaluate(ease_at(i), 0.0f);
        float largest_jump = 0.0f;
        // Starts at 1 because `previous` already holds the value at 0.
        for (int s = 1; s <= steps; ++s) {
            const float v = evaluate(ease_at(i), static_cast<float>(s) / steps);
            largest_jump = std::max(largest_jump, std::abs(v - previous));
            previous = v;
        }
        // A step is 0.00005 wide, so the bound allows an average slope of 400 within it. It cannot
        // be much tighter: InCirc becomes vertical at 1 and rises by about sqrt(2 * 0.00005) =
        // 0.01 in its last step.
        EXPECT_LT(largest_jump, 0.02f) << ease_name(ease_at(i));
    }
}

// Highest or lowest value at times 0.001 to 0.999. The ends are left out, as they are fixed at 0
// and 1 for every curve.
float extreme(Ease ease, bool highest) {
    // Starts far outside the range of the curves, so the first sample replaces it.
    float best = highest ? -10.0f : 10.0f;
    for (int s = 1; s < 1000; ++s) {
        const float v = evaluate(ease, s / 1000.0f);
        best = highest ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

TEST(Ease, BackAndElasticOvershootWhileBounceStaysInRange) {
    // The bounds lie a little inside values from the table above: OutBack reaches 1.0877 at 0.5
    // and OutElastic 1.25 at 0.1, so coarse sampling cannot miss them.
    EXPECT_GT(extreme(Ease::OutBack, true), 1.05f);
    EXPECT_LT(extreme(Ease::InBack, false), -0.05f);
    EXPECT_GT(extreme(Ease::OutElastic, true), 1.2f);
    EXPECT_LT(extreme(Ease::InElastic, false), -0.2f);
    for (Ease bounce : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
        EXPECT_GE(extreme(bounce, false), 0.0f) << ease_name(bounce);
        EXPECT_LE(extreme(bounce, true), 1.0f) << ease_name(bounce);
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i < ease_count; ++i) {
        const auto back = ease_from_name(ease_name(ease_at(i)));
        // Stops the test here when a name is not found, because the next line reads the optional's
        // value.
        ASSERT_TRUE(back.has_value()) << ease_name(ease_at(i));
        EXPECT_EQ(*back, ease_at(i));
    }
    EXPECT_EQ(ease_name(Ease::OutBack), "OutBack");
    // Lookup ignores case, while ease_name() gives one fixed spelling. The whole name has to
    // match: "OutBacks" is refused although it begins with a valid name.
    EXPECT_EQ(ease_from_name("outback"), Ease::OutBack);
    EXPECT_EQ(ease_from_name("INQUAD"), Ease::InQuad);
    EXPECT_FALSE(ease_from_name("OutBacks").has_value());
    EXPECT_FALSE(ease_from_name("").has_value());
    // Pins the default, since changing it would alter the motion of all tweens that name no curve.
    EXPECT_EQ(default_ease, Ease::OutQuad);
}

}  // namespace
}  // namespace platform
