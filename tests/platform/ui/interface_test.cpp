/*
 * Feeds touches through the input queue and checks whether the interface or the game gets them.
 * Queued touches take effect at the next frame(), which returns the pointer state as the game sees
 * it. A press that lands on a usable button is claimed and stays claimed until the touch ends, and
 * the click comes only with the release. Other tests ask hit_test() directly which graphic stops
 * the ray and which button, if any, takes the press.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace platform::testing {
namespace {

TEST_F(UiTest, TapOnButtonClicksOnReleaseAndNeverReachesTheGame) {
    GameObject& canvas = make_canvas();
    make_button(canvas, "Start", {540.0f, 960.0f});
    input_.queue_touch_down(1, {560.0f, 980.0f});
    const PointerView pressed = frame();
    EXPECT_FALSE(pressed.pressed) << "the press landed on a button";
    EXPECT_FALSE(pressed.held);
    ASSERT_EQ(pressed.touches.size(), 1u);
    // A claimed touch is still listed, with its flag set; only the pressed, held and released
    // states are withheld from the game.
    EXPECT_TRUE(pressed.touches[0].claimed);
    EXPECT_EQ(clicks_["Start"], 0) << "clicks on release";

    input_.queue_touch_up(1, {560.0f, 980.0f});
    const PointerView released = frame();
    EXPECT_FALSE(released.released);
    EXPECT_EQ(clicks_["Start"], 1);
    // An extra frame with no input shows that the release is not handled twice.
    frame();
    EXPECT_EQ(clicks_["Start"], 1);
}

TEST_F(UiTest, TapBesideAButtonReachesTheGame) {
    make_button(make_canvas(), "Start", {540.0f, 960.0f});
    input_.queue_touch_down(1, {540.0f, 1020.0f});  // 10 px above the top edge
    EXPECT_TRUE(frame().pressed);
    input_.queue_touch_up(1, {540.0f, 1020.0f});
    EXPECT_TRUE(frame().released);
    EXPECT_EQ(clicks_["Start"], 0);
}

TEST_F(UiTest, ReleasingAwayFromTheButtonOrCancellingClicksNothing) {
    make_button(make_canvas(), "Start", {540.0f, 960.0f});
    input_.queue_touch_down(1, {540.0f, 960.0f});
    frame();
    // The move and the release arrive in the same frame, so the button has to be judged by where
    // the touch ended, not by where it began.
    input_.queue_touch_move(1, {540.0f, 1400.0f});
    input_.queue_touch_up(1, {540.0f, 1400.0f});
    const PointerView v = frame();
    EXPECT_FALSE(v.released) << "the touch stays the interface's after leaving the button";
    input_.queue_touch_down(2, {540.0f, 960.0f});
    frame();
    // The finger is still over the button here, so it is the cancel alone that prevents the click.
    input_.queue_touch_cancel(2);
    frame();
    EXPECT_EQ(clicks_["Start"], 0);
}

TEST_F(UiTest, OfOverlappingButtonsOnlyTheTopOneFires) {
    GameObject& canvas = make_canvas();
    make_button(canvas, "Under", {540.0f, 960.0f});
    make_button(canvas, "Over", {600.0f, 960.0f});  // later sibling: drawn on top
    GameObject& parent = make_button(canvas, "Parent", {300.0f, 300.0f});
    make_button(parent, "Child", {100.0f, 50.0f});  // fills its parent, drawn over it

    // The buttons are 200 wide: Under spans x 440 to 640 and Over 500 to 700. So 580 lies on both,
    // and 460 on Under alone.
    tap({580.0f, 960.0f});
    // The click stops at the child's button; the parent is a button too, but does not get it as
    // well.
    tap({300.0f, 300.0f});
    tap({460.0f, 960.0f});  // only the lower one is here
    EXPECT_EQ(clicks_["Over"], 1);
    EXPECT_EQ(clicks_["Child"], 1);
    EXPECT_EQ(clicks_["Parent"], 0);
    EXPECT_EQ(clicks_["Under"], 1);
}

TEST_F(UiTest, HigherSortOrderCanvasIsHitFirstWhateverItsPlaceInTheScene) {
    // The popup is created first, so scene order alone would put it underneath; only its sort
    // order of 5 brings it to the front.
    make_button(make_canvas("Popup", 5), "Top", {540.0f, 960.0f});
    make_button(make_canvas("Hud", 0), "Bottom", {540.0f, 960.0f});
    tap({540.0f, 960.0f});
    EXPECT_EQ(clicks_["Top"], 1);
    EXPECT_EQ(clicks_["Bottom"], 0);

    // With equal orders the later canvas is drawn, and hit, first.
    scene_.find("Hud")->get_component<Canvas>()->sort_order = 5;
    tap({540.0f, 960.0f});
    EXPECT_EQ(clicks_["Bottom"], 1);
    // Counts add up over both taps, so an unchanged 1 means the second tap missed this button.
    EXPECT_EQ(clicks_["Top"], 1);
}

TEST_F(UiTest, GroupThatDoesNotBlockRaycastsLetsTheTapThrough) {
    make_button(make_canvas("Back", 0), "Behind", {540.0f, 960.0f});
    GameObject& front = make_canvas("Front", 1);
    GameObject& panel = scene_.create("Panel", &front);
    make_rect(panel, {540.0f, 960.0f}, {1080.0f, 1920.0f});
    CanvasGroup& group = panel.add_component<CanvasGroup>();
    make_button(panel, "Covered", {540.0f, 960.0f});

    // The flag sits on the panel but also covers the button beneath it in the tree, so the ray
    // passes both and reaches the canvas behind.
    group.blocks_raycasts = false;
    tap({540.0f, 960.0f});
    EXPECT_EQ(clicks_["Covered"], 0);
    EXPECT_EQ(clicks_["Behind"], 1);

    // With nothing behind, the press is the game's.
    scene_.find("Behind")->set_active(false);
    // Touch down and up are queued by hand instead of using tap(), so that the press itself can be
    // looked at between them.
    input_.queue_touch_down(9, {540.0f, 960.0f});
    EXPECT_TRUE(frame().pressed);
    input_.queue_touch_up(9, {540.0f, 960.0f});
    frame();
    EXPECT_EQ(clicks_["Covered"], 0);

    group.blocks_raycasts = true;
    tap({540.0f, 960.0f});
    EXPECT_EQ(clicks_["Covered"], 1);
}

TEST_F(UiTest, WhatStopsAPressAndWhatItGoesTo) {
    GameObject& canvas = make_canvas();
    GameObject& button = make_button(canvas, "Play", {540.0f, 960.0f});
    GameObject& label = scene_.create("Label", &button);
    make_rect(label, {100.0f, 50.0f}, {200.0f, 100.0f});
    label.add_component<Text>("Play");

    // A label inside the button passes the press up to the button.
    InterfaceHit hit = ui_.hit_test({540.0f, 960.0f});
    // The two results can differ: graphic is the topmost thing the ray met, while button is found
    // by going up the tree from there.
    EXPECT_EQ(hit.graphic, label.get_component<Text>());
    EXPECT_EQ(hit.button, button.get_component<Button>());

    // Not a raycast target: the press falls to what is below.
    label.get_component<Text>()->raycast_target = false;
    // Both have to be switched off, since either the label or the button's own image would be
    // enough to catch the ray.
    button.get_component<Image>()->raycast_target = false;
    hit = ui_.hit_test({540.0f, 960.0f});
    EXPECT_EQ(hit.graphic, nullptr);
    EXPECT_FALSE(hit.claims_press());
    button.get_component<Image>()->raycast_target = true;

    // A panel drawn over the button stops the ray; no control is there, so the game has it.
    GameObject& cover = scene_.create("Cover", &canvas);
    make_rect(cover, {540.0f, 960.0f}, {400.0f, 400.0f});
    cover.add_component<Image>();
    hit = ui_.hit_test({540.0f, 960.0f});
    EXPECT_EQ(hit.graphic, cover.get_component<Image>());
    EXPECT_EQ(hit.button, nullptr);
    // The cover has to go, or it would keep stopping the ray and the checks below would pass
    // without ever reaching the button.
    cover.set_active(false);

    // A locked button takes no click and passes none to what lies behind it.
    button.get_component<Button>()->set_interactable(false);
    hit = ui_.hit_test({540.0f, 960.0f});
    EXPECT_EQ(hit.button, nullptr);
    input_.queue_touch_down(1, {540.0f, 960.0f});
    // With no usable button at this point the press is not claimed, so the game sees it.
    EXPECT_TRUE(frame().pressed);
    input_.queue_touch_up(1, {540.0f, 960.0f});
    frame();
    EXPECT_EQ(clicks_["Play"], 0);

    // Hidden (inactive) controls are not hit at all.
    button.get_component<Button>()->set_interactable(true);
    // Confirms that the button can be hit again, so that the miss below is down to the canvas
    // alone.
    EXPECT_NE(ui_.hit_test({540.0f, 960.0f}).button, nullptr);
    canvas.get_component<Canvas>()->set_enabled(false);
    EXPECT_EQ(ui_.hit_test({540.0f, 960.0f}).graphic, nullptr);
}

TEST_F(UiTest, ButtonsFollowTheScreenSize) {
    ASSERT_TRUE(input_.set_screen_size(720, 1280));  // two thirds of the reference
    GameObject& canvas = make_canvas();
    make_button(canvas, "Corner", {900.0f, 1800.0f});
    tap({900.0f, 1800.0f});
    EXPECT_EQ(clicks_["Corner"], 0) << "that is off this screen";
    // The layout scales by 720 / 1080 = 2/3, so the button's centre at (900, 1800) lands on the
    // pixel (600, 1200).
    tap({600.0f, 1200.0f});
    EXPECT_EQ(clicks_["Corner"], 1);
}

TEST(InterfaceModuleOrder, WorksWhenAddedBeforeInput) {
    Scene scene;
    // Interface goes in before the Input it depends on, the reverse of the natural order. Touches
    // must still be routed in the frame they arrive, or the game would see a press that belongs to
    // a button.
    scene.add_module<Interface>(scene);
    Input& input = scene.add_module<Input>(scene);
    GameObject& canvas = scene.create("Canvas");
    canvas.add_component<Canvas>();
    GameObject& b = scene.create("B", &canvas);
    auto& rt = b.add_component<RectTransform>();
    // As large as the reference screen, so the button covers the middle, where the scripted tap
    // lands; that position is given as fractions of the screen.
    rt.set_size_delta({1080.0f, 1920.0f});
    b.add_component<Image>();
    int clicks = 0;
    b.add_component<Button>().add_listener([&] { ++clicks; });

    ASSERT_TRUE(input.script_tap({0.5f, 0.5f}));
    // The scripted tap spans two steps: this one carries the press, which is claimed though the
    // touch still counts, and the next carries the release that clicks.
    scene.step(0.016f);
    EXPECT_FALSE(input.pointer_pressed_this_frame()) << "routed in the frame it began";
    EXPECT_EQ(input.touch_count(), 1);
    scene.step(0.016f);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace platform::testing
