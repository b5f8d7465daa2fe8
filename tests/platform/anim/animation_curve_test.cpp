// Keyframed curves: cubic Hermite between keys, held flat outside them.

#include <gtest/gtest.h>

#include "platform/anim/animation_curve.h"

namespace platform::testing {
namespace {

TEST(AnimationCurveTest, InterpolatesWithTangentsAndHoldsOutsideItsKeys) {
    EXPECT_FLOAT_EQ(AnimationCurve().evaluate(3.0f), 0.0f);
    const AnimationCurve ease({{0.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 10.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(ease.evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(ease.evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(ease.evaluate(0.5f), 10.0f * 0.15625f);  // smoothstep at a quarter
    EXPECT_FLOAT_EQ(ease.evaluate(5.0f), 10.0f);
    const AnimationCurve line = AnimationCurve::linear(0.0f, 0.0f, 1.0f, 4.0f);
    EXPECT_FLOAT_EQ(line.evaluate(0.25f), 1.0f);
    EXPECT_FLOAT_EQ(line.evaluate(0.75f), 3.0f);
    // Keys given out of order are sorted.
    const AnimationCurve shuffled({{1.0f, 4.0f, 4.0f, 4.0f}, {0.0f, 0.0f, 4.0f, 4.0f}});
    EXPECT_FLOAT_EQ(shuffled.evaluate(0.5f), 2.0f);
}

}  // namespace
}  // namespace platform::testing
