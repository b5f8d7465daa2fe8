/*
 * Drives a physics world step by step and checks which contact hooks run, in what order and with
 * what data, for triggers and solid colliders that are moved, switched off or destroyed. Tests
 * place kinematic, static and dynamic objects and give the listening ones a ContactLog, which
 * writes lines such as "a:enter:b" to one shared journal. A change made through a transform or a
 * collider shows up there once a step has run, so the tests step first and then read counts or
 * order. Where points, normals, velocities or impulses matter, they read the collisions kept in
 * the log itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class ContactTest : public PhysicsTest {
  protected:
    /// A kinematic body with a trigger sphere and a journal.
    GameObject& kinematic_trigger(std::string name, Vec3 position, float radius = 0.5f) {
        GameObject& o = scene_.create(name);
        o.transform().set_position(position);
        // Being kinematic keeps it where the test puts it, out of reach of gravity. The body is
        // also needed for its overlaps with static colliders to be reported.
        o.add_component<RigidBody>().set_is_kinematic(true);
        o.add_component<SphereCollider>(radius).set_is_trigger(true);
        o.add_component<ContactLog>(&journal_, name);
        return o;
    }
    ContactLog& listen(GameObject& o) { return o.add_component<ContactLog>(&journal_, o.name()); }

    // Logs keep this vector's address. As a member of the derived fixture it is destroyed before
    // the base class's members, so a hook run during their teardown would write to a dead vector.
    std::vector<std::string> journal_;
};

TEST_F(ContactTest, KinematicTriggersEnterStayAndExit) {
    GameObject& a = kinematic_trigger("a", {-3.0f, 0.0f, 0.0f});
    kinematic_trigger("b", {3.0f, 0.0f, 0.0f});
    steps(2);
    EXPECT_TRUE(journal_.empty());

    // a slides through b and out the other side, 0.1 m a step.
    for (int i = 0; i < 80; ++i) {
        a.transform().translate({0.1f, 0.0f, 0.0f});
        steps(1);
    }
    EXPECT_EQ(count_of(journal_, "a:enter:b"), 1);
    EXPECT_EQ(count_of(journal_, "b:enter:a"), 1);
    EXPECT_EQ(count_of(journal_, "a:exit:b"), 1);
    EXPECT_EQ(count_of(journal_, "b:exit:a"), 1);
    // Overlapping while the centres are less than 1 m apart: x in (2, 4), about 19 steps.
    EXPECT_GE(count_of(journal_, "a:stay:b"), 17);
    // Both objects are triggers with a log, so each overlap is told to either side, once per step.
    EXPECT_EQ(count_of(journal_, "a:stay:b"), count_of(journal_, "b:stay:a"));
    EXPECT_LT(first_of(journal_, "a:enter:b"), first_of(journal_, "a:stay:b"));
    EXPECT_LT(first_of(journal_, "a:stay:b"), first_of(journal_, "a:exit:b"));
    // A pair that has parted must also leave the world's bookkeeping, not merely fall silent.
    EXPECT_EQ(world_.contact_pair_count(), 0u);

    // The hooks run inside the physics step: frame time is the step.
    for (float dt : a.get_component<ContactLog>()->delta_times) EXPECT_FLOAT_EQ(dt, 0.02f);
}

TEST_F(ContactTest, OnePairEndsAsAnotherBeginsWhileAThirdHolds) {
    kinematic_trigger("zone", Vec3(0.0f), 1.0f);
    // The small spheres overlap the zone but not one another: "holds" and "leaves" are 1 m apart
    // with radii of 0.2, and "comes" will arrive about 0.7 m from "holds".
    kinematic_trigger("holds", {0.5f, 0.0f, 0.0f}, 0.2f);
    GameObject& leaves = kinematic_trigger("leaves", {-0.5f, 0.0f, 0.0f}, 0.2f);
    GameObject& comes = kinematic_trigger("comes", {5.0f, 0.0f, 0.0f}, 0.2f);
    steps(2);
    leaves.transform().set_position({-5.0f, 0.0f, 0.0f});
    comes.transform().set_position({0.0f, 0.5f, 0.0f});
    // Cleared after the moves and before the single step, so the exit, the enter and the stay
    // below all come from the same step.
    journal_.clear();
    steps(1);
    EXPECT_EQ(count_of(journal_, "zone:exit:leaves"), 1);
    EXPECT_EQ(count_of(journal_, "zone:enter:comes"), 1);
    EXPECT_EQ(count_of(journal_, "zone:stay:holds"), 1);
    EXPECT_EQ(count_of(journal_, "zone:exit:holds"), 0);

    journal_.clear();
    steps(3);
    EXPECT_EQ(count_of(journal_, "zone:stay:holds"), 3);
    EXPECT_EQ(count_of(journal_, "zone:stay:comes"), 3);
    EXPECT_EQ(count_of(journal_, "zone:exit:comes") + count_of(journal_, "zone:exit:holds"), 0);
}

TEST_F(ContactTest, TriggerReportsWithStaticCollidersOnlyWhenOneSideHasABody) {
    GameObject& wall = static_box("wall", Vec3(0.0f), Vec3(1.0f));
    listen(wall);
    GameObject& zone = scene_.create("zone");
    zone.add_component<BoxCollider>(Vec3(2.0f)).set_is_trigger(true);
    listen(zone);
    // The probe supplies the only body. Centred on the wall's top face at y = 0.5, it overlaps the
    // wall and also the zone, which reaches up to 1.
    GameObject& probe = kinematic_trigger("probe", {0.0f, 0.5f, 0.0f});
    steps(2);
    EXPECT_EQ(count_of(journal_, "probe:enter:wall"), 1);
    EXPECT_EQ(count_of(journal_, "wall:enter:probe"), 1);
    EXPECT_EQ(count_of(journal_, "probe:enter:zone"), 1);
    EXPECT_EQ(count_of(journal_, "zone:enter:probe"), 1);
    // The static trigger and the static wall overlap, but neither has a body.
    EXPECT_EQ(count_of(journal_, "zone:enter:wall"), 0);
    EXPECT_EQ(count_of(journal_, "wall:enter:zone"), 0);

    probe.transform().set_position({10.0f, 0.0f, 0.0f});
    steps(1);
    EXPECT_EQ(count_of(journal_, "probe:exit:wall"), 1);
    EXPECT_EQ(count_of(journal_, "zone:exit:probe"), 1);
}

TEST_F(ContactTest, DisablingATriggerEndsItsStaysAndEnablingItEntersAfresh) {
    GameObject& zone = kinematic_trigger("zone", Vec3(0.0f), 1.0f);
    // The last argument makes the crate kinematic, so it stays inside the zone instead of falling
    // out of it during the test.
    GameObject& crate = body_box("crate", Vec3(0.0f), Vec3(0.5f), true);
    listen(crate);
    auto& trigger = *zone.get_component<SphereCollider>();
    steps(3);
    EXPECT_EQ(count_of(journal_, "zone:enter:crate"), 1);
    EXPECT_EQ(count_of(journal_, "crate:enter:zone"), 1);

    journal_.clear();
    trigger.set_enabled(false);
    steps(3);
    // The order of the two sides is left open on purpose; only the set of entries matters. An
    // exact list also proves that no stay slipped in during the three steps.
    EXPECT_THAT(journal_, UnorderedElementsAre("zone:exit:crate", "crate:exit:zone"))
        << "one exit on both sides, then nothing while disabled";

    journal_.clear();
    trigger.set_enabled(true);
    steps(1);
    EXPECT_THAT(journal_, UnorderedElementsAre("zone:enter:crate", "crate:enter:zone"));

    // Off and on again between two steps: still an exit, then a fresh enter.
    journal_.clear();
    trigger.set_enabled(false);
    trigger.set_enabled(true);
    steps(1);
    // Split into halves because the order between them matters: both exits have to come before
    // both enters, while the order within a half is free.
    ASSERT_EQ(journal_.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(journal_.begin(), journal_.begin() + 2),
                UnorderedElementsAre("zone:exit:crate", "crate:exit:zone"));
    EXPECT_THAT(std::vector<std::string>(journal_.begin() + 2, journal_.end()),
                UnorderedElementsAre("zone:enter:crate", "crate:enter:zone"));

    // Deactivating the object: its own behaviours are off, the other side hears the exit.
    journal_.clear();
    zone.set_active(false);
    steps(2);
    EXPECT_THAT(journal_, ElementsAre("crate:exit:zone"));
}

TEST_F(ContactTest, KinematicLimbStrikingAKinematicBodyPartReportsOneCollision) {
    GameObject& limb = body_box("limb", {-2.0f, 0.0f, 0.0f}, {0.2f, 0.2f, 1.0f}, true);
    GameObject& part = body_box("part", Vec3(0.0f), Vec3(0.5f), true);
    ContactLog& limb_log = listen(limb);
    ContactLog& part_log = listen(part);
    steps(1);

    // Sweep the limb right through the part and out: 0.05 m a step over 4 m.
    float limb_x_at_hit = 0.0f;
    // The limb goes from x = -2 to 2. Its half width of 0.1 and the part's 0.25 mean that they
    // overlap only between -0.35 and 0.35, so the sweep ends with the two well apart.
    for (int i = 0; i < 80; ++i) {
        limb.transform().translate({0.05f, 0.0f, 0.0f});
        steps(1);
        // Zero means "not recorded yet": the position is taken on the first step that shows a
        // collision and kept from then on.
        if (part_log.collisions.size() == 1 && limb_x_at_hit == 0.0f)
            limb_x_at_hit = limb.transform().position().x;
    }
    ASSERT_EQ(part_log.collisions.size(), 1u);
    ASSERT_EQ(limb_log.collisions.size(), 1u);
    EXPECT_EQ(count_of(journal_, "part:hit:limb"), 1);
    EXPECT_EQ(count_of(journal_, "limb:hit:part"), 1);
    // The limb's face (x + 0.1) meets the part's face (-0.25) at about x = -0.35.
    EXPECT_NEAR(limb_x_at_hit, -0.35f, 0.06f);

    const Collision& hit = part_log.collisions[0];
    EXPECT_EQ(hit.collider, limb.get_component<BoxCollider>());
    EXPECT_EQ(hit.game_object, &limb);
    EXPECT_EQ(hit.body, limb.get_component<RigidBody>());
    ASSERT_FALSE(hit.contacts.empty());
    for (const ContactPoint& p : hit.contacts) {
        // The points lie near the part's left face. The tolerance allows for one 0.05 m step of
        // depth, since contact is noticed only after the limb has moved.
        EXPECT_NEAR(p.point.x, -0.25f, 0.06f);
        // The limb is 0.2 m high, so no contact can lie further than 0.1 m from the middle, plus a
        // little slack.
        EXPECT_LE(std::abs(p.point.y), 0.11f);
        EXPECT_GT(p.normal.x, 0.9f) << "from the limb towards the part";
        EXPECT_LE(p.separation, 0.01f);
        EXPECT_EQ(p.this_collider, part.get_component<BoxCollider>());
        EXPECT_EQ(p.other_collider, limb.get_component<BoxCollider>());
    }
    // A kinematic body is moved by its transform, so its speed has to be derived from the distance
    // covered in a step: 0.05 m in 0.02 s is 2.5 m/s.
    EXPECT_NEAR(hit.relative_velocity.x, 0.05f / 0.02f, 1e-3f) << "the limb comes at it";
    const Collision& back = limb_log.collisions[0];
    // The other side gets the same contact seen from its end: the normal is reversed and
    // this_collider is the limb's own.
    EXPECT_LT(back.contacts[0].normal.x, -0.9f);
    EXPECT_EQ(back.contacts[0].this_collider, limb.get_component<BoxCollider>());

    // Coming back through is a new touch.
    for (int i = 0; i < 80; ++i) {
        limb.transform().translate({-0.05f, 0.0f, 0.0f});
        steps(1);
    }
    EXPECT_EQ(part_log.collisions.size(), 2u);
}

TEST_F(ContactTest, KinematicAgainstStaticReportsAndStaticPairsNever) {
    GameObject& wall = static_box("wall", Vec3(0.0f), Vec3(1.0f));
    GameObject& other_wall = static_box("other_wall", {0.5f, 0.0f, 0.0f}, Vec3(1.0f));
    listen(wall);
    listen(other_wall);
    GameObject& blade = body_box("blade", {-3.0f, 0.0f, 0.0f}, Vec3(0.3f), true);
    listen(blade);
    // The blade stops at x = 0, still inside the wall. It first touches at about -0.65, so it
    // overlaps for several steps, yet each side may report only one hit.
    for (int i = 0; i < 30; ++i) {
        blade.transform().translate({0.1f, 0.0f, 0.0f});
        steps(1);
    }
    EXPECT_EQ(count_of(journal_, "blade:hit:wall"), 1);
    EXPECT_EQ(count_of(journal_, "wall:hit:blade"), 1);
    // The two walls overlap from x = 0 to 0.5, but neither has a body, so the pair must stay
    // silent.
    EXPECT_EQ(count_of(journal_, "wall:hit:other_wall"), 0);
    EXPECT_EQ(count_of(journal_, "other_wall:hit:wall"), 0);
}

TEST_F(ContactTest, StaticColliderMovedByGameCodeIsTouchedAtItsNewPlaceOnly) {
    GameObject& wall = static_box("wall", Vec3(0.0f), Vec3(1.0f));
    kinematic_trigger("old_spot", Vec3(0.0f), 0.3f);
    kinematic_trigger("new_spot", {0.0f, 0.0f, 5.0f}, 0.3f);
    steps(5);  // the wall lies still long enough to sleep
    EXPECT_EQ(count_of(journal_, "old_spot:enter:wall"), 1);
    EXPECT_EQ(count_of(journal_, "new_spot:enter:wall"), 0);
    journal_.clear();
    // The wall has no body and was asleep; its collider must still follow the transform, or the
    // old spot would go on reporting a wall that has left.
    wall.transform().set_position({0.0f, 0.0f, 5.0f});
    steps(1);
    // One step has to bring both the exit and the enter. The wall has no log, so only the two
    // spheres write entries.
    EXPECT_THAT(journal_, UnorderedElementsAre("old_spot:exit:wall", "new_spot:enter:wall"));
    journal_.clear();
    steps(2);
    EXPECT_THAT(journal_, ElementsAre("new_spot:stay:wall", "new_spot:stay:wall"));
}

TEST_F(ContactTest, ColliderTurnedIntoATriggerStopsCollidingAndOverlapsInstead) {
    GameObject& floor = static_box("floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    listen(floor);
    GameObject& box = body_box("box", {0.0f, 0.5f, 0.0f}, Vec3(1.0f));
    listen(box);
    frames(30);
    EXPECT_EQ(count_of(journal_, "box:hit:floor"), 1);
    box.get_component<BoxCollider>()->set_is_trigger(true);
    frames(6);
    // The box rested on the floor's surface and sinks into it once nothing holds it up, which
    // starts an overlap. Both sides must hear it as an enter although they already had a solid
    // contact.
    EXPECT_EQ(count_of(journal_, "box:enter:floor"), 1);
    EXPECT_EQ(count_of(journal_, "floor:enter:box"), 1);
    EXPECT_LT(box.transform().position().y, 0.47f) << "a trigger falls through";
    frames(60);
    // The floor's underside is at y = -1, so the 1 m box leaves it when its centre is near -1.5.
    EXPECT_EQ(count_of(journal_, "box:exit:floor"), 1);
    EXPECT_LT(box.transform().position().y, -1.0f);
}

TEST_F(ContactTest, BoxLiftedOutOfARestingRowAndPutBackLandsAfresh) {
    GameObject& floor = static_box("floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    listen(floor);
    std::vector<GameObject*> row;
    for (int i = 0; i < 4; ++i) {
        // Boxes 1 m wide stand 2 m apart, so they touch the floor but never their neighbours.
        row.push_back(&body_box("box" + std::to_string(i), {i * 2.0f, 0.5f, 0.0f}, Vec3(1.0f)));
        listen(*row.back());
    }
    frames(120);  // long enough for the row to fall asleep
    // The first box goes up and comes back: its pair with the floor ends and begins again while
    // the others rest; Bullet hands its contact slot to another pair on the way.
    row[0]->transform().set_position({0.0f, 10.0f, 0.0f});
    frames(2);
    row[0]->transform().set_position({0.0f, 0.5f, 0.0f});
    frames(60);
    // One hit for the first landing and one for the return. The boxes that were left alone must
    // keep their count of 1: a contact slot passing from one pair to another must not look like a
    // new touch.
    EXPECT_EQ(count_of(journal_, "box0:hit:floor"), 2);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(count_of(journal_, "box" + std::to_string(i) + ":hit:floor"), 1) << i;
    // Four boxes on one floor make four pairs; a leftover or a lost pair would change the number.
    EXPECT_EQ(world_.contact_pair_count(), 4u);
}

TEST_F(ContactTest, FallingBodyReportsItsLandingWithImpactSpeed) {
    GameObject& floor = static_box("floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    ContactLog& floor_log = listen(floor);
    GameObject& box = body_box("box", {0.0f, 2.0f, 0.0f}, Vec3(1.0f));
    ContactLog& box_log = listen(box);
    frames(120);
    ASSERT_EQ(box_log.collisions.size(), 1u) << "resting afterwards is no new collision";
    ASSERT_EQ(floor_log.collisions.size(), 1u);
    // Gravity adds 9.81 * 0.02, about 0.2 m/s, per step, so the speed at the landing step can
    // differ by that much from the exact fall. The tolerance of 0.3 leaves room for it.
    const Collision& landing = box_log.collisions[0];
    EXPECT_EQ(landing.game_object, &floor);
    // The floor is a collider without a body, so a listener must expect a null body here and use
    // game_object instead.
    EXPECT_EQ(landing.body, nullptr);
    // Falling 1.5 m: about 5.4 m/s, the floor coming up at the box.
    EXPECT_NEAR(landing.relative_velocity.y, std::sqrt(2.0f * 9.81f * 1.5f), 0.3f);
    EXPECT_GT(landing.impulse.y, 0.0f) << "the floor pushes the box up";
    for (const ContactPoint& p : landing.contacts) {
        EXPECT_GT(p.normal.y, 0.99f);
        EXPECT_NEAR(p.point.y, 0.0f, 0.1f);
    }
    // The floor's own record has normal and impulse turned round: seen from the floor, the box
    // presses down.
    EXPECT_LT(floor_log.collisions[0].contacts[0].normal.y, -0.99f);
    EXPECT_LT(floor_log.collisions[0].impulse.y, 0.0f);
}

TEST_F(ContactTest, BodysObjectHearsTheContactsOfItsChildColliders) {
    GameObject& hero = scene_.create("hero");
    // Only the hero has a body. The colliders of hand and sword become parts of it, which is why
    // their contacts are heard twice on this side, once by the part and once by the hero.
    hero.add_component<RigidBody>().set_is_kinematic(true);
    listen(hero);
    GameObject& hand = scene_.create("hand", &hero);
    hand.transform().set_local_position({1.0f, 0.0f, 0.0f});
    hand.add_component<SphereCollider>(0.2f).set_is_trigger(true);
    listen(hand);
    GameObject& sword = scene_.create("sword", &hero);
    sword.transform().set_local_position({-1.0f, 0.0f, 0.0f});
    sword.add_component<BoxCollider>(Vec3(0.2f));
    listen(sword);
    GameObject& coin = static_box("coin", {1.0f, 0.0f, 0.0f}, Vec3(0.1f));
    GameObject& post = static_box("post", {-1.0f, 0.0f, 0.0f}, Vec3(0.1f));
    listen(coin);
    listen(post);
    steps(1);
    EXPECT_EQ(count_of(journal_, "hand:enter:coin"), 1);
    EXPECT_EQ(count_of(journal_, "hero:enter:coin"), 1);
    // The coin is told about the hand, the object that owns the collider, and not about the hero
    // that owns the body.
    EXPECT_EQ(count_of(journal_, "coin:enter:hand"), 1);
    EXPECT_EQ(count_of(journal_, "sword:hit:post"), 1);
    EXPECT_EQ(count_of(journal_, "hero:hit:post"), 1);
    EXPECT_EQ(count_of(journal_, "post:hit:sword"), 1);
    // The body's own trigger and solid part never touch each other.
    EXPECT_EQ(count_of(journal_, "hand:enter:sword"), 0);
    EXPECT_EQ(count_of(journal_, "sword:enter:hand"), 0);
}

// Hears collisions only: trigger overlaps of its object are nobody's business.
class HitCounter : public Cloneable<HitCounter, Behaviour> {
  public:
    int hits = 0;

  protected:
    void on_collision_enter(const Collision&) override { ++hits; }
};

TEST_F(ContactTest, PairsWithNoDynamicBodyAreWorkedOutOnlyForTheKindOfContactSomeoneHears) {
    static_box("floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    // The post spans y from -0.25 to 0.75 and so stands in the floor from the start, as do the
    // zone and the sensor. Three pairs overlap, and who listens decides which are worked out.
    GameObject& post = body_box("post", {0.0f, 0.25f, 0.0f}, Vec3(1.0f), true);
    kinematic_trigger("zone", {3.0f, 0.0f, 0.0f})
        .get_component<ContactLog>()
        ->set_enabled(false);  // still a listener: enabling it must find the pair followed
    GameObject& sensor = scene_.create("sensor");
    sensor.transform().set_position({-3.0f, 0.0f, 0.0f});
    sensor.add_component<RigidBody>().set_is_kinematic(true);
    sensor.add_component<SphereCollider>(0.5f).set_is_trigger(true);
    steps(2);
    // zone against the floor: worked out (its behaviour listens); post and sensor: left out.
    EXPECT_EQ(world_.narrowphase_pair_count(), 1u);

    // A behaviour hearing collisions brings in the post's solid pair, not the sensor's overlap.
    HitCounter& post_hits = post.add_component<HitCounter>();
    // The sensor gets the same counter, but its collider is a trigger, and a hook for collisions
    // is no reason to work out an overlap. The count therefore rises from 1 to 2, not to 3.
    sensor.add_component<HitCounter>();
    steps(1);
    EXPECT_EQ(world_.narrowphase_pair_count(), 2u);
    EXPECT_EQ(post_hits.hits, 0) << "it stood in the floor before anyone listened";

    // A dynamic body's pairs are always worked out: it has to be pushed.
    body_box("crate", {-3.0f, 0.25f, 0.0f}, Vec3(0.5f));
    steps(1);
    // The two earlier pairs stay, and the crate adds two: it stands on the floor at x = -3, inside
    // the sensor's sphere. That it listens to nothing makes no difference.
    EXPECT_EQ(world_.narrowphase_pair_count(), 4u) << "crate on the floor and in the sensor";
}

TEST_F(ContactTest, ABehaviourAddedWhileItsObjectTouchesHearsStaysAndExitsButNoEnter) {
    static_box("wall", Vec3(0.0f), Vec3(1.0f));
    GameObject& zone = scene_.create("zone");
    zone.transform().set_position({0.5f, 0.0f, 0.0f});
    zone.add_component<RigidBody>().set_is_kinematic(true);
    zone.add_component<SphereCollider>(0.5f).set_is_trigger(true);
    GameObject& blade = body_box("blade", {-0.5f, 0.0f, 0.0f}, Vec3(0.3f), true);
    steps(3);
    // The logs are added after three steps in which both contacts already held, so the enter has
    // passed before anyone could hear it.
    listen(zone);
    ContactLog& blade_log = listen(blade);
    steps(2);
    EXPECT_THAT(journal_, ElementsAre("zone:stay:wall", "zone:stay:wall"));
    EXPECT_TRUE(blade_log.collisions.empty()) << "the blade was in the wall all along";

    journal_.clear();
    zone.transform().set_position({5.0f, 0.0f, 0.0f});
    blade.transform().set_position({-5.0f, 0.0f, 0.0f});
    steps(1);
    // The blade leaves the wall as well, but parting from a solid contact writes no entry.
    EXPECT_THAT(journal_, ElementsAre("zone:exit:wall"));
    journal_.clear();
    zone.transform().set_position({0.5f, 0.0f, 0.0f});
    blade.transform().set_position({-0.5f, 0.0f, 0.0f});
    steps(1);
    // Having been apart for a step, both contacts count as new, and the late listeners now hear
    // the beginning they missed before.
    EXPECT_THAT(journal_, UnorderedElementsAre("zone:enter:wall", "blade:hit:wall"));
    EXPECT_EQ(blade_log.collisions.size(), 1u);
}

// Destroys whatever it touches, in the middle of the step's delivery.
class Smasher : public Cloneable<Smasher, Behaviour> {
  protected:
    // The call comes from within a hook while other contacts of the same step may still wait for
    // delivery, so those must cope with an object that has just been destroyed.
    void on_trigger_enter(Collider& other) override { scene().destroy(other.game_object()); }
};

TEST_F(ContactTest, DestroyedObjectLeavesTheWorldAndNoHookReachesIt) {
    GameObject& zone = kinematic_trigger("zone", Vec3(0.0f), 2.0f);
    GameObject& crate = body_box("crate", {0.5f, 0.0f, 0.0f}, Vec3(0.5f), true);
    listen(crate);
    Ref<GameObject> crate_ref(crate);
    steps(2);
    ASSERT_EQ(count_of(journal_, "zone:enter:crate"), 1);
    // Proves that the ray finds the crate now, so that the miss after its removal means something.
    // The ray also crosses the zone's sphere; the false argument keeps triggers out of the result.
    ASSERT_TRUE(world_.raycast({0.5f, 5.0f, 0.0f}, vec3::down, 10.0f, false));
    const std::size_t bodies = world_.body_count();

    journal_.clear();
    scene_.destroy(crate);
    // A frame of 1 ms is too short to reach the next 0.02 s step.
    frames(1, 0.001f);  // the frame ends with no physics step: removal comes first
    EXPECT_FALSE(crate_ref.alive());
    EXPECT_THAT(journal_, ElementsAre("zone:exit:crate"));
    EXPECT_EQ(world_.body_count(), bodies - 1);
    EXPECT_FALSE(world_.raycast({0.5f, 5.0f, 0.0f}, vec3::down, 10.0f, false));
    steps(3);
    // The list is unchanged: the exit told at removal must not be repeated by the steps that
    // follow.
    EXPECT_THAT(journal_, ElementsAre("zone:exit:crate"));
    EXPECT_EQ(world_.contact_pair_count(), 0u);

    // Destroyed during a step's delivery: it reports nothing more.
    journal_.clear();
    zone.add_component<Smasher>();
    GameObject& victim = body_box("victim", Vec3(0.0f), Vec3(0.5f), true);
    listen(victim);
    // The bystander overlaps the victim as well as the zone. The two would report a hit on each
    // other, but the zone's Smasher destroys both first.
    GameObject& bystander = body_box("bystander", {0.2f, 0.0f, 0.0f}, Vec3(0.5f), true);
    listen(bystander);
    steps(3);
    EXPECT_EQ(count_of(journal_, "victim:enter:zone"), 0) << "destroyed before its turn";
    EXPECT_EQ(count_of(journal_, "victim:hit:bystander"), 0);
    EXPECT_EQ(count_of(journal_, "zone:exit:victim"), 1);
    EXPECT_EQ(count_of(journal_, "zone:exit:bystander"), 1);
    // Crate, victim and bystander are gone; the one body left is the zone's.
    EXPECT_EQ(world_.body_count(), 1u);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

// Uses no fixture, because the test itself has to decide when the scene is destroyed and look at
// the journal afterwards.
TEST(PhysicsTeardown, TearingDownTheSceneRunsNoContactHooks) {
    std::vector<std::string> journal;
    {
        // The inner block ends the scene's life while the journal outside it lives on, so a late
        // hook would leave an entry to be found.
        Scene scene;
        scene.add_module<PhysicsWorld>(scene);
        for (const char* name : {"a", "b"}) {
            GameObject& o = scene.create(name);
            o.add_component<RigidBody>().set_is_kinematic(true);
            o.add_component<SphereCollider>(1.0f).set_is_trigger(true);
            o.add_component<ContactLog>(&journal, name);
        }
        // Both spheres sit at the origin, so a single step makes them a live pair. Without one,
        // teardown would have no contact to end and the test would prove nothing.
        scene.step(0.02f);
        ASSERT_EQ(count_of(journal, "a:enter:b"), 1);
        // Emptied while the overlap still holds: whatever appears after this can only come from
        // the teardown.
        journal.clear();
    }
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace platform::testing
