// A kept search for one type of component finds, after every kind of change, what a search of the
// whole scene finds, in the same order.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/component_search.h"
#include "scene_fixture.h"

namespace platform::testing {
namespace {

class Marker : public Cloneable<Marker, Component> {};

TEST_F(SceneTest, AKeptSearchFindsWhatAWholeSceneSearchFindsAfterEachChange) {
    ComponentSearch<Marker> search;
    const auto same_as_whole_scene = [&] {
        EXPECT_EQ(search.find(scene_), scene_.find_objects_of_type<Marker>());
    };
    GameObject& world = scene_.create("World");
    GameObject& prop = scene_.create("Prop", &world);
    GameObject& rig = scene_.create("Rig");
    GameObject& hand = scene_.create("Hand", &rig);
    Marker& held = hand.add_component<Marker>();
    GameObject& shelf = scene_.create("Shelf");
    same_as_whole_scene();

    // Found deep in a part with nothing found before, then again where one was found.
    Marker& on_prop = prop.add_component<Marker>();
    same_as_whole_scene();
    scene_.create("Other", &hand).add_component<Marker>();
    same_as_whole_scene();
    // Moved under a later root, hidden and shown, removed at once, destroyed at the frame's end.
    world.set_parent(&shelf);
    same_as_whole_scene();
    rig.set_active(false);
    same_as_whole_scene();
    rig.set_active(true);
    same_as_whole_scene();
    scene_.destroy(held);
    same_as_whole_scene();
    scene_.destroy(prop);
    scene_.step(0.0f);
    same_as_whole_scene();
    EXPECT_THAT(search.find(scene_), ::testing::Not(::testing::Contains(&on_prop)));
    // A copy of a template brings its own.
    GameObject& tpl = scene_.create_template("Crate");
    scene_.create("Lid", &tpl).add_component<Marker>();
    scene_.spawn(tpl, &shelf);
    same_as_whole_scene();
    EXPECT_EQ(search.find(scene_).size(), 2u);
}

}  // namespace
}  // namespace platform::testing
