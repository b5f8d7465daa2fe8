// The interface keeps its lists of root canvases and of controls between frames; every change to
// the scene that bears on them must show in the next query.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(UiTest, RootCanvasListFollowsEveryChangeToTheScene) {
    GameObject& hud = make_canvas("Hud", 0);
    GameObject& popup = make_canvas("Popup", 2);
    Canvas* hud_canvas = hud.get_component<Canvas>();
    Canvas* popup_canvas = popup.get_component<Canvas>();
    EXPECT_THAT(ui_.canvases_back_to_front(), ElementsAre(hud_canvas, popup_canvas));

    // Sort order and enabled flags are read afresh.
    popup_canvas->sort_order = -1;
    EXPECT_THAT(ui_.canvases_back_to_front(), ElementsAre(popup_canvas, hud_canvas));
    popup_canvas->set_enabled(false);
    EXPECT_THAT(ui_.canvases_back_to_front(), ElementsAre(hud_canvas));
    popup_canvas->set_enabled(true);
    popup_canvas->sort_order = 2;

    // Deactivating and activating an object.
    hud.set_active(false);
    EXPECT_THAT(ui_.canvases_back_to_front(), ElementsAre(popup_canvas));
    hud.set_active(true);
    EXPECT_THAT(ui_.canvases_back_to_front(), ElementsAre(hud_canvas, popup_canvas));

    // A canvas moved under another is no longer a root; moved back out, it is again.
    popup.set_parent(&hud);
    EXPECT_THAT(ui_.canvases_back_to_front(), ElementsAre(hud_canvas));
    popup.set_parent(nullptr);
    EXPECT_THAT(ui_.canvases_back_to_front(), ElementsAre(hud_canvas, popup_canvas));

    // A canvas added to an object that exists already, deep in the tree.
    GameObject& holder = scene_.create("holder");
    GameObject& deep = scene_.create("deep", &holder);
    Canvas& late = deep.add_component<Canvas>();
    late.sort_order = 5;
    EXPECT_THAT(ui_.canvases_back_to_front(), ElementsAre(hud_canvas, popup_canvas, &late));

    // A canvas added above it makes it a nested one.
    Canvas& above = holder.add_component<Canvas>();
    EXPECT_THAT(ui_.canvases_back_to_front(), ElementsAre(hud_canvas, &above, popup_canvas));

    // A destroyed canvas component is gone at once; a destroyed object at the end of the frame.
    scene_.destroy(above);
    EXPECT_THAT(ui_.canvases_back_to_front(), ElementsAre(hud_canvas, popup_canvas, &late));
    frame();
    EXPECT_THAT(ui_.canvases_back_to_front(), ElementsAre(hud_canvas, popup_canvas, &late));
    scene_.destroy(holder);
    frame();
    EXPECT_THAT(ui_.canvases_back_to_front(), ElementsAre(hud_canvas, popup_canvas));

    // Copies of a template bring their canvases with them.
    GameObject& tpl = scene_.create_template("Overlay");
    tpl.add_component<Canvas>().sort_order = 9;
    GameObject& copy = scene_.spawn(tpl);
    EXPECT_THAT(ui_.canvases_back_to_front(),
                ElementsAre(hud_canvas, popup_canvas, copy.get_component<Canvas>()));
    scene_.destroy(copy);
    scene_.destroy(hud);
    scene_.destroy(popup);
    frame();
    EXPECT_THAT(ui_.canvases_back_to_front(), IsEmpty());
}

TEST_F(UiTest, RootCanvasListSeesChangesInPartsOfTheSceneItLookedThroughBefore) {
    // Looked through once with no canvas in them: a world with a prop, an empty stand.
    GameObject& world = scene_.create("World");
    GameObject& prop = scene_.create("Prop", &world);
    GameObject& hud = make_canvas("Hud");
    GameObject& stand = scene_.create("Stand");
    Canvas* hud_canvas = hud.get_component<Canvas>();
    EXPECT_THAT(ui_.canvases_back_to_front(), ElementsAre(hud_canvas));

    // Changes elsewhere in the world leave the list as it was.
    scene_.create("Piece", &world);
    EXPECT_THAT(ui_.canvases_back_to_front(), ElementsAre(hud_canvas));

    // A canvas added deep in the part looked through, and a subtree holding one moved under
    // the stand: the stand now comes after the hud in scene order.
    Canvas& sign = prop.add_component<Canvas>();
    EXPECT_THAT(ui_.canvases_back_to_front(), ElementsAre(&sign, hud_canvas));
    world.set_parent(&stand);
    EXPECT_THAT(ui_.canvases_back_to_front(), ElementsAre(hud_canvas, &sign));

    // A canvas that was below another one is a root once the one above goes.
    GameObject& label = scene_.create("Label", &hud);
    Canvas& inner = label.add_component<Canvas>();
    EXPECT_THAT(ui_.canvases_back_to_front(), ElementsAre(hud_canvas, &sign));
    scene_.destroy(*hud_canvas);
    EXPECT_THAT(ui_.canvases_back_to_front(), ElementsAre(&inner, &sign));
}

TEST_F(UiTest, LayoutPassFollowsEveryChangeToTheTree) {
    GameObject& canvas = make_canvas();
    const Vec2 half = canvas.get_component<Canvas>()->size() * 0.5f;
    GameObject& panel = scene_.create("panel", &canvas);
    make_rect(panel, {300.0f, 300.0f}, {200.0f, 100.0f});
    GameObject& plain = scene_.create("plain", &canvas);
    GameObject& badge = scene_.create("badge", &plain);
    RectTransform& badge_rect = badge.add_component<RectTransform>();
    badge_rect.set_anchors(Vec2(1.0f), Vec2(1.0f));
    badge_rect.set_size_delta(Vec2(10.0f));
    // Only the layout pass writes the local position read here.
    auto badge_at = [&] {
        frame();
        return Vec2(badge.transform().local_position());
    };
    EXPECT_EQ(badge_at(), Vec2(0.0f)) << "a parent without a rectangle is a point";

    RectTransform& plain_rect = plain.add_component<RectTransform>();
    plain_rect.set_anchors(Vec2(0.0f), Vec2(1.0f));
    plain_rect.set_size_delta(Vec2(0.0f));
    EXPECT_EQ(badge_at(), half) << "a rectangle added to the parent";

    badge.set_parent(&panel, false);
    EXPECT_EQ(badge_at(), Vec2(100.0f, 50.0f)) << "moved under another rectangle";

    badge.set_parent(&plain, false);
    EXPECT_EQ(badge_at(), half);
    scene_.destroy(plain_rect);
    EXPECT_EQ(badge_at(), Vec2(0.0f)) << "the parent's rectangle removed";

    GameObject& row = scene_.create_template("row");
    RectTransform& row_rect = row.add_component<RectTransform>();
    row_rect.set_anchors(Vec2(0.0f), Vec2(0.0f));
    GameObject& copy = scene_.spawn(row, &panel);
    frame();
    EXPECT_EQ(Vec2(copy.transform().local_position()), Vec2(-100.0f, -50.0f)) << "a new copy";
}

TEST_F(UiTest, HiddenScreenIsPlacedWhenShownAndWhenAskedWhileHidden) {
    GameObject& canvas = make_canvas();
    GameObject& screen = scene_.create("screen", &canvas);
    RectTransform& screen_rect = make_rect(screen, {300.0f, 300.0f}, {200.0f, 100.0f});
    GameObject& corner = scene_.create("corner", &screen);
    RectTransform& corner_rect = corner.add_component<RectTransform>();
    corner_rect.set_anchors(Vec2(1.0f), Vec2(1.0f));
    corner_rect.set_size_delta(Vec2(10.0f));
    frame();
    EXPECT_EQ(Vec2(corner.transform().local_position()), Vec2(100.0f, 50.0f));

    screen.set_active(false);
    frame();
    screen_rect.set_size_delta({400.0f, 300.0f});
    frame();
    // Asked for while hidden, the rectangle is laid out on the spot.
    const Vec3 asked = corner_rect.position();
    EXPECT_EQ(Vec2(corner.transform().local_position()), Vec2(200.0f, 150.0f));
    EXPECT_EQ(asked, corner.transform().position());

    screen_rect.set_size_delta({600.0f, 500.0f});
    screen.set_active(true);
    frame();
    EXPECT_EQ(Vec2(corner.transform().local_position()), Vec2(300.0f, 250.0f)) << "shown again";
}

std::vector<std::string> paths(const std::vector<ControlInfo>& controls) {
    std::vector<std::string> out;
    for (const ControlInfo& c : controls) out.push_back(c.path + (c.shown ? "" : " hidden"));
    return out;
}

TEST_F(UiTest, ControlListFollowsEveryChangeToTheScene) {
    GameObject& main = make_canvas("Main");
    GameObject& play = make_button(main, "Play", {100.0f, 100.0f});
    EXPECT_THAT(paths(ui_.list_controls()), ElementsAre("Main/Play"));

    // Names, activity and flags are read afresh.
    play.set_name("Start");
    EXPECT_THAT(paths(ui_.list_controls()), ElementsAre("Main/Start"));
    main.get_component<Canvas>()->set_enabled(false);
    EXPECT_THAT(paths(ui_.list_controls()), ElementsAre("Main/Start hidden"));
    main.get_component<Canvas>()->set_enabled(true);
    play.get_component<Button>()->set_interactable(false);
    EXPECT_FALSE(ui_.list_controls().at(0).interactable);
    play.get_component<Button>()->set_interactable(true);

    // A button added to an object that exists already, and one on an inactive object.
    GameObject& panel = scene_.create("Panel", &main);
    GameObject& shop = scene_.create("Shop", &panel);
    shop.add_component<Button>();
    GameObject& pause = make_canvas("Pause");
    pause.set_active(false);
    GameObject& resume = scene_.create("Resume", &pause);
    resume.add_component<Button>();
    EXPECT_THAT(paths(ui_.list_controls()),
                ElementsAre("Main/Start", "Main/Panel/Shop", "Pause/Resume hidden"));
    pause.set_active(true);
    EXPECT_THAT(paths(ui_.list_controls()),
                ElementsAre("Main/Start", "Main/Panel/Shop", "Pause/Resume"));

    // A button outside every canvas counts once a canvas is added above it or it moves under one.
    GameObject& world = scene_.create("World");
    GameObject& lever = scene_.create("Lever", &world);
    lever.add_component<Button>();
    EXPECT_EQ(ui_.list_controls().size(), 3u);
    world.add_component<Canvas>();
    EXPECT_THAT(paths(ui_.list_controls()),
                ElementsAre("Main/Start", "Main/Panel/Shop", "Pause/Resume", "World/Lever"));
    scene_.destroy(*world.get_component<Canvas>());
    EXPECT_EQ(ui_.list_controls().size(), 3u);
    lever.set_parent(&panel);
    EXPECT_THAT(paths(ui_.list_controls()),
                ElementsAre("Main/Start", "Main/Panel/Shop", "Main/Panel/Lever", "Pause/Resume"));

    // Removed buttons and objects leave the list; copies of a template join it.
    scene_.destroy(*shop.get_component<Button>());
    EXPECT_THAT(paths(ui_.list_controls()),
                ElementsAre("Main/Start", "Main/Panel/Lever", "Pause/Resume"));
    scene_.destroy(pause);
    frame();
    EXPECT_THAT(paths(ui_.list_controls()), ElementsAre("Main/Start", "Main/Panel/Lever"));
    GameObject& row = scene_.create_template("Row");
    row.add_component<Button>();
    scene_.spawn(row, &main);
    EXPECT_THAT(paths(ui_.list_controls()),
                ElementsAre("Main/Start", "Main/Panel/Lever", "Main/Row"));
}

}  // namespace
}  // namespace platform::testing
