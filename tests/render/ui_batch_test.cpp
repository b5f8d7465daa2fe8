// The interface batch's geometry: fills, cuts and glyph quads, without GL.

#include <gtest/gtest.h>

#include <cmath>

#include "render/ui/ui_batch.h"

namespace render {
namespace {

using platform::FillMethod;
using platform::Vec2;

// Adds the signed areas of the triangles that fan out from fan[0] and drops the sign only at the
// end, so either winding gives the same result. Fewer than three points give 0.
float area(const std::vector<Vec2>& fan) {
    float a = 0.0f;
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge unsigned number for
    // an empty fan.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vec2 u = fan[i] - fan[0], v = fan[i + 1] - fan[0];
        a += 0.5f * (u.x * v.y - u.y * v.x);
    }
    return std::abs(a);
}

// Averages the triangles' centroids, each weighted by its area. The sign is dropped per triangle,
// so this holds only for fans whose triangles all turn the same way. A fan without area would
// divide zero by zero.
Vec2 centroid(const std::vector<Vec2>& fan) {
    Vec2 sum(0.0f);
    float total = 0.0f;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vec2 u = fan[i] - fan[0], v = fan[i + 1] - fan[0];
        const float a = std::abs(0.5f * (u.x * v.y - u.y * v.x));
        sum += a * (fan[0] + fan[i] + fan[i + 1]) / 3.0f;
        total += a;
    }
    return sum / total;
}

TEST(UiBatchFill, CoversTheFilledShareOfTheRectangle) {
    // Used by the 0.1 sweep: it turns 0.2 pi (36 degrees) from the middle of an edge, a right
    // triangle with legs 0.5 and 0.5 * tan(36°), so its area is 0.125 * 0.727, about 0.091.
    constexpr float k_pi = 3.14159265f;
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        Vec2 centroid;  // where the filled part sits (negative: not checked)
    };
    // Origin picks the side the fill grows from. Horizontal from 1 with amount 0.25 covers x from
    // 0.75 to 1, which puts its centroid at 0.875.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}},
        {FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {0.875f, 0.5f}},
        {FillMethod::Vertical, 0, true, 0.3f, 0.3f, {0.5f, 0.15f}},
        {FillMethod::Vertical, 1, true, 0.5f, 0.5f, {0.5f, 0.75f}},
        {FillMethod::Horizontal, 0, true, 1.0f, 1.0f, {0.5f, 0.5f}},
        // Radial sweeps from the middle of an edge: each eighth reaches the next corner.
        {FillMethod::Radial360, 0, true, 0.125f, 0.125f, {-1, -1}},
        {FillMethod::Radial360, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}},
        {FillMethod::Radial360, 0, false, 0.5f, 0.5f, {0.75f, 0.5f}},
        {FillMethod::Radial360, 2, true, 0.5f, 0.5f, {0.75f, 0.5f}},
        {FillMethod::Radial360, 1, true, 0.5f, 0.5f, {0.5f, 0.25f}},
        {FillMethod::Radial360, 3, true, 0.75f, 0.75f, {-1, -1}},
        {FillMethod::Radial360, 0, true, 0.1f, 0.125f * std::tan(0.2f * k_pi), {-1, -1}},
        {FillMethod::Radial360, 0, true, 0.999f, 0.999f, {-1, -1}},
        {FillMethod::Radial360, 0, true, 1.0f, 1.0f, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        const auto fan = UiBatch::fill_polygon({c.method, c.origin, c.clockwise, c.amount});
        const std::string what = std::to_string(static_cast<int>(c.method)) + "/" +
                                 std::to_string(c.origin) + "/" + std::to_string(c.amount) +
                                 (c.clockwise ? " cw" : " ccw");
        // Fatal, because centroid() below needs a fan with area.
        ASSERT_GE(fan.size(), 3u) << what;
        // A sweep is measured by angle, not area: at 0.999 the uncovered sliver is about 0.0008
        // rather than 0.001, which this tolerance absorbs.
        EXPECT_NEAR(area(fan), c.area, 2e-3f) << what;
        for (Vec2 p : fan) {
            EXPECT_GE(p.x, -1e-5f) << what;
            EXPECT_LE(p.x, 1.0f + 1e-5f) << what;
            EXPECT_GE(p.y, -1e-5f) << what;
            EXPECT_LE(p.y, 1.0f + 1e-5f) << what;
        }
        if (c.centroid.x >= 0.0f) {
            // Half sweeps: a clockwise one from the bottom covers the left half, and so on.
            const Vec2 got = centroid(fan);
            EXPECT_NEAR(got.x, c.centroid.x, 0.02f) << what;
            EXPECT_NEAR(got.y, c.centroid.y, 0.02f) << what;
        }
    }
}

TEST(UiBatchFill, NothingShowsWhenEmpty) {
    // NaN fails every ordered comparison, so a plain amount <= 0 test would let it through.
    for (float amount : {0.0f, -1.0f, std::nanf("")})
        for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360})
            EXPECT_TRUE(UiBatch::fill_polygon({m, 0, true, amount}).empty());

    UiBatch batch;
    batch.add_shape(OrientedRect::from_rect({{0, 0}, {10, 10}}), {1, 1, 1, 0}, {});  // invisible
    batch.add_shape(OrientedRect::from_rect({{0, 0}, {0, 10}}), {1, 1, 1, 1}, {});   // no width
    batch.add_shape(OrientedRect::from_rect({{0, 0}, {10, 10}}), {1, 1, 1, 1}, {},
                    {FillMethod::Horizontal, 0, true, 0.0f});
    EXPECT_TRUE(batch.empty());
}

TEST(UiBatch, ShapesCarryTheirFrameAndClip) {
    UiBatch batch;
    batch.set_white_texel({2, 2});
    batch.set_clip({{5, 6}, {70, 80}});
    // A rotated frame: 40 wide along (0, 1), 20 tall along (-1, 0).
    const OrientedRect turned{{100, 100}, {0, 40}, {-20, 0}};
    batch.add_shape(turned, {1, 0.5f, 0, 1}, {50.0f, 3.0f},
                    {FillMethod::Horizontal, 0, true, 0.5f});
    ASSERT_EQ(batch.vertices().size(), 4u);
    ASSERT_EQ(batch.indices().size(), 6u);
    const UiVertex& v0 = batch.vertices()[0];
    // v2 is the corner opposite v0, at (0.5, 1) of the frame: (100, 100) + 0.5 * (0, 40) + (-20,
    // 0) = (80, 120).
    const UiVertex& v2 = batch.vertices()[2];
    // The half fill ends halfway along the frame's own x axis.
    EXPECT_FLOAT_EQ(v2.x, 100.0f - 20.0f);
    EXPECT_FLOAT_EQ(v2.y, 100.0f + 20.0f);
    // The cut is measured in the whole frame's pixels, centred on it.
    EXPECT_FLOAT_EQ(v0.lx, -20.0f);
    EXPECT_FLOAT_EQ(v0.ly, -10.0f);
    EXPECT_FLOAT_EQ(v2.lx, 0.0f);
    // The half sizes stay those of the whole 40 by 20 frame although only half is filled, so a
    // partial fill keeps the full shape's outline.
    EXPECT_FLOAT_EQ(v0.hx, 20.0f);
    EXPECT_FLOAT_EQ(v0.hy, 10.0f);
    EXPECT_FLOAT_EQ(v0.radius, 10.0f);  // held to half the smaller side
    EXPECT_FLOAT_EQ(v0.ring, 3.0f);
    // 0.5 * 255 is 127.5, so the channel is rounded up rather than cut to 127.
    EXPECT_EQ(v0.rgba[1], 128);
    EXPECT_FLOAT_EQ(v0.tx, 2.0f);
    EXPECT_FLOAT_EQ(v0.cx0, 5.0f);
    EXPECT_FLOAT_EQ(v0.cy1, 80.0f);

    // Clearing also drops the clip rectangle, so one set for earlier shapes does not carry over.
    batch.clear();
    EXPECT_TRUE(batch.empty());
    EXPECT_EQ(batch.clip().min.x, UiBatch::no_clip().min.x);
}

TEST(UiBatch, GlyphsSampleTheirTexelsUpright) {
    UiBatch batch;
    // Corners run anticlockwise from the bottom left; the texel box is left 30, top 40, right 35,
    // bottom 50.
    batch.add_glyph({Vec2(0, 0), Vec2(10, 0), Vec2(10, 20), Vec2(0, 20)}, 30, 40, 35, 50,
                    {1, 1, 1, 1}, 0.4f);
    ASSERT_EQ(batch.vertices().size(), 4u);
    // The atlas's rows run top-down: the quad's bottom samples the glyph's last row.
    EXPECT_FLOAT_EQ(batch.vertices()[0].ty, 50.0f);
    EXPECT_FLOAT_EQ(batch.vertices()[3].ty, 40.0f);
    EXPECT_FLOAT_EQ(batch.vertices()[1].tx, 35.0f);
    EXPECT_FLOAT_EQ(batch.vertices()[0].edge, 0.4f);
    EXPECT_EQ(batch.indices().size(), 6u);
}

}  // namespace
}  // namespace render
