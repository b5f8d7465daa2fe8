// A canvas that scales by the screen's short side, and rectangles that take another place when
// the screen turns.

#include <gtest/gtest.h>

#include "platform/ui/orientation_layout.h"
#include "ui_fixture.h"

namespace platform::testing {
namespace {

// The four edges are checked with EXPECT, so one wrong edge does not hide the others. The
// tolerance absorbs float rounding in products such as 0.7 × 2340.
void expect_rect(const Rect& r, Vec2 min, Vec2 max, const char* what) {
    EXPECT_NEAR(r.min.x, min.x, 0.05f) << what;
    EXPECT_NEAR(r.min.y, min.y, 0.05f) << what;
    EXPECT_NEAR(r.max.x, max.x, 0.05f) << what;
    EXPECT_NEAR(r.max.y, max.y, 0.05f) << what;
}

// The scale is the screen's shorter side over the reference's shorter side, so a turn changes the
// canvas shape but not the size of a unit. 960×540 and 540×960 both give 540 / 1080 = 0.5, and the
// canvas is the pixels divided by that. A longer screen gains units along its long side: 2340×1080
// stays at scale 1. A square screen counts as landscape.
TEST(CanvasScale, ShortSideKeepsOneUnitSizeWhicheverWayTheScreenTurns) {
    Scene scene;
    Input& input = scene.add_module<Input>(scene);
    Canvas& canvas = scene.create("c").add_component<Canvas>();
    canvas.scale_mode = CanvasScaleMode::ScaleWithShortSide;
    canvas.reference_resolution = {1920.0f, 1080.0f};
    struct Case {
        int width, height;
        float scale;
        Vec2 size;
        bool landscape;
    };
    for (const Case& c : {Case{960, 540, 0.5f, {1920.0f, 1080.0f}, true},
                          Case{540, 960, 0.5f, {1080.0f, 1920.0f}, false},
                          Case{2340, 1080, 1.0f, {2340.0f, 1080.0f}, true},
                          Case{1080, 2340, 1.0f, {1080.0f, 2340.0f}, false},
                          Case{800, 800, 800.0f / 1080.0f, {1080.0f, 1080.0f}, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ASSERT_TRUE(input.set_screen_size(c.width, c.height));
        EXPECT_FLOAT_EQ(canvas.scale_factor(), c.scale);
        EXPECT_NEAR(canvas.size().x, c.size.x, 0.01f);
        EXPECT_NEAR(canvas.size().y, c.size.y, 0.01f);
        EXPECT_EQ(canvas.is_landscape(), c.landscape);
    }
}

class OrientationLayoutTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject& canvas = make_canvas();
        canvas.get_component<Canvas>()->scale_mode = CanvasScaleMode::ScaleWithShortSide;
        screen_ = &scene_.create("screen", &canvas);
        // Anchors in opposite corners with a zero size delta make this rectangle equal to the
        // canvas, so the panel's fractions below are fractions of the canvas.
        screen_->add_component<RectTransform>().set_anchors(Vec2(0.0f), Vec2(1.0f));
        screen_->get_component<RectTransform>()->set_size_delta(Vec2(0.0f));
        // On the right in landscape, at the top in portrait; a fixed-size child in its corner.
        panel_ = &scene_.create("panel", screen_);
        // The first arrangement serves landscape and the second portrait.
        panel_->add_component<OrientationLayout>().set(
            RectArrangement::stretched({0.6f, 0.0f}, {1.0f, 1.0f}),
            RectArrangement::stretched({0.0f, 0.7f}, {1.0f, 1.0f}));
        panel_->add_component<RectTransform>();
        GameObject& corner = scene_.create("corner", panel_);
        corner_ = &corner.add_component<RectTransform>();
        // With anchors and pivot at the panel's bottom-left, the child spans the panel's min to
        // min + 100, so it shows whether children follow the panel.
        corner_->set_anchors(Vec2(0.0f), Vec2(0.0f));
        corner_->set_pivot(Vec2(0.0f));
        corner_->set_size_delta(Vec2(100.0f));
    }
    RectTransform& panel() { return *panel_->get_component<RectTransform>(); }

    GameObject* screen_ = nullptr;
    GameObject* panel_ = nullptr;
    RectTransform* corner_ = nullptr;
};

// The short side is 1080 units both ways up. Landscape puts the panel's left edge at 0.6 × 1920 =
// 1152, and the tall portrait screen puts its bottom edge at 0.7 × 2340 = 1638. The 960×540 case
// halves the scale, yet expects the same canvas units as 1920×1080.
TEST_F(OrientationLayoutTest, EachTurnOfTheScreenPlacesTheRectangleAndItsChildrenAgain) {
    struct Case {
        int width, height;
        Vec2 min, max;  // the panel, in canvas units
    };
    // Landscape, portrait, and back: every turn is laid out afresh.
    for (const Case& c : {Case{1920, 1080, {1152.0f, 0.0f}, {1920.0f, 1080.0f}},
                          Case{1080, 2340, {0.0f, 1638.0f}, {1080.0f, 2340.0f}},
                          Case{960, 540, {1152.0f, 0.0f}, {1920.0f, 1080.0f}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ASSERT_TRUE(input_.set_screen_size(c.width, c.height));
        frame();
        expect_rect(panel().canvas_rect(), c.min, c.max, "panel");
        expect_rect(corner_->canvas_rect(), c.min, c.min + Vec2(100.0f), "its corner");
    }
}

TEST_F(OrientationLayoutTest, AHiddenRectangleAskedForWhileHiddenHasTheArrangementOfTheShapeNow) {
    frame();  // portrait by the input's default screen
    // Hiding the parent takes the panel and its corner out of the active scene before the turn, so
    // the landscape place must be found although they stay hidden through the next frame.
    screen_->set_active(false);
    ASSERT_TRUE(input_.set_screen_size(1920, 1080));
    frame();
    expect_rect(corner_->canvas_rect(), {1152.0f, 0.0f}, {1252.0f, 100.0f}, "asked while hidden");
}

TEST_F(OrientationLayoutTest, WhatMovesTheRectangleBetweenTurnsIsKeptUntilTheNextTurn) {
    ASSERT_TRUE(input_.set_screen_size(1920, 1080));
    frame();
    // At 1920×1080 the scale is 1, so the world position in pixels moves the rectangle by the same
    // number of canvas units: 1152 - 200 = 952 across and 0 + 50 = 50 up.
    const Vec3 start = panel_->transform().position();
    panel_->transform().set_position(start + Vec3(-200.0f, 50.0f, 0.0f));
    // Two frames pass without a turn, so an arrangement applied again on each frame would undo the
    // move and fail here.
    frame();
    frame();
    EXPECT_NEAR(panel().canvas_rect().min.x, 952.0f, 0.05f) << "a move stays";
    EXPECT_NEAR(panel().canvas_rect().min.y, 50.0f, 0.05f);
    // A turn puts the rectangle where its arrangement says, move or not.
    ASSERT_TRUE(input_.set_screen_size(1080, 1920));
    frame();
    // The portrait bottom edge is 0.7 × 1920 = 1344, with nothing left of the 50 unit shift.
    expect_rect(panel().canvas_rect(), {0.0f, 1344.0f}, {1080.0f, 1920.0f}, "portrait");
    ASSERT_TRUE(input_.set_screen_size(1920, 1080));
    frame();
    expect_rect(panel().canvas_rect(), {1152.0f, 0.0f}, {1920.0f, 1080.0f}, "landscape again");
}

}  // namespace
}  // namespace platform::testing
