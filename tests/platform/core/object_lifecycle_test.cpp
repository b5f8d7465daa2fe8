/*
 * Follows objects from creation to destruction: when references go missing, when hooks run, what a
 * spawned copy shares with its template, and what reparenting keeps. Destruction is deferred, so
 * the tests look at a doomed object both before and after the frame that removes it. Activation
 * works through the tree, so a child of an inactive parent waits for its created hook. Where hooks
 * matter, they are read from the journal, which is cleared once the setup lines are no longer of
 * interest.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

TEST_F(SceneTest, DestroyedObjectReadsMissingOnlyAfterTheFrameEnds) {
    GameObject& parent = scene_.create("parent");
    GameObject& child = scene_.create("child", &parent);
    auto& rec = child.add_component<Recorder>(&journal, "child");
    Ref<GameObject> parent_ref(parent);
    Ref<GameObject> child_ref(child);
    Ref<Recorder> rec_ref(rec);
    // Lets the child have its first frame now, so that the journal cleared below holds nothing but
    // the lines of its removal.
    frames(1);
    const std::size_t before = scene_.object_count();
    journal.clear();

    // The child is never destroyed by name; it goes because it belongs to the parent's subtree,
    // which is why the count below falls by 2.
    scene_.destroy(parent);
    EXPECT_TRUE(parent_ref.alive()) << "still readable until the frame ends";
    EXPECT_EQ(child_ref->name(), "child");
    EXPECT_EQ(scene_.find("child"), &child);

    frames(1);
    EXPECT_FALSE(parent_ref.alive());
    EXPECT_FALSE(child_ref.alive());
    EXPECT_EQ(rec_ref.get(), nullptr);
    EXPECT_THROW((void)child_ref->name(), MissingReference);
    EXPECT_EQ(scene_.object_count(), before - 2);
    EXPECT_EQ(scene_.find("child"), nullptr);
    // The destroyed object got no per-frame hooks in the frame it was removed in.
    EXPECT_THAT(journal, ElementsAre("child:disabled", "child:destroyed"));
}

// Uses a reference that is never set, in every frame.
class Faulty : public Cloneable<Faulty, Behaviour> {
  public:
    Ref<GameObject> target;

  protected:
    // The unset reference raises an error here, which ends this hook call but neither the frame
    // nor the behaviour: it is called again in the next frame and fails again.
    void on_update() override { target->set_name("x"); }
};

TEST_F(SceneTest, FaultyBehaviourIsLoggedAndTheFrameGoesOn) {
    scene_.create("bad").add_component<Faulty>();
    scene_.create("good").add_component<Recorder>(&journal, "good");
    journal.clear();
    frames(2, 0.0f);
    // One error for each of the two frames, so a failing behaviour is not switched off after its
    // first failure.
    EXPECT_EQ(errors("Faulty"), 2);
    EXPECT_EQ(errors("every frame"), 2);
    // The second frame has no "first" line, and neither frame has a physics line, as both are 0 s
    // long.
    EXPECT_THAT(journal, ElementsAre("good:first", "good:update", "good:after", "good:update",
                                     "good:after"));
}

// Holds references to parts of its own subtree and to something outside it.
class Linked : public Cloneable<Linked, Behaviour> {
  public:
    Ref<GameObject> inner;
    Ref<GameObject> outer;
    Ref<Linked> sibling;
    std::vector<Ref<GameObject>> list;
    int created_count = 0;

  protected:
    void on_created() override { ++created_count; }
};

TEST_F(SceneTest, SpawnCopiesSubtreeAndRepointsInternalReferences) {
    GameObject& world_thing = scene_.create("world");
    GameObject& tmpl = scene_.create_template("enemy");
    tmpl.set_tag("nullenemy");
    GameObject& hand = scene_.create("hand", &tmpl);
    hand.transform().set_local_position({0.0f, 1.0f, 0.5f});
    auto& root_link = tmpl.add_component<Linked>();
    auto& hand_link = hand.add_component<Linked>();
    // inner, sibling and the first list entry point into the template's subtree, so a copy must
    // have them changed to its own parts. outer and the second list entry point outside it and
    // must stay as they are.
    root_link.inner = &hand;
    root_link.outer = &world_thing;
    root_link.sibling = &hand_link;
    root_link.list = {Ref<GameObject>(hand), Ref<GameObject>(world_thing)};
    // A template runs no created hook. That also lets the copy's count of 1 prove a single call,
    // as the count it was cloned from is still 0.
    EXPECT_EQ(root_link.created_count, 0);
    EXPECT_EQ(scene_.find_with_tag("nullenemy"), nullptr) << "templates are not in the scene";

    GameObject& copy = scene_.spawn(tmpl, {3.0f, 0.0f, 0.0f}, identity_rotation());
    auto* link = copy.get_component<Linked>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->created_count, 1) << "created hook ran before spawn returned";
    GameObject* copied_hand = copy.find_child("hand");
    ASSERT_NE(copied_hand, nullptr);
    EXPECT_EQ(link->inner.get(), copied_hand);
    EXPECT_EQ(link->sibling.get(), copied_hand->get_component<Linked>());
    EXPECT_EQ(link->outer.get(), &world_thing);
    EXPECT_EQ(link->list[0].get(), copied_hand);
    EXPECT_EQ(link->list[1].get(), &world_thing);
    EXPECT_EQ(root_link.inner.get(), &hand) << "the template keeps its own references";
    EXPECT_EQ(copy.tag(), "nullenemy");
    EXPECT_EQ(scene_.find_with_tag("nullenemy"), &copy);
    // The spawn position (3, 0, 0) plus the hand's local (0, 1, 0.5), with no rotation, puts the
    // copied hand at x = 3 and y = 1.
    const Vec3 p = copied_hand->transform().position();
    EXPECT_FLOAT_EQ(p.x, 3.0f);
    EXPECT_FLOAT_EQ(p.y, 1.0f);
}

TEST_F(SceneTest, ActivationRunsEnabledAndDisabledHooksAcrossTheSubtree) {
    GameObject& screen = scene_.create("screen");
    // Done before the button exists, so the button is inactive through its parent and not through
    // a flag of its own.
    screen.set_active(false);
    GameObject& button = scene_.create("button", &screen);
    auto& rec = button.add_component<Recorder>(&journal, "b");
    EXPECT_TRUE(journal.empty()) << "created waits until the object is active in the scene";
    EXPECT_EQ(scene_.find("button"), nullptr);

    screen.set_active(true);
    EXPECT_THAT(journal, ElementsAre("b:created", "b:enabled"));
    EXPECT_EQ(scene_.find("button"), &button);
    // Toggling the behaviour and toggling a parent object give the same disabled and enabled pair.
    // Created is not repeated by either.
    rec.set_enabled(false);
    rec.set_enabled(true);
    screen.set_active(false);
    screen.set_active(true);
    EXPECT_THAT(journal, ElementsAre("b:created", "b:enabled", "b:disabled", "b:enabled",
                                     "b:disabled", "b:enabled"));
    journal.clear();
    rec.set_enabled(false);
    frames(1);
    EXPECT_THAT(journal, ElementsAre("b:disabled")) << "a disabled behaviour gets no frame hooks";
}

TEST_F(SceneTest, SetParentKeepsWorldPoseOrLocalValues) {
    GameObject& a = scene_.create("a");
    a.transform().set_position({10.0f, 0.0f, 0.0f});
    a.transform().set_euler_angles({0.0f, 90.0f, 0.0f});
    GameObject& b = scene_.create("b");
    b.transform().set_position({10.0f, 0.0f, 1.0f});

    // With true the world pose is kept and the local values are worked out anew from a's pose.
    b.set_parent(&a, true);
    EXPECT_NEAR(b.transform().position().z, 1.0f, 1e-5f);
    // a faces +x, so b (1 m along world +z) is 1 m to a's left: local x = -1.
    EXPECT_NEAR(b.transform().local_position().x, -1.0f, 1e-5f);

    GameObject& c = scene_.create("c");
    c.transform().set_position({0.0f, 0.0f, 2.0f});
    // With false the local values are kept, so c moves in the world: 2 m along a's forward, which
    // is world +x, from x = 10 gives x = 12.
    c.set_parent(&a, false);
    EXPECT_NEAR(c.transform().local_position().z, 2.0f, 1e-5f);
    EXPECT_NEAR(c.transform().position().x, 12.0f, 1e-5f);

    // c is already a child of a, so a would become its own ancestor. The call logs an error and
    // leaves a without a parent.
    a.set_parent(&c);  // a cycle is refused
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(errors("descendant"), 1);
}

TEST_F(SceneTest, TimedDestroyAndScheduledCalls) {
    struct Caller : Cloneable<Caller, Behaviour> {};
    GameObject& o = scene_.create("o");
    auto& caller = o.add_component<Caller>();
    int calls = 0;  // outside the behaviour, which is destroyed below
    // First call after 1 s, then one each 0.5 s.
    scene_.invoke_repeating(
        caller, [&] { ++calls; }, 1.0f, 0.5f);
    GameObject& doomed = scene_.create("doomed");
    Ref<GameObject> doomed_ref(doomed);
    scene_.destroy(doomed, 1.0f);
    // 59/60 s is just short of 1 s, so neither the call nor the timed destroy is due yet.
    frames(59, 1.0f / 60.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(doomed_ref.alive());
    frames(1, 1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(doomed_ref.alive());
    frames(60, 1.0f / 60.0f);
    // The second further second adds the calls at 1.5 s and 2 s to the one at 1 s.
    EXPECT_EQ(calls, 3);
    scene_.destroy(o);
    // Two more seconds would have brought four more calls had the owner lived.
    frames(120, 1.0f / 60.0f);
    EXPECT_EQ(calls, 3) << "calls end with their owner";
}

}  // namespace
}  // namespace platform::testing
