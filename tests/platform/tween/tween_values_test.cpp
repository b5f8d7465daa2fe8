// Tweens of vectors, colours and rotations, and the punch and shake paths.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math/random.h"
#include "platform/tween/tween_manager.h"
#include "tween_test_support.h"

namespace platform {
namespace {

using test::run;

// One frame at 60 a second, in seconds.
constexpr float frame_60 = 1.0f / 60.0f;

// The dot product of two unit quaternions is the cosine of half the angle between them. abs() is
// there because q and -q are the same rotation, and min() because rounding can push the product
// just over 1, where acos gives NaN. For 90 degrees the product is 0.7071, acos gives 45 and
// doubling gives 90.
float degrees_between(Quat a, Quat b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

Quat about_up(float degrees) {
    return glm::angleAxis(glm::radians(degrees), vec3::up);
}

TEST(TweenValues, VectorsAndColoursPassHalfwayAndLandExactly) {
    TweenManager tweens;
    Vec2 size{1.0f, 2.0f};
    Vec3 position{1.0f, 2.0f, 3.0f};
    Color colour{1.0f, 0.0f, 0.0f, 1.0f};
    const Vec2 size_end{3.0f, -2.0f};
    const Vec3 position_end{0.1f, 7.3f, -2.9f};
    const Color colour_end{0.0f, 0.3f, 1.0f, 0.0f};
    tweens
        .to(
            &size, [&] { return size; }, [&](Vec2 v) { size = v; }, size_end, 1.0f)
        .ease(Ease::Linear);
    tweens
        .to(
            &position, [&] { return position; }, [&](Vec3 v) { position = v; }, position_end, 1.0f)
        .ease(Ease::Linear);
    tweens
        .to(
            &colour, [&] { return colour; }, [&](Color v) { colour = v; }, colour_end, 1.0f)
        .ease(Ease::Linear);
    run(tweens, 2);
    // Half way on each component: 1 to 3 gives 2, 2 to -2 gives 0, and for the position 2 to 7.3
    // gives 4.65.
    EXPECT_NEAR(size.x, 2.0f, 1e-5f);
    EXPECT_NEAR(size.y, 0.0f, 1e-5f);
    EXPECT_NEAR(position.y, 4.65f, 1e-5f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-5f);
    run(tweens, 2);
    EXPECT_EQ(size, size_end);
    EXPECT_EQ(position, position_end);
    EXPECT_EQ(colour, colour_end);
}

TEST(TweenValues, RotationTurnsAlongTheShortArcAndLandsExactly) {
    TweenManager tweens;
    Quat rotation = identity_rotation();
    const Quat end = about_up(90.0f);
    tweens
        .to(
            &rotation, [&] { return rotation; }, [&](Quat q) { rotation = q; }, end, 1.0f)
        .ease(Ease::Linear);
    run(tweens, 2);
    // Being 45 degrees from both ends puts it in the middle of the short arc. Half of the 270
    // degree way round would be 135 from each.
    EXPECT_NEAR(degrees_between(rotation, identity_rotation()), 45.0f, 0.01f);
    EXPECT_NEAR(degrees_between(rotation, end), 45.0f, 0.01f);
    run(tweens, 2);
    EXPECT_EQ(rotation, end);
}

TEST(TweenValues, RotationOvershootsWithBack) {
    TweenManager tweens;
    Quat rotation = identity_rotation();
    const Quat end = about_up(90.0f);
    tweens
        .to(
            &rotation, [&] { return rotation; }, [&](Quat q) { rotation = q; }, end, 1.0f)
        .ease(Ease::OutBack);
    float widest = 0.0f;
    // One frame more than a full second, so that rounding in the summed sixtieths cannot leave the
    // tween unfinished.
    for (int i = 0; i < 61; ++i) {
        tweens.update(frame_60, frame_60);
        // Past the end means further from the start than 90 degrees, on the same side.
        const float turned = degrees_between(rotation, identity_rotation());
        // Skips the first half of the turn, where the rotation is still nearer to its start than
        // to its end.
        if (degrees_between(rotation, end) < turned) widest = std::max(widest, turned);
    }
    // An interpolation that clamped its factor at 1 would never get past 90.
    EXPECT_GT(widest, 95.0f);
    EXPECT_EQ(rotation, end);
}

TEST(TweenValues, RelativeAndIncrementalRotationsTurnOnFromTheStart) {
    TweenManager tweens;
    Quat relative = about_up(90.0f);
    Quat incremental = about_up(30.0f);
    tweens
        .to(
            &relative, [&] { return relative; }, [&](Quat q) { relative = q; }, about_up(90.0f),
            1.0f)
        .relative();
    tweens
        .to(
            &incremental, [&] { return incremental; }, [&](Quat q) { incremental = q; },
            about_up(60.0f), 1.0f)
        .loops(3, LoopType::Incremental);
    run(tweens, 4);
    // The given 90 degrees are added to the start at 90, which makes 180.
    EXPECT_NEAR(degrees_between(relative, about_up(180.0f)), 0.0f, 0.05f);
    run(tweens, 8);
    // Each loop turns by the 30 degrees between start and end, so three loops lead from 30 to 120.
    EXPECT_NEAR(degrees_between(incremental, about_up(120.0f)), 0.0f, 0.05f);
}

struct PathRun {
    std::vector<Vec3> offsets;  // from the start, every frame
    Vec3 last{0.0f};
};

// Runs a punch or shake of `position` at 60 frames a second until it is over, and a little
// more.
template <typename Start>
PathRun run_path(Vec3 start, Start&& begin) {
    // The tween works on this local position through references, so the manager and the position
    // live side by side until the run is over.
    TweenManager tweens;
    Vec3 position = start;
    const Tween t = begin(tweens, position);
    PathRun result;
    // 45 frames are 0.75 s, while the paths run here last 0.5 s. The tween must therefore be over,
    // and the later offsets show whether it stayed put.
    for (int i = 0; i < 45; ++i) {
        tweens.update(frame_60, frame_60);
        result.offsets.push_back(position - start);
    }
    EXPECT_FALSE(t.is_active());
    result.last = position;
    return result;
}

Tween punch_up(TweenManager& tweens, Vec3& p, float elasticity) {
    // Capturing p by reference binds to the caller's vector, so the lambdas stay valid after this
    // function returns, as long as that vector lives.
    return tweens.punch(
        &p, [&] { return p; }, [&](Vec3 v) { p = v; }, vec3::up, 0.5f, 10, elasticity);
}

TEST(TweenValues, PunchSwingsBothWaysAndReturnsExactlyToTheStart) {
    const Vec3 start{1.0f, 2.0f, 3.0f};
    const PathRun full =
        run_path(start, [](TweenManager& m, Vec3& p) { return punch_up(m, p, 1.0f); });
    float high = 0.0f, low = 0.0f, sideways = 0.0f;
    for (const Vec3& o : full.offsets) {
        high = std::max(high, o.y);
        low = std::min(low, o.y);
        sideways = std::max({sideways, std::abs(o.x), std::abs(o.z)});
    }
    EXPECT_GT(high, 0.8f);
    EXPECT_LT(low, -0.5f);
    // Exactly zero: a punch straight up must not leak into the other axes, not even by rounding.
    EXPECT_EQ(sideways, 0.0f);
    EXPECT_EQ(full.last, start);

    const PathRun stiff =
        run_path(start, [](TweenManager& m, Vec3& p) { return punch_up(m, p, 0.0f); });
    float stiff_low = 0.0f;
    for (const Vec3& o : stiff.offsets) stiff_low = std::min(stiff_low, o.y);
    // The small margin allows for rounding.
    EXPECT_GE(stiff_low, -1e-6f);  // no elasticity: never past the start
    EXPECT_EQ(stiff.last, start);
}

PathRun shake_run(Vec3 start, Vec3 strength, float randomness, std::uint32_t seed) {
    // Shakes draw from the global generator, so it has to be seeded before the shake is created
    // for a run to be repeatable.
    Random::global().seed(seed);
    return run_path(start, [&](TweenManager& m, Vec3& p) {
        return m.shake(
            &p, [&] { return p; }, [&](Vec3 v) { p = v; }, 0.5f, strength, 10, randomness);
    });
}

TEST(TweenValues, ShakeStaysWithinItsStrengthRepeatsWithTheSeedAndReturnsExactly) {
    const Vec3 start{1.0f, 2.0f, 3.0f};
    const PathRun first = shake_run(start, Vec3(2.0f), 90.0f, 1234);
    const PathRun again = shake_run(start, Vec3(2.0f), 90.0f, 1234);
    const PathRun other = shake_run(start, Vec3(2.0f), 90.0f, 99);
    float widest = 0.0f;
    for (const Vec3& o : first.offsets) widest = std::max(widest, glm::length(o));
    EXPECT_GT(widest, 1.0f);
    // The limit holds for the length of the offset. Limiting each axis to 2 on its own would allow
    // up to about 3.46.
    EXPECT_LE(widest, 2.0f + 1e-4f);
    EXPECT_EQ(first.last, start);
    EXPECT_EQ(first.offsets, again.offsets);
    EXPECT_NE(first.offsets, other.offsets);

    // Fading out: the last swings are smaller than the first.
    float early = 0.0f, late = 0.0f;
    // The first six frames cover the first 0.1 s, and frames 24 to 29 the last 0.1 s before the
    // end at 0.5.
    for (std::size_t i = 0; i < 6; ++i) early = std::max(early, glm::length(first.offsets[i]));
    for (std::size_t i = 24; i < 30; ++i) late = std::max(late, glm::length(first.offsets[i]));
    EXPECT_LT(late, early);
}

TEST(TweenValues, ShakeStrengthPerAxisAndZeroRandomnessKeepToTheirLines) {
    const Vec3 start{0.0f, 1.0f, 0.0f};
    const PathRun vertical = shake_run(start, Vec3(0.0f, 1.0f, 0.0f), 90.0f, 5);
    for (const Vec3& o : vertical.offsets) {
        // An axis with zero strength must stay exactly still, even at the same randomness as
        // before.
        EXPECT_EQ(o.x, 0.0f);
        EXPECT_EQ(o.z, 0.0f);
    }
    const PathRun straight = shake_run(start, Vec3(1.0f), 0.0f, 5);
    // An early offset sets the direction the rest are compared with. It must not be zero, since a
    // zero vector cannot be normalized.
    const Vec3 line = glm::normalize(straight.offsets[2]);
    for (const Vec3& o : straight.offsets) {
        // Very short offsets are left out, as normalizing them would blow rounding up into a false
        // direction.
        if (glm::length(o) > 1e-3f) {
            // The cross product of two unit vectors has the sine of their angle as its length. It
            // is near 0 for the same and for the opposite direction, so swings to either side
            // pass.
            EXPECT_LT(glm::length(glm::cross(glm::normalize(o), line)), 1e-3f);
        }
    }
    EXPECT_EQ(straight.last, start);
}

}  // namespace
}  // namespace platform
