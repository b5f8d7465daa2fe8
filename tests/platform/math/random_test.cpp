// The seedable generator: repeatable runs and the ends of its ranges.

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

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

// A seed is a replay: these draws must come out alike from every compiler and standard library
// (they once depended on the standard library's distributions and its sine and cosine, and on
// the order in which the compiler evaluated two draws in one expression).
TEST(MathRandom, DrawsTheSameNumbersOnEveryBuild) {
    Random random(1);
    std::vector<int> small;
    for (int i = 0; i < 8; ++i) small.push_back(random.range(0, 10));
    EXPECT_EQ(small, (std::vector<int>{4, 9, 7, 9, 0, 1, 3, 9}));
    EXPECT_EQ(random.range(-1000000, 1000000), -706489);
    EXPECT_EQ(random.range(-1000000, 1000000), -527823);
    EXPECT_EQ(random.range(-1000000, 1000000), -815323);
    EXPECT_EQ(random.range(INT_MIN, INT_MAX), -444182400);
    EXPECT_EQ(random.range(INT_MIN, INT_MAX), -1347502133);
    EXPECT_EQ(random.range(-3.0f, 5.0f), 0x1.a70f2p-4f);
    EXPECT_EQ(random.range(-3.0f, 5.0f), -0x1.e2557p-3f);
    EXPECT_EQ(random.range(-3.0f, 5.0f), 0x1.2dd1e8p+1f);
    EXPECT_EQ(random.on_unit_sphere(), Vec3(0x1.cc6ffcp-1f, -0x1.8accccp-2f, -0x1.a6d724p-3f));
    EXPECT_EQ(random.inside_unit_circle(), Vec2(-0x1.c9135cp-1f, -0x1.c6f79cp-3f));
    EXPECT_EQ(random.rotation(),
              Quat(-0x1.06774cp-2f, 0x1.67c426p-1f, -0x1.2e253ep-2f, -0x1.3069b4p-1f));
    EXPECT_EQ(random.inside_unit_sphere(), Vec3(0x1.b857b2p-3f, 0x1.761b4cp-1f, 0x1.32b49cp-5f));
}

// Over a width of 3 · 2^30, taking a draw modulo the width would give the lowest third twice
// as often as the others; rejecting the surplus draws keeps the thirds even.
TEST(MathRandom, WideIntegerRangesAreUnbiased) {
    Random random(11);
    constexpr int kDraws = 60000;
    const int third = 1 << 30;  // [INT_MIN, third) is three of them wide
    int lowest_third = 0;
    for (int i = 0; i < kDraws; ++i) {
        if (random.range(INT_MIN, third) < INT_MIN + third) ++lowest_third;
    }
    EXPECT_NEAR(static_cast<double>(lowest_third) / kDraws, 1.0 / 3.0, 0.01);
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
