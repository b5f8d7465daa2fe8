// Two colliders told to ignore each other: no contacts and no push between them, whatever
// Bullet object each is tested with, while every other pair goes on as before.

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace platform::testing {
namespace {

// Every listener made here writes to one journal, with the object's name in front, as in
// "sensor:enter:floor". Object names therefore have to differ within a test.
class ColliderIgnoreTest : public PhysicsTest {
  protected:
    ContactLog& listen(GameObject& o) { return o.add_component<ContactLog>(&journal_, o.name()); }

    /// A kinematic body at `position` with two solid child boxes, 1 m to its left and right.
    GameObject& two_handed(std::string name, Vec3 position) {
        GameObject& o = scene_.create(name);
        o.transform().set_position(position);
        o.add_component<RigidBody>().set_is_kinematic(true);
        // The left hand is created first because the tests take child(0) to be the left one. The
        // hands get no body of their own, so both boxes are parts of the parent's body.
        for (float side : {-1.0f, 1.0f}) {
            GameObject& hand = scene_.create(side < 0 ? name + ".left" : name + ".right", &o);
            hand.transform().set_local_position({side, 0.0f, 0.0f});
            hand.add_component<BoxCollider>(Vec3(0.4f));
            listen(hand);
        }
        return o;
    }

    std::vector<std::string> journal_;
};

TEST_F(ColliderIgnoreTest, ATriggerIgnoringTheFloorHearsTheRestAndHearsTheFloorAgainWhenToldTo) {
    GameObject& floor = static_box("floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    // The post spans y 0.25 to 0.75. It reaches into the sensor's sphere, which ends at 0.5, but
    // stays clear of the floor's top at 0, so the sensor overlaps both while they do not touch
    // each other.
    static_box("post", {0.0f, 0.5f, 0.0f}, Vec3(0.5f));
    GameObject& sensor = scene_.create("sensor");
    sensor.add_component<RigidBody>().set_is_kinematic(true);
    Collider& zone = sensor.add_component<SphereCollider>(0.5f);
    zone.set_is_trigger(true);
    listen(sensor);
    Collider& ground = *floor.get_component<Collider>();
    world_.ignore_collision(zone, ground);
    // Asked with the colliders swapped: the order in which a pair is given makes no difference.
    EXPECT_TRUE(world_.collision_ignored(ground, zone));
    steps(3);
    EXPECT_EQ(count_of(journal_, "sensor:enter:floor"), 0);
    EXPECT_EQ(count_of(journal_, "sensor:stay:floor"), 0);
    EXPECT_EQ(count_of(journal_, "sensor:enter:post"), 1);
    // The step that reports the enter reports no stay, so three steps give one enter and two
    // stays.
    EXPECT_EQ(count_of(journal_, "sensor:stay:post"), 2);
    EXPECT_EQ(world_.narrowphase_pair_count(), 1u) << "only the post is worked out";

    // Disabled and enabled again, the floor is still ignored.
    floor.get_component<Collider>()->set_enabled(false);
    steps(1);
    floor.get_component<Collider>()->set_enabled(true);
    steps(1);
    EXPECT_EQ(count_of(journal_, "sensor:enter:floor"), 0);

    // Passing false lifts the rule. The overlap never ended, yet it counts as new: the first of
    // the next two steps enters and the second stays.
    world_.ignore_collision(zone, ground, false);
    EXPECT_FALSE(world_.collision_ignored(zone, ground));
    steps(2);
    EXPECT_EQ(count_of(journal_, "sensor:enter:floor"), 1) << "overlapping it already";
    EXPECT_EQ(count_of(journal_, "sensor:stay:floor"), 1);
    EXPECT_EQ(count_of(journal_, "sensor:exit:post"), 0) << "the post's pair was left alone";
}

TEST_F(ColliderIgnoreTest, IgnoringATouchingColliderEndsTheStayWithAnExit) {
    static_box("wall", Vec3(0.0f), Vec3(1.0f));
    GameObject& sensor = scene_.create("sensor");
    sensor.add_component<RigidBody>().set_is_kinematic(true);
    Collider& zone = sensor.add_component<SphereCollider>(0.5f);
    zone.set_is_trigger(true);
    listen(sensor);
    steps(2);
    ASSERT_EQ(count_of(journal_, "sensor:stay:wall"), 1);
    // The pair is cut off while it overlaps. Listeners that saw the enter still need the matching
    // exit, and the stay count must not grow after it.
    world_.ignore_collision(zone, *scene_.find("wall")->get_component<Collider>());
    steps(2);
    EXPECT_EQ(count_of(journal_, "sensor:exit:wall"), 1);
    EXPECT_EQ(count_of(journal_, "sensor:stay:wall"), 1);
}

TEST_F(ColliderIgnoreTest, ABoxFallsThroughTheFloorItIgnoresAndTheOtherLandsOnIt) {
    GameObject& floor = static_box("floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    GameObject& ghost = body_box("ghost", {-2.0f, 1.0f, 0.0f}, Vec3(0.5f));
    GameObject& crate = body_box("crate", {2.0f, 1.0f, 0.0f}, Vec3(0.5f));
    listen(ghost);
    listen(crate);
    world_.ignore_collision(*ghost.get_component<Collider>(), *floor.get_component<Collider>());
    steps(100);
    // A hundred steps of 0.02 s are 2 s, in which a free fall covers some 19 m, so -5 is passed
    // with ease. The crate rests at 0.25, half its edge above the floor's top at 0.
    EXPECT_LT(ghost.transform().position().y, -5.0f);
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f);
    EXPECT_EQ(count_of(journal_, "ghost:hit:floor"), 0);
    EXPECT_EQ(count_of(journal_, "crate:hit:floor"), 1);
}

TEST_F(ColliderIgnoreTest, OnePartOfABodyIgnoresAColliderWhileItsOtherPartsStillTouchIt) {
    // Against a static collider, then against another body's parts (compound against compound).
    static_box("post", Vec3(0.0f), {3.0f, 0.5f, 0.5f});
    // The hands' boxes sit at x = -1 and 1, and the post reaches from -1.5 to 1.5, so it overlaps
    // both.
    GameObject& hands = two_handed("hands", Vec3(0.0f));
    Collider& left = *hands.child(0).get_component<Collider>();
    world_.ignore_collision(left, *scene_.find("post")->get_component<Collider>());
    steps(1);
    EXPECT_EQ(count_of(journal_, "hands.left:hit:post"), 0);
    EXPECT_EQ(count_of(journal_, "hands.right:hit:post"), 1);

    // Raised by 0.3, each 0.4 m box still overlaps its counterpart by 0.1 in height, and the
    // post's top at 0.25 lies above their undersides at 0.1.
    GameObject& other = two_handed("other", {0.0f, 0.3f, 0.0f});
    Collider& other_left = *other.child(0).get_component<Collider>();
    world_.ignore_collision(left, other_left);
    steps(1);
    EXPECT_EQ(count_of(journal_, "hands.left:hit:other.left"), 0);
    EXPECT_EQ(count_of(journal_, "other.left:hit:hands.left"), 0);
    EXPECT_EQ(count_of(journal_, "hands.right:hit:other.right"), 1);
    // The rule belongs to a pair of colliders, not to a body: hands.left ignores both the post and
    // other.left, but those two still touch each other.
    EXPECT_EQ(count_of(journal_, "other.left:hit:post"), 1) << "its own pairs are its own";
}

}  // namespace
}  // namespace platform::testing
