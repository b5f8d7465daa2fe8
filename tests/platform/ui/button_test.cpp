/*
 * Triggers buttons by name, by direct click and by simulated tap, then checks which listeners ran,
 * in what order, and what a refused press reports. Each test builds canvases and buttons through
 * the shared fixture, adds lambdas that record into locals, triggers the button and compares the
 * record. The fixture's clicks_ counts by button name and hangs on the button as a listener
 * itself, so removing all listeners also stops that count. The last test reads the control list
 * instead of pressing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "ui_fixture.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

TEST_F(UiTest, PressByNameCallsEachListenerOnceInOrder) {
    GameObject& start = make_button(make_canvas(), "StartButton", {540.0f, 960.0f});
    std::vector<int> calls;
    auto& button = *start.get_component<Button>();
    button.add_listener([&] { calls.push_back(1); });
    button.add_listener([&] { calls.push_back(2); });

    ASSERT_TRUE(ui_.press("StartButton"));
    EXPECT_THAT(calls, ElementsAre(1, 2));
    EXPECT_EQ(clicks_["StartButton"], 1);
}

TEST_F(UiTest, PressRefusesHiddenAndLockedControlsAndSaysWhy) {
    GameObject& canvas = make_canvas();
    GameObject& start = make_button(canvas, "StartButton", {540.0f, 960.0f});
    Button& button = *start.get_component<Button>();

    button.set_interactable(false);
    Status s = ui_.press("StartButton");
    EXPECT_EQ(s.error(), "control StartButton is not interactable");

    button.set_interactable(true);
    // The button's own flag is true again by now, so this refusal can only come from the group on
    // the canvas above it.
    CanvasGroup& group = canvas.add_component<CanvasGroup>();
    group.interactable = false;
    EXPECT_EQ(ui_.press("StartButton").error(), "control StartButton is not interactable");
    EXPECT_FALSE(button.is_interactable());
    group.interactable = true;

    button.set_enabled(false);
    EXPECT_EQ(ui_.press("StartButton").error(), "control StartButton is not interactable");
    button.set_enabled(true);

    start.set_active(false);
    // An inactive object, a disabled canvas and an unknown name all give the same wording, so the
    // message does not tell a hidden control from a missing one. Each state is undone before the
    // next, so that one cause is tested at a time.
    EXPECT_EQ(ui_.press("StartButton").error(), "no control named StartButton is shown");
    start.set_active(true);
    canvas.get_component<Canvas>()->set_enabled(false);
    EXPECT_EQ(ui_.press("StartButton").error(), "no control named StartButton is shown");
    EXPECT_EQ(ui_.press("Nothing").error(), "no control named Nothing is shown");
    EXPECT_EQ(clicks_["StartButton"], 0);
}

TEST_F(UiTest, PressPicksTheShownControlOfThatName) {
    GameObject& menu = make_canvas("Menu");
    GameObject& shop = make_canvas("Shop");
    make_button(menu, "Back", {100.0f, 100.0f});
    std::vector<std::string> which;
    menu.find_child("Back")->get_component<Button>()->add_listener(
        [&] { which.push_back("menu"); });
    make_button(shop, "Back", {100.0f, 100.0f});
    shop.find_child("Back")->get_component<Button>()->add_listener(
        [&] { which.push_back("shop"); });
    // Both buttons share a name and a place, and the menu's was made first. A lookup that stopped
    // at the first match would find the hidden one.
    menu.set_active(false);
    ASSERT_TRUE(ui_.press("Back"));
    EXPECT_THAT(which, ElementsAre("shop"));
}

TEST_F(UiTest, ListenersCanBeRemoved) {
    GameObject& o = make_button(make_canvas(), "B", {540.0f, 960.0f});
    Button& b = *o.get_component<Button>();
    int a = 0, c = 0;
    const auto id_a = b.add_listener([&] { ++a; });
    b.add_listener([&] { ++c; });
    EXPECT_TRUE(b.remove_listener(id_a));
    // An id is good for one removal; a second try reports false and leaves the other listener
    // alone.
    EXPECT_FALSE(b.remove_listener(id_a));
    ASSERT_TRUE(b.click());
    EXPECT_EQ(a, 0);
    EXPECT_EQ(c, 1);
    b.remove_all_listeners();
    EXPECT_TRUE(b.click());
    EXPECT_EQ(c, 1);
    // The second click still succeeds with no listeners, but the fixture's counter was removed
    // along with the rest, so it stays at 1.
    EXPECT_EQ(clicks_["B"], 1);
}

TEST_F(UiTest, ListenersChangingTheListDuringAClick) {
    GameObject& o = make_button(make_canvas(), "B", {540.0f, 960.0f});
    Button& b = *o.get_component<Button>();
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference; it holds the real id
    // by the time of the click.
    Button::ListenerId later = 0;
    b.add_listener([&] {
        calls.push_back("first");
        b.remove_listener(later);
        b.add_listener([&] { calls.push_back("added"); });
    });
    later = b.add_listener([&] { calls.push_back("later"); });
    b.click();
    EXPECT_THAT(calls, ElementsAre("first"))
        << "removed ones skip, new ones wait for the next click";
    calls.clear();
    b.click();
    // The second click adds yet another listener, which again has to wait, so "added" appears once
    // and not twice.
    EXPECT_THAT(calls, ElementsAre("first", "added"));
}

TEST_F(UiTest, FaultyListenerIsLoggedAndTheNextOneStillRuns) {
    GameObject& o = make_button(make_canvas(), "Faulty", {540.0f, 960.0f});
    Button& b = *o.get_component<Button>();
    b.remove_all_listeners();
    bool after = false;
    b.add_listener([] { throw MissingReference("a reference was used that was never set"); });
    b.add_listener([&] { after = true; });
    // The exception has to be caught somewhere below tap(); if it escaped, the test would end here
    // and the second listener would never run.
    tap({540.0f, 960.0f});
    EXPECT_TRUE(after);
    EXPECT_EQ(errors("'Faulty'"), 1);
    EXPECT_EQ(errors("never set"), 1);
}

TEST_F(UiTest, CopiesOfAButtonKeepTheirListeners) {
    GameObject& canvas = make_canvas();
    GameObject& tmpl = scene_.create_template("Row");
    make_rect(tmpl, {540.0f, 960.0f}, {200.0f, 100.0f});
    tmpl.add_component<Image>();
    int clicks = 0;
    // The listener goes on the template before the copy is made. The tap lands on the copy under
    // the canvas, and a count of 1 shows that the template's own button does not fire as well.
    tmpl.add_component<Button>().add_listener([&] { ++clicks; });
    scene_.spawn(tmpl, &canvas);
    tap({540.0f, 960.0f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ListControlsShowsEveryButtonUnderACanvas) {
    GameObject& canvas = make_canvas("Main");
    GameObject& panel = scene_.create("Panel", &canvas);
    make_rect(panel, {540.0f, 960.0f}, {1080.0f, 1920.0f});
    make_button(panel, "Play", {100.0f, 100.0f});
    make_button(panel, "Shop", {400.0f, 100.0f}).get_component<Button>()->set_interactable(false);
    GameObject& hidden = make_canvas("Pause");
    make_button(hidden, "Resume", {100.0f, 100.0f});
    hidden.set_active(false);
    scene_.create("World").add_component<Button>();  // not an interface control

    const std::vector<ControlInfo> controls = ui_.list_controls();
    // Four buttons exist, but the one under World has no canvas above it. The rest come in tree
    // order, with hidden ones included.
    ASSERT_EQ(controls.size(), 3u);
    EXPECT_EQ(controls[0].path, "Main/Panel/Play");
    EXPECT_TRUE(controls[0].shown);
    EXPECT_TRUE(controls[0].interactable);
    EXPECT_EQ(controls[1].name, "Shop");
    EXPECT_TRUE(controls[1].shown);
    EXPECT_FALSE(controls[1].interactable);
    EXPECT_EQ(controls[2].path, "Pause/Resume");
    EXPECT_FALSE(controls[2].shown);
    // Nothing locked this button; being hidden is enough for it to be reported as not
    // interactable.
    EXPECT_FALSE(controls[2].interactable);
}

}  // namespace
}  // namespace platform::testing
