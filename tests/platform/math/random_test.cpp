// The seedable generator: repeatable runs and the ends of its ranges.

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/math/math.h"
#include "platform/math/random.h"

namespace platform {
namespace {

TEST(MathRandom, SameSeedGivesSameSequence) {
    Random a(42), b(42);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
        ASSERT_EQ(a.range(-1.0f, 1.0f), b.range(-1.0f, 1.0f));
        ASSERT_EQ(a.next(), b.next());
    }
    // Reseeding restarts the sequence.
    Random c(7);
    const std::uint32_t first = c.next(), second = c.next();
    c.seed(7);
    EXPECT_EQ(c.next(), first);
    EXPECT_EQ(c.next(), second);
    // Another seed gives another sequence.
    Random d(8);
    EXPECT_NE(d.next(), first);
}

TEST(MathRandom, IntegerRangeExcludesMax) {
    Random random(1);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int v = random.range(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
    for (int i = 0; i < 100; ++i) ASSERT_EQ(random.range(5, 6), 5);
}

TEST(MathRandom, IntegerRangeGivesMinWhenEmpty) {
    Random random(1);
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 2), 5);
    EXPECT_EQ(random.range(-3, -9), -3);
}

TEST(MathRandom, FullIntegerRangeDoesNotOverflow) {
    Random random(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        const int v = random.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(MathRandom, RealRangeStaysWithinBothEnds) {
    Random random(99);
    for (const auto& [lo, hi] : {std::pair{0.1f, 0.7f}, std::pair{-3.0f, 7.0f},
                                 std::pair{-3.0e38f, 3.0e38f}, std::pair{1e-7f, 2e-7f}}) {
        for (int i = 0; i < 20000; ++i) {
            const float v = random.range(lo, hi);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
    // Swapped ends still land between them; equal ends give that value.
    for (int i = 0; i < 100; ++i) {
        const float v = random.range(2.0f, -2.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 2.0f);
    }
    EXPECT_EQ(random.range(1.5f, 1.5f), 1.5f);
}

// One draw in 2^24 lands exactly on an end. These seeds were picked because such a draw comes
// early in their sequence (seed 13406: the low end near draw 194; seed 10694: the high end near
// draw 745), so the test sees both ends come out exactly rather than only nearly.
TEST(MathRandom, RealRangeReachesBothEndsExactly) {
    const float lo = 0.1f, hi = 0.7f;
    Random low(13406), high(10694);
    bool saw_lo = false, saw_hi = false;
    for (int i = 0; i < 1000; ++i) {
        saw_lo = saw_lo || low.range(lo, hi) == lo;
        saw_hi = saw_hi || high.range(lo, hi) == hi;
    }
    EXPECT_TRUE(saw_lo);
    EXPECT_TRUE(saw_hi);
}

TEST(MathRandom, ShapesStayInsideTheirBounds) {
    Random random(5);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_NEAR(math::magnitude(random.on_unit_sphere()), 1.0f, 1e-5f);
        ASSERT_LE(math::magnitude(random.inside_unit_sphere()), 1.0f + 1e-6f);
        ASSERT_LE(glm::length(random.inside_unit_circle()), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(random.rotation()), 1.0f, 1e-5f);
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

}  // namespace
}  // namespace platform
