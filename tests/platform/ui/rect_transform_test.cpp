/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size delta into
 * rectangles, in canvas units and in screen pixels. The canvas scale links the two: a screen size
 * set on the input and the canvas settings decide the scale, and the rectangles are then read back
 * at that scale. Most expected numbers assume the 1080×1920 reference, where one unit is one pixel
 * on a screen of that size. Other cases follow the chain the opposite way, from a moved transform
 * or a screen point back to canvas units.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace platform::testing {
namespace {

// The label is a std::string because callers build it at run time from the case name and the
// screen width.
void expect_rect(const Rect& r, Vec2 min, Vec2 max, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-2f) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-2f) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-2f) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-2f) << what;
}

// One rectangle's settings and the corners they must produce. The name also serves as the object's
// name in the scene, so it has to be unique within the table.
struct LayoutCase {
    const char* what;
    Vec2 anchor_min, anchor_max, pivot, anchored, size_delta;
    Vec2 canvas_min, canvas_max;  // expected, in canvas units on the reference screen
};

// An anchor span gives a base size, the size delta is added to it, and the anchored position moves
// the pivot from the anchor point. For "centre" the pivot lands at (540 + 100, 960 - 50) = (640,
// 910), and half of 200×100 on each side gives 540..740 × 860..960. For "stretch" the size is 1080
// - 40 by 1920 - 60 = 1040×1860 around (530, 950).
const LayoutCase kLayouts[] = {
    {"centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {100.0f, -50.0f},
     {200.0f, 100.0f},
     {540.0f, 860.0f},
     {740.0f, 960.0f}},
    {"stretch",
     {0.0f, 0.0f},
     {1.0f, 1.0f},
     {0.5f, 0.5f},
     {-10.0f, -10.0f},
     {-40.0f, -60.0f},
     {10.0f, 20.0f},
     {1050.0f, 1880.0f}},
    {"top-right corner",
     {1.0f, 1.0f},
     {1.0f, 1.0f},
     {1.0f, 1.0f},
     {-20.0f, -30.0f},
     {100.0f, 50.0f},
     {960.0f, 1840.0f},
     {1060.0f, 1890.0f}},
    {"bottom strip",
     {0.0f, 0.0f},
     {1.0f, 0.0f},
     {0.5f, 0.0f},
     {0.0f, 40.0f},
     {0.0f, 200.0f},
     {0.0f, 40.0f},
     {1080.0f, 240.0f}},
};

TEST_F(UiTest, RectanglesInCanvasUnitsAndPixelsAtTwoScreenSizes) {
    GameObject& canvas = make_canvas();
    // The objects are built once, before the screen changes, so the second size tests that
    // existing rectangles are worked out again.
    for (const LayoutCase& c : kLayouts) {
        GameObject& o = scene_.create(c.what, &canvas);
        auto& rt = o.add_component<RectTransform>();
        rt.set_anchors(c.anchor_min, c.anchor_max);
        rt.set_pivot(c.pivot);
        rt.set_anchored_position(c.anchored);
        rt.set_size_delta(c.size_delta);
    }
    // Same aspect at two thirds of the size: canvas units stay, pixels scale.
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{720, 1280}}) {
        ASSERT_TRUE(input_.set_screen_size(w, h));
        // The canvas matches the width, so width over 1080 is the whole scale: 720 / 1080 = 2/3.
        const float s = static_cast<float>(w) / 1080.0f;
        for (const LayoutCase& c : kLayouts) {
            const auto& rt = *scene_.find(c.what)->get_component<RectTransform>();
            const std::string what = std::string(c.what) + " at " + std::to_string(w);
            expect_rect(rt.canvas_rect(), c.canvas_min, c.canvas_max, what);
            expect_rect(rt.screen_rect(), c.canvas_min * s, c.canvas_max * s, what);
            // The world position is that of the pivot in pixels, not of the centre. For "top-right
            // corner" the pivot is the max corner, (1060, 1890) at full size.
            const Vec2 pivot_px = (c.canvas_min + (c.canvas_max - c.canvas_min) * c.pivot) * s;
            EXPECT_NEAR(rt.position().x, pivot_px.x, 1e-2f) << what;
            EXPECT_NEAR(rt.position().y, pivot_px.y, 1e-2f) << what;
        }
    }
}

TEST_F(UiTest, StretchFollowsTheCanvasShapeWhileCentredKeepsItsSize) {
    GameObject& canvas = make_canvas();
    GameObject& full = scene_.create("full", &canvas);
    auto& stretch = full.add_component<RectTransform>();
    stretch.set_anchors({0.0f, 0.0f}, {1.0f, 1.0f});
    stretch.set_size_delta({0.0f, 0.0f});
    GameObject& box = scene_.create("box", &canvas);
    auto& centred = box.add_component<RectTransform>();
    // Only the size is set, so the expected numbers rely on the default anchors and pivot being
    // the centre.
    centred.set_size_delta({300.0f, 300.0f});

    // A wider screen, matching the width: 1440/1080 pixels per unit, canvas 1080×1440 units.
    ASSERT_TRUE(input_.set_screen_size(1440, 1920));
    EXPECT_FLOAT_EQ(canvas.get_component<Canvas>()->scale_factor(), 4.0f / 3.0f);
    expect_rect(stretch.canvas_rect(), {0.0f, 0.0f}, {1080.0f, 1440.0f}, "stretch, width");
    expect_rect(stretch.screen_rect(), {0.0f, 0.0f}, {1440.0f, 1920.0f}, "stretch px, width");
    // 300 units at 4/3 pixels each are 400 pixels, so the box reaches 200 to each side of the
    // screen's centre (720, 960).
    expect_rect(centred.screen_rect(), {520.0f, 760.0f}, {920.0f, 1160.0f}, "centred, width");

    // Matching the height instead: one pixel per unit, canvas 1440×1920 units.
    canvas.get_component<Canvas>()->set_match_width_or_height(1.0f);
    // No frame runs after the setting changes, so the rectangles must follow it as soon as they
    // are read.
    expect_rect(stretch.canvas_rect(), {0.0f, 0.0f}, {1440.0f, 1920.0f}, "stretch, height");
    expect_rect(centred.screen_rect(), {570.0f, 810.0f}, {870.0f, 1110.0f}, "centred, height");
    EXPECT_EQ(stretch.size(), Vec2(1440.0f, 1920.0f));
}

// The width ratio is 2160 / 1080 = 2 and the height ratio 960 / 1920 = 0.5. Halfway between them
// in logarithms is 1, where a plain average would give 1.25.
TEST(CanvasScale, BlendsWidthAndHeightInLogSpace) {
    Scene scene;
    Input& input = scene.add_module<Input>(scene);
    Canvas& canvas = scene.create("c").add_component<Canvas>();
    ASSERT_TRUE(input.set_screen_size(2160, 960));  // twice as wide, half as tall
    canvas.set_match_width_or_height(0.5f);
    EXPECT_FLOAT_EQ(canvas.scale_factor(), 1.0f);
    canvas.set_match_width_or_height(0.0f);
    EXPECT_FLOAT_EQ(canvas.scale_factor(), 2.0f);
    canvas.set_match_width_or_height(3.0f);  // clamped to 1
    EXPECT_FLOAT_EQ(canvas.scale_factor(), 0.5f);
    canvas.scale_mode = CanvasScaleMode::ConstantPixelSize;
    canvas.constant_scale_factor = 3.0f;
    EXPECT_FLOAT_EQ(canvas.scale_factor(), 3.0f);
    // Every setting counts, whatever was worked out before it changed.
    canvas.scale_mode = CanvasScaleMode::ScaleWithScreenSize;
    // The match is still 1 after the detour through the constant mode, so the height alone
    // decides: 960 / 1920 = 0.5. Below, a reference height of 480 gives 960 / 480 = 2, and a
    // screen 1920 tall gives 4.
    EXPECT_FLOAT_EQ(canvas.scale_factor(), 0.5f);
    canvas.reference_resolution = {1080.0f, 480.0f};
    EXPECT_FLOAT_EQ(canvas.scale_factor(), 2.0f);
    ASSERT_TRUE(input.set_screen_size(2160, 1920));
    EXPECT_FLOAT_EQ(canvas.scale_factor(), 4.0f);
}

TEST_F(UiTest, NestedRectanglesLayOutInTheirParent) {
    GameObject& canvas = make_canvas();
    GameObject& panel = scene_.create("panel", &canvas);
    make_rect(panel, {540.0f, 960.0f}, {600.0f, 400.0f});  // 240..840 × 760..1160
    GameObject& left = scene_.create("left", &panel);
    auto& half = left.add_component<RectTransform>();
    // The anchors span the left half of the panel, 300×400 units, and the negative delta takes 20
    // off each dimension. Around the centre (390, 960) that leaves 250..530 × 770..1150.
    half.set_anchors({0.0f, 0.0f}, {0.5f, 1.0f});
    half.set_size_delta({-20.0f, -20.0f});
    expect_rect(half.canvas_rect(), {250.0f, 770.0f}, {530.0f, 1150.0f}, "left half");
    EXPECT_EQ(half.rect().size(), Vec2(280.0f, 380.0f));

    // Scaling the parent (a punch on a panel) scales the children's pixels around its pivot.
    panel.transform().set_local_scale(Vec3(2.0f, 2.0f, 1.0f));
    // Each edge doubles its distance from the panel's pivot (540, 960): the left one goes to 540 -
    // 2 × 290 = -40 and the right one to 540 - 2 × 10 = 520. The hit checks below therefore have
    // to use the scaled edges.
    expect_rect(half.screen_rect(), {-40.0f, 580.0f}, {520.0f, 1340.0f}, "scaled parent");
    EXPECT_TRUE(half.contains_screen_point({0.0f, 600.0f}));
    EXPECT_FALSE(half.contains_screen_point({530.0f, 600.0f}));
}

TEST_F(UiTest, OffsetsMoveTheEdgesOfAStretchedRectangle) {
    GameObject& canvas = make_canvas();
    auto& rt = scene_.create("bar", &canvas).add_component<RectTransform>();
    rt.set_anchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt.set_size_delta({0.0f, 0.0f});
    // Each offset is the distance of one corner from its own anchor, so the right edge ends at
    // 1080 - 30 = 1050. Reading the min offset after the max was set shows that moving one corner
    // leaves the other in place.
    rt.set_offset_min({10.0f, 20.0f});
    rt.set_offset_max({-30.0f, -40.0f});
    expect_rect(rt.canvas_rect(), {10.0f, 20.0f}, {1050.0f, 1880.0f}, "offsets");
    EXPECT_EQ(rt.offset_min(), Vec2(10.0f, 20.0f));
    EXPECT_EQ(rt.offset_max(), Vec2(-30.0f, -40.0f));
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPosition) {
    GameObject& canvas = make_canvas();
    GameObject& knob = scene_.create("knob", &canvas);
    RectTransform& rt = make_rect(knob, {200.0f, 300.0f}, {50.0f, 50.0f});
    EXPECT_EQ(Vec2(knob.transform().position()), Vec2(200.0f, 300.0f)) << "world reads in pixels";

    knob.transform().set_position({260.0f, 310.0f, 0.0f});  // as a tween would
    // No frame has run since the transform was written, so the anchored position must already
    // reflect it.
    EXPECT_EQ(rt.anchored_position(), Vec2(260.0f, 310.0f));
    rt.set_position({100.0f, 100.0f, 0.0f});
    EXPECT_EQ(rt.anchored_position(), Vec2(100.0f, 100.0f));

    // The move is kept in canvas units when the screen changes.
    ASSERT_TRUE(input_.set_screen_size(540, 960));
    frame();
    EXPECT_EQ(rt.anchored_position(), Vec2(100.0f, 100.0f));
    // The anchored position stays at 100 units, and half the screen makes that 50 pixels.
    EXPECT_NEAR(knob.transform().position().x, 50.0f, 1e-3f);
    EXPECT_NEAR(knob.transform().position().y, 50.0f, 1e-3f);
}

TEST_F(UiTest, ScreenPointsInALocalSpace) {
    GameObject& canvas = make_canvas();
    ASSERT_TRUE(input_.set_screen_size(540, 960));  // half scale
    GameObject& area = scene_.create("area", &canvas);
    RectTransform& rt = make_rect(area, {540.0f, 960.0f}, {400.0f, 200.0f});
    // Local space has its origin at the pivot, which lies at (540, 960) × 0.5 in pixels.
    EXPECT_EQ(rt.screen_to_local({270.0f, 480.0f}), Vec2(0.0f, 0.0f));
    // The offset from the pivot is (100, -50) pixels, and dividing by the scale of 0.5 gives (200,
    // -100) units, the rectangle's bottom-right corner.
    const Vec2 local = rt.screen_to_local({370.0f, 430.0f});
    EXPECT_NEAR(local.x, 200.0f, 1e-3f);
    EXPECT_NEAR(local.y, -100.0f, 1e-3f);
    const Vec2 back = rt.local_to_screen(local);
    EXPECT_NEAR(back.x, 370.0f, 1e-3f);
    EXPECT_NEAR(back.y, 430.0f, 1e-3f);
}

}  // namespace
}  // namespace platform::testing
