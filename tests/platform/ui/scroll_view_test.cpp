/*
 * Drives a vertical scroll view with queued touches and checks where its content ends up and
 * whether the button inside still gets its click. The touches pass through the input and the
 * interface frame by frame, and the result is read from the content's canvas rectangle and the
 * normalised position. That position runs from 1 at the top to 0 at the bottom, over the 1200 -
 * 400 = 800 units by which the content exceeds the viewport.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/scroll_view.h"
#include "ui_fixture.h"

namespace platform::testing {
namespace {

// A 400×400 viewport at canvas (340..740, 760..1160) over a list 1200 units tall whose top
// starts at the viewport's top, with a button in its first row.
class ScrollViewTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject& canvas = make_canvas();
        GameObject& view_object = scene_.create("Missions", &canvas);
        make_rect(view_object, {540.0f, 960.0f}, {400.0f, 400.0f});
        view_object.add_component<Image>();
        view_ = &view_object.add_component<ScrollView>();
        GameObject& content_object = scene_.create("Content", &view_object);
        content_ = &content_object.add_component<RectTransform>();
        // Anchors and pivot on the top edge keep the two tops aligned at an anchored y of 0, and
        // the width follows the viewport.
        content_->set_anchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content_->set_pivot({0.5f, 1.0f});
        content_->set_size_delta({0.0f, 1200.0f});
        view_->content = content_;
        GameObject& row = make_button(content_object, "Row", {0.0f, 0.0f}, {400.0f, 100.0f});
        auto& rt = *row.get_component<RectTransform>();
        // The button helper anchors at the bottom-left, so the row is anchored again at the top.
        // Its centre 50 below the edge puts the 100 unit row at 1060..1160.
        rt.set_anchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rt.set_anchored_position({0.0f, -50.0f});
    }
    // Each event gets its own frame, and the stop halfway makes the drag arrive as two moves
    // rather than one jump.
    void drag(Vec2 from, Vec2 to) {
        input_.queue_touch_down(5, from);
        frame();
        input_.queue_touch_move(5, (from + to) * 0.5f);
        frame();
        input_.queue_touch_move(5, to);
        frame();
        input_.queue_touch_up(5, to);
        frame();
    }
    ScrollView* view_ = nullptr;
    RectTransform* content_ = nullptr;
};

TEST_F(ScrollViewTest, DraggingScrollsTheContentWithinItsLimits) {
    EXPECT_FLOAT_EQ(view_->vertical_normalized_position(), 1.0f) << "the top shows";
    drag({540.0f, 800.0f}, {540.0f, 1100.0f});  // finger up 300 px: the list follows
    // The screen matches the reference, so 300 pixels are 300 units: 1160 + 300 = 1460.
    EXPECT_NEAR(content_->canvas_rect().max.y, 1460.0f, 1e-3f);
    EXPECT_NEAR(view_->vertical_normalized_position(), 1.0f - 300.0f / 800.0f, 1e-5f);
    EXPECT_EQ(clicks_["Row"], 0);

    // Two more drags of 370 would bring the total to 1040, past the range of 800, so the content
    // has to stop with its bottom on the viewport's.
    drag({540.0f, 780.0f}, {540.0f, 1150.0f});
    drag({540.0f, 780.0f}, {540.0f, 1150.0f});
    EXPECT_NEAR(view_->vertical_normalized_position(), 0.0f, 1e-5f) << "stops at the bottom";
    EXPECT_NEAR(content_->canvas_rect().min.y, 760.0f, 1e-3f);

    drag({400.0f, 900.0f}, {700.0f, 900.0f});  // horizontal scrolling is off
    EXPECT_NEAR(view_->vertical_normalized_position(), 0.0f, 1e-5f);
    EXPECT_NEAR(content_->canvas_rect().min.x, 340.0f, 1e-3f);
}

TEST_F(ScrollViewTest, SettingTheNormalisedPositionPlacesTheContent) {
    view_->set_vertical_normalized_position(0.5f);
    EXPECT_NEAR(content_->canvas_rect().max.y, 1160.0f + 400.0f, 1e-3f);
    view_->set_vertical_normalized_position(-2.0f);
    EXPECT_NEAR(view_->vertical_normalized_position(), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(view_->horizontal_normalized_position(), 0.0f) << "it fits across";
}

TEST_F(ScrollViewTest, TapOnARowClicksButADragDoesNot) {
    tap({540.0f, 1110.0f});
    EXPECT_EQ(clicks_["Row"], 1);
    input_.queue_touch_down(8, {540.0f, 1110.0f});
    frame();
    input_.queue_touch_move(8, {540.0f, 1115.0f});  // under the drag threshold
    frame();
    input_.queue_touch_up(8, {540.0f, 1115.0f});
    frame();
    EXPECT_EQ(clicks_["Row"], 2);
    EXPECT_FLOAT_EQ(view_->vertical_normalized_position(), 1.0f);

    // The whole 30 units count towards the scroll, including the part travelled before the press
    // became a drag. The finger is still over the row when it lifts, so the missing click comes
    // from the drag and not from the place of release.
    drag({540.0f, 1110.0f}, {540.0f, 1140.0f});
    EXPECT_EQ(clicks_["Row"], 2) << "the press became a drag";
    EXPECT_NEAR(view_->vertical_normalized_position(), 1.0f - 30.0f / 800.0f, 1e-5f);
}

TEST_F(ScrollViewTest, PressesOnTheViewBelongToTheInterface) {
    input_.queue_touch_down(3, {540.0f, 800.0f});
    // The frame must not report a press to the game when the touch lands on the view, here below
    // the row.
    EXPECT_FALSE(frame().pressed);
    input_.queue_touch_up(3, {540.0f, 800.0f});
    frame();
}

}  // namespace
}  // namespace platform::testing
