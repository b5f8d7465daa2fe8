/*
 * Checks raycasts, sphere overlaps, closest points and bounds against a small row of colliders
 * whose entry distances can be worked out by hand. SetUp builds the row and runs one step, so each
 * test starts from a stepped world and then queries it or changes it first. Much of the code is
 * about when a change becomes visible: a new collider size reaches an ordinary query at once, a
 * moved transform waits for a step or a sync_transforms call, and the as-stepped raycast keeps the
 * old size until another query has brought the new one in.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

// Along +x from the origin: a static box, a two-part body, a trigger, another static box.
class QueryTest : public PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Sizes are full edge lengths, so the near box spans x 1.5 to 2.5, the cart's box 4.75 to
        // 5.25, the sphere 5.75 to 6.25, the trigger 7.5 to 8.5 and the far box 10.5 to 11.5. The
        // distances expected by the tests come from these faces.
        near_ = &static_box("near", {2.0f, 0.0f, 0.0f}, Vec3(1.0f));
        GameObject& cart = scene_.create("cart");
        cart.transform().set_position({5.0f, 0.0f, 0.0f});
        cart.add_component<RigidBody>().set_is_kinematic(true);
        front_ = &cart.add_component<BoxCollider>(Vec3(0.5f));
        GameObject& back = scene_.create("back", &cart);
        back.transform().set_local_position({1.0f, 0.0f, 0.0f});
        back_ = &back.add_component<SphereCollider>(0.25f);
        GameObject& zone = scene_.create("zone");
        zone.transform().set_position({8.0f, 0.0f, 0.0f});
        zone_ = &zone.add_component<BoxCollider>(Vec3(1.0f));
        zone_->set_is_trigger(true);
        far_ = &static_box("far", {11.0f, 0.0f, 0.0f}, Vec3(1.0f));
        steps(1);
    }
    GameObject* near_ = nullptr;
    GameObject* far_ = nullptr;
    BoxCollider* front_ = nullptr;
    SphereCollider* back_ = nullptr;
    BoxCollider* zone_ = nullptr;
};

std::vector<Collider*> colliders_of(const std::vector<RaycastHit>& hits) {
    std::vector<Collider*> out;
    for (const auto& h : hits) out.push_back(h.collider);
    return out;
}

TEST_F(QueryTest, RaycastAllReturnsEveryColliderNearestFirst) {
    const auto hits = world_.raycast_all(Vec3(0.0f), vec3::right);
    // The assertion has to stop the test on a mismatch: the loop below indexes entry by hit, and
    // more than five hits would read past its end.
    ASSERT_THAT(colliders_of(hits), ElementsAre(near_->get_component<BoxCollider>(), front_, back_,
                                                zone_, far_->get_component<BoxCollider>()));
    const float entry[] = {1.5f, 4.75f, 5.75f, 7.5f, 10.5f};
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].distance, entry[i], 2e-3f) << i;
        EXPECT_NEAR(hits[i].point.x, entry[i], 2e-3f) << i;
        EXPECT_NEAR(hits[i].normal.x, -1.0f, 1e-3f) << i;
        EXPECT_EQ(hits[i].game_object, &hits[i].collider->game_object());
    }
    // A hit names the object that holds the collider, here the child, and not the cart that holds
    // the body.
    EXPECT_EQ(hits[2].game_object->name(), "back");

    EXPECT_THAT(colliders_of(world_.raycast_all(Vec3(0.0f), vec3::right, 100.0f, false)),
                ElementsAre(near_->get_component<BoxCollider>(), front_, back_,
                            far_->get_component<BoxCollider>()));
    EXPECT_EQ(world_.raycast_all(Vec3(0.0f), vec3::right, 5.0f).size(), 2u);
    EXPECT_TRUE(world_.raycast_all(Vec3(0.0f), vec3::left).empty());
}

TEST_F(QueryTest, ARaycastAsSteppedSeesTheLastStepAndBringsNothingIn) {
    // Growing the edge from 1 to 2 moves the near face from 1.5 to 1.0, so the distance alone
    // tells which size a query saw.
    near_->get_component<BoxCollider>()->set_size(Vec3(2.0f));
    auto first_entry = [&](const std::vector<RaycastHit>& hits) {
        return hits.empty() ? -1.0f : hits.front().distance;
    };
    // An onlooker sees the box as the last step left it, and looking again changes nothing.
    EXPECT_NEAR(first_entry(world_.raycast_all_as_stepped(Vec3(0.0f), vec3::right)), 1.5f, 2e-3f);
    EXPECT_NEAR(first_entry(world_.raycast_all_as_stepped(Vec3(0.0f), vec3::right)), 1.5f, 2e-3f);
    // The game's own query brings the new size in at once.
    EXPECT_NEAR(first_entry(world_.raycast_all(Vec3(0.0f), vec3::right)), 1.0f, 2e-3f);
    EXPECT_NEAR(first_entry(world_.raycast_all_as_stepped(Vec3(0.0f), vec3::right)), 1.0f, 2e-3f);
    EXPECT_EQ(world_.raycast_all_as_stepped(Vec3(0.0f), vec3::right).size(), 5u);
}

TEST_F(QueryTest, RaycastReturnsTheFirstHit) {
    auto hit = world_.raycast(Vec3(0.0f), {3.0f, 0.0f, 0.0f});  // length does not matter
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->game_object, near_);
    EXPECT_NEAR(hit->distance, 1.5f, 2e-3f);

    // From between the boxes, backwards and forwards.
    hit = world_.raycast({6.5f, 0.0f, 0.0f}, vec3::left);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, back_);
    EXPECT_NEAR(hit->point.x, 6.25f, 2e-3f);
    EXPECT_NEAR(hit->normal.x, 1.0f, 1e-3f);
    hit = world_.raycast({6.5f, 0.0f, 0.0f}, vec3::right, 100.0f, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->game_object, far_);

    // The near face is at 1.5, beyond a reach of 1. The second ray runs at y = 5, above the whole
    // row. A zero direction gives no hit and logs one error.
    EXPECT_FALSE(world_.raycast(Vec3(0.0f), vec3::right, 1.0f));
    EXPECT_FALSE(world_.raycast({0.0f, 5.0f, 0.0f}, vec3::right));
    EXPECT_FALSE(world_.raycast(Vec3(0.0f), Vec3(0.0f)));
    EXPECT_EQ(errors("direction that is not zero"), 1);
}

TEST_F(QueryTest, RaysFollowObjectsMovedByTheStep) {
    near_->transform().set_position({2.0f, 10.0f, 0.0f});
    // Moved objects join the query world with the next step (or sync_transforms).
    EXPECT_EQ(world_.raycast(Vec3(0.0f), vec3::right)->game_object, near_);
    world_.sync_transforms();
    EXPECT_EQ(world_.raycast(Vec3(0.0f), vec3::right)->collider, front_);
    auto hit = world_.raycast({2.0f, 0.0f, 0.0f}, vec3::up);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5f, 2e-3f);
}

TEST_F(QueryTest, MovedCollidersAreFoundWhereTheyAreNowAndNotWhereTheyWere) {
    // The cart and its parts stand still for a while first, so their boxes settle.
    steps(5);
    struct Case {
        const char* what;
        std::function<void()> move;
        Vec3 now, before;
        Collider* collider;
    };
    const Case cases[] = {
        {"a static box moved by game code",
         [&] {
             near_->transform().set_position({2.0f, 0.0f, 4.0f});
         },
         {2.0f, 0.0f, 4.0f},
         {2.0f, 0.0f, 0.0f},
         near_->get_component<BoxCollider>()},
        // The body stands still; only the part's place in its shape changes.
        {"a part moved on a kinematic body that stands still",
         [&] {
             back_->game_object().transform().set_local_position({1.0f, 3.0f, 0.0f});
         },
         {6.0f, 3.0f, 0.0f},
         {6.0f, 0.0f, 0.0f},
         back_},
        // Just past the box's old reach (its half size is 0.25).
        {"a kinematic body moved a little",
         [&] {
             front_->game_object().transform().translate({0.0f, 0.0f, 0.3f});
         },
         {5.0f, 0.0f, 0.6f},
         {5.0f, 0.0f, -0.2f},
         front_},
    };
    // The cases share one scene and run in order, each on top of the moves before it. The point
    // now must lie outside the collider's old place and before outside its new one, or a stale
    // position could pass unnoticed. In the last case the box spans z 0.05 to 0.55 after the move:
    // the sphere at 0.6 reaches down to 0.5 and touches it, while the one at -0.2 ends at -0.1.
    for (const Case& c : cases) {
        c.move();
        steps(1);
        EXPECT_THAT(world_.overlap_sphere(c.now, 0.1f), ElementsAre(c.collider)) << c.what;
        EXPECT_THAT(world_.overlap_sphere(c.before, 0.1f), ElementsAre()) << c.what;
        steps(3);  // left where it is: still found there
        EXPECT_THAT(world_.overlap_sphere(c.now, 0.1f), ElementsAre(c.collider)) << c.what;
    }
}

TEST_F(QueryTest, AColliderLeftBehindByItsBodyIsFoundWhereverItIsMovedNext) {
    const Vec3 first{0.0f, 0.0f, -5.0f};
    const Vec3 carried{0.0f, 3.0f, -5.0f};
    GameObject& crate = static_box("crate", first, Vec3(0.5f));
    Collider& box = *crate.get_component<BoxCollider>();
    steps(2);
    RigidBody& body = crate.add_component<RigidBody>();
    body.set_is_kinematic(true);
    steps(1);
    crate.transform().set_position(carried);
    steps(1);
    // The box stays, static, where the body left it, and is moved back before the next step.
    body.set_enabled(false);
    // This is also where the box stood when it was last static, so a world comparing only with
    // that older pose would see no move and leave the box at carried.
    crate.transform().set_position(first);
    steps(1);
    EXPECT_THAT(world_.overlap_sphere(first, 0.1f), ElementsAre(&box));
    EXPECT_THAT(world_.overlap_sphere(carried, 0.1f), ElementsAre());
}

TEST_F(QueryTest, OverlapSphereFindsCollidersTouchingOrInside) {
    // The centre is 0.25 from both the cart box's face at 5.25 and the sphere collider's surface
    // at 5.75, so a radius of 0.5 touches both and 0.2 neither.
    EXPECT_THAT(world_.overlap_sphere({5.5f, 0.0f, 0.0f}, 0.5f), ElementsAre(front_, back_));
    EXPECT_THAT(world_.overlap_sphere({5.5f, 0.0f, 0.0f}, 0.2f), ElementsAre());
    EXPECT_THAT(world_.overlap_sphere({8.0f, 0.0f, 0.0f}, 0.1f), ElementsAre(zone_));
    EXPECT_THAT(world_.overlap_sphere({8.0f, 0.0f, 0.0f}, 0.1f, false), ElementsAre());
    // Corner of the near box: (2.5, 0.5, 0.5) is sqrt(0.75) ≈ 0.866 from (3, 1, 1).
    EXPECT_THAT(world_.overlap_sphere({3.0f, 1.0f, 1.0f}, 0.87f),
                ElementsAre(near_->get_component<BoxCollider>()));
    EXPECT_THAT(world_.overlap_sphere({3.0f, 1.0f, 1.0f}, 0.86f), ElementsAre());
    EXPECT_THAT(world_.overlap_sphere({0.0f, 0.0f, 0.0f}, -1.0f), ElementsAre());
    EXPECT_EQ(errors("radius of zero or more"), 1);
}

TEST_F(QueryTest, ClosestPointsAndBoundsFollowTheShapes) {
    BoxCollider& box = *near_->get_component<BoxCollider>();
    // No step runs after this turn, so bounds and closest_point must work from the transform as it
    // is now. A half size of 0.5 turned by 45 degrees reaches 0.5 × (cos 45° + sin 45°) ≈ 0.707
    // along x, which puts the edge nearest the origin at 2 − 0.707 = 1.293.
    near_->transform().set_rotation(math::euler(0.0f, 45.0f, 0.0f));
    const Bounds b = box.bounds();
    EXPECT_NEAR(b.extents.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
    EXPECT_EQ(box.closest_point({2.1f, 0.1f, 0.0f}), Vec3(2.1f, 0.1f, 0.0f)) << "inside";
    EXPECT_NEAR(box.closest_point({0.0f, 0.0f, 0.0f}).x, 2.0f - std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(box.closest_point_on_bounds({0.0f, 3.0f, 0.0f}).y, 0.5f, 1e-6f);

    const Vec3 on_sphere = back_->closest_point({6.0f, 5.0f, 0.0f});
    EXPECT_NEAR(glm::length(on_sphere - Vec3(6.0f, 0.0f, 0.0f)), 0.25f, 1e-5f);
    GameObject& pill = scene_.create("pill");
    // Radius 0.5, full height 3, axis 2 (z): the caps are centred at z = ±1 and end at ±1.5. The
    // point (0, 2, 1) is straight above a cap centre, so the nearest surface point has y = 0.5.
    auto& capsule = pill.add_component<CapsuleCollider>(0.5f, 3.0f, 2);
    EXPECT_NEAR(capsule.closest_point({0.0f, 2.0f, 1.0f}).y, 0.5f, 1e-5f);
    EXPECT_NEAR(capsule.closest_point({0.0f, 0.0f, 5.0f}).z, 1.5f, 1e-5f);
    EXPECT_NEAR(capsule.bounds().size().z, 3.0f, 1e-5f);
}

}  // namespace
}  // namespace platform::testing
