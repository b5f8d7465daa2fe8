/*
 * Checks how bodies move under gravity, forces, explosions, drag and contact, and how they follow
 * edits to their objects, colliders and settings. Most tests place boxes through the fixture's
 * helpers, change a body, advance time and compare with a value worked out by hand. Time moves in
 * two ways: steps(n) runs fixed steps of 0.02 s, which suits exact per-step sums, and frames(n)
 * runs frames of 1/60 s for falls and settling. The last fixture starts without a physics world
 * and shows that components already present join one added later.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "../../table_case.h"
#include "physics_fixture.h"

namespace platform::testing {
namespace {

TEST_F(PhysicsTest, DroppedBoxFallsLandsOnTheFloorAndRests) {
    static_box("floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    GameObject& box = body_box("box", {0.0f, 5.0f, 0.0f}, Vec3(1.0f));
    RigidBody& body = *box.get_component<RigidBody>();

    frames(30);  // 0.5 s of free fall: y = 5 − g t² / 2
    EXPECT_NEAR(box.transform().position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_LT(body.velocity().y, -4.0f);

    frames(150);  // 3 s in all
    // The floor's top is at y = −0.5 + 0.5 = 0, so a box 1 m high rests with its centre at 0.5.
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box.transform().position().x, 0.0f, 0.01f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    EXPECT_NEAR(math::quat_angle(box.transform().rotation(), identity_rotation()), 0.0f, 1.0f);
}

struct ForceCase : test_tables::Named {
    ForceMode mode;
    float expected_dv;  // for a 4 N-ish push on 2 kg over one 0.02 s step
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityByTheModesRule) {
    GameObject& o = body_box("probe", Vec3(0.0f), Vec3(1.0f));
    RigidBody& body = *o.get_component<RigidBody>();
    // With gravity off the push alone changes the velocity. A mass of 2 rather than 1 keeps the
    // modes apart: the same 4 gives 4 / 2 × 0.02 = 0.04 as a force, 0.08 as an acceleration, 2 as
    // an impulse and 4 as a velocity change.
    body.set_use_gravity(false);
    body.set_angular_drag(0.0f);
    body.set_mass(2.0f);
    steps(1);
    body.add_force({4.0f, 0.0f, 0.0f}, GetParam().mode);
    // Force and Acceleration depend on the step's length, so the velocity is read only after a
    // step has run.
    steps(1);
    EXPECT_NEAR(body.velocity().x, GetParam().expected_dv, 1e-4f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-6f);
    steps(1);  // one push only: the velocity holds
    EXPECT_NEAR(body.velocity().x, GetParam().expected_dv, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 4.0f / 2.0f * 0.02f},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 4.0f * 0.02f},
                      ForceCase{"Impulse", ForceMode::Impulse, 4.0f / 2.0f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 4.0f}),
    ::testing::PrintToStringParamName());

TEST_F(PhysicsTest, ForceAtAnOffPointAlsoTurnsTheBody) {
    GameObject& o = body_box("probe", Vec3(0.0f), Vec3(1.0f));
    RigidBody& body = *o.get_component<RigidBody>();
    body.set_use_gravity(false);
    steps(1);
    // The impulse acts at once, with no step in between: 1 N·s on the default 1 kg gives 1 m/s.
    // The arm gives r × J = (0, −0.5, 0), and with I = 1/6 for a solid unit cube the turn rate
    // would be about −3, far past the −0.5 limit.
    body.add_force_at_position({0.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 0.0f}, ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().z, 1.0f, 1e-5f);
    // Pushing +z at +x turns about -y (ω = r × F / I, read left-handed as a turn to the left).
    EXPECT_LT(body.angular_velocity().y, -0.5f);
    body.set_freeze_rotation(true);
    // The spin from the first push is cleared so that the check below sees the second push alone.
    body.set_angular_velocity(Vec3(0.0f));
    body.add_force_at_position({0.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 0.0f}, ForceMode::Impulse);
    EXPECT_EQ(body.angular_velocity(), Vec3(0.0f));
}

TEST_F(PhysicsTest, ExplosionFallsOffWithDistanceAndStopsAtTheRadius) {
    auto floating = [&](std::string name, float x) -> RigidBody& {
        RigidBody& b =
            *body_box(std::move(name), {x, 0.0f, 0.0f}, Vec3(1.0f)).get_component<RigidBody>();
        b.set_use_gravity(false);
        return b;
    };
    RigidBody& near = floating("near", 2.0f);
    RigidBody& far = floating("far", 4.0f);
    RigidBody& beyond = floating("beyond", 8.0f);
    steps(1);
    // Impulses on 1 kg bodies read directly as velocity: near gets 7.5 and far about 4.17. The box
    // at 8 has its nearest face at 7.5, outside the radius of 6, so it gets neither speed nor
    // spin.
    for (RigidBody* b : {&near, &far, &beyond})
        b->add_explosion_force(10.0f, Vec3(0.0f), 6.0f, 0.0f, ForceMode::Impulse);
    // Nearest points on the boxes are 1.5 m and 3.5 m away: 10 × (1 − d / 6).
    EXPECT_NEAR(near.velocity().x, 10.0f * (1.0f - 1.5f / 6.0f), 1e-4f);
    EXPECT_NEAR(far.velocity().x, 10.0f * (1.0f - 3.5f / 6.0f), 1e-4f);
    EXPECT_GT(near.velocity().x, far.velocity().x);
    EXPECT_EQ(beyond.velocity(), Vec3(0.0f));
    EXPECT_EQ(beyond.angular_velocity(), Vec3(0.0f));
}

TEST_F(PhysicsTest, ExplosionUpwardsModifierLiftsWhatItPushes) {
    RigidBody& b = *body_box("crate", {3.0f, 0.0f, 0.0f}, Vec3(1.0f)).get_component<RigidBody>();
    b.set_use_gravity(false);
    steps(1);
    // The upwards value of 1 lowers the apparent source of the push by 1 m, so the push tilts up
    // with y / x = 1 / 2.5 = 0.4.
    b.add_explosion_force(10.0f, Vec3(0.0f), 10.0f, 1.0f, ForceMode::Impulse);
    EXPECT_GT(b.velocity().x, 0.0f);
    // Direction from (0, -1, 0) to the nearest point (2.5, 0, 0).
    EXPECT_NEAR(b.velocity().y / b.velocity().x, 1.0f / 2.5f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    static_box("floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    GameObject& pusher = body_box("pusher", {-3.0f, 0.5f, 0.0f}, Vec3(1.0f), true);
    GameObject& crate = body_box("crate", {0.0f, 0.5f, 0.0f}, Vec3(1.0f));
    RigidBody& pusher_body = *pusher.get_component<RigidBody>();
    steps(10);
    // The transform moves before each step because the body takes its velocity from the distance
    // covered in that step, 0.05 / 0.02 = 2.5 m/s. After 100 rounds the pusher stands at −3 + 5 =
    // 2 with its front face at 2.5, so a crate pushed along has its centre near 3.
    for (int i = 0; i < 100; ++i) {
        pusher.transform().translate({0.05f, 0.0f, 0.0f});
        steps(1);
    }
    EXPECT_NEAR(pusher_body.position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(pusher_body.velocity().x, 0.05f / 0.02f, 1e-3f);
    EXPECT_GT(crate.transform().position().x, 2.8f) << "pushed ahead of the kinematic box";
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-5f) << "kinematic: never pushed back";

    // move_position: the body travels over the next step and its object follows.
    pusher_body.move_position({2.0f, 0.5f, 3.0f});
    // The target waits for the step: until then the object still stands at z = 0. Covering 3 m in
    // one step gives 150 m/s.
    EXPECT_NEAR(pusher.transform().position().z, 0.0f, 1e-6f);
    steps(1);
    EXPECT_NEAR(pusher.transform().position().z, 3.0f, 1e-4f);
    EXPECT_NEAR(pusher_body.velocity().z, 3.0f / 0.02f, 0.1f);
}

TEST_F(PhysicsTest, ABodyMadeKinematicStandsWhereItsObjectIsAndNotWhereItFell) {
    static_box("floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    GameObject& crate = body_box("crate", {0.0f, 3.0f, 0.0f}, Vec3(1.0f));
    RigidBody& body = *crate.get_component<RigidBody>();
    steps(20);
    ASSERT_LT(crate.transform().position().y, 2.5f);
    // Put back exactly where it was first placed, and held there.
    crate.transform().set_position({0.0f, 3.0f, 0.0f});
    body.set_is_kinematic(true);
    steps(1);
    EXPECT_NEAR(body.position().y, 3.0f, 1e-5f);
    EXPECT_THAT(world_.overlap_sphere({0.0f, 3.0f, 0.0f}, 0.1f),
                ::testing::ElementsAre(crate.get_component<BoxCollider>()));
    // Standing still it stays put, and moved again it goes along.
    steps(3);
    EXPECT_NEAR(body.position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-4f);
    crate.transform().translate({0.1f, 0.0f, 0.0f});
    steps(1);
    EXPECT_NEAR(body.position().x, 0.1f, 1e-5f);
    EXPECT_NEAR(body.velocity().x, 0.1f / 0.02f, 1e-3f);
}

TEST_F(PhysicsTest, MovingADynamicBodysObjectTeleportsItAndKeepsItsVelocity) {
    GameObject& o = body_box("ball", {0.0f, 10.0f, 0.0f}, Vec3(0.5f));
    RigidBody& body = *o.get_component<RigidBody>();
    body.set_use_gravity(false);
    body.set_angular_drag(0.0f);
    body.set_velocity({1.0f, 0.0f, 0.0f});
    steps(5);
    EXPECT_NEAR(o.transform().position().x, 0.1f, 1e-4f);
    // For a dynamic body an edited transform is a jump, not travel: unlike a kinematic one it
    // gains no velocity from the distance. It lands at −5 and then moves on by 1 × 0.02 in the
    // same step.
    o.transform().set_position({-5.0f, 2.0f, 0.0f});
    steps(1);
    EXPECT_NEAR(o.transform().position().x, -5.0f + 0.02f, 1e-4f);
    EXPECT_NEAR(o.transform().position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, DragSlowsABodyEachStep) {
    GameObject& o = body_box("puck", Vec3(0.0f), Vec3(0.5f));
    RigidBody& body = *o.get_component<RigidBody>();
    body.set_use_gravity(false);
    body.set_drag(5.0f);
    body.set_velocity({2.0f, 0.0f, 0.0f});
    steps(3);
    // Each step divides the velocity by 1 + drag × 0.02 = 1.1, so three steps give 2 / 1.331 ≈
    // 1.503.
    EXPECT_NEAR(body.velocity().x, 2.0f / std::pow(1.0f + 5.0f * 0.02f, 3.0f), 1e-4f);
}

TEST_F(PhysicsTest, ChildCollidersWithoutTheirOwnBodyFormTheBodysShape) {
    static_box("floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    GameObject& root = scene_.create("cart");
    root.transform().set_position({0.0f, 3.0f, 0.0f});
    // The root carries the body but no collider; the boxes below it have no body of their own and
    // attach to this one. Equal boxes at −1 and +1 put the centre of mass at the root's x.
    RigidBody& body = root.add_component<RigidBody>();
    GameObject& left = scene_.create("left", &root);
    left.transform().set_local_position({-1.0f, 0.0f, 0.0f});
    auto& lc = left.add_component<BoxCollider>(Vec3(0.5f));
    GameObject& right = scene_.create("right", &root);
    right.transform().set_local_position({1.0f, 0.0f, 0.0f});
    auto& rc = right.add_component<BoxCollider>(Vec3(0.5f));

    EXPECT_EQ(lc.attached_body(), &body);
    EXPECT_EQ(rc.attached_body(), &body);
    EXPECT_EQ(body.attached_colliders().size(), 2u);
    EXPECT_EQ(world_.body_count(), 1u);
    EXPECT_NEAR(body.world_center_of_mass().x, 0.0f, 1e-5f);

    frames(180);
    // Both wheels rest on the floor; the root object between them sits at their height.
    EXPECT_NEAR(root.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(left.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(right.transform().position().y, 0.25f, 0.02f);

    // Without a body the parts are static colliders of their own.
    body.set_enabled(false);
    EXPECT_EQ(lc.attached_body(), nullptr);
    EXPECT_EQ(world_.body_count(), 0u);
    // The floor and the two parts.
    EXPECT_EQ(world_.collider_count(), 3u);
}

TEST_F(PhysicsTest, ResizingOrScalingABodysColliderRebuildsItsShape) {
    static_box("floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    GameObject& o = body_box("box", {0.0f, 0.5f, 0.0f}, Vec3(1.0f));
    auto& box = *o.get_component<BoxCollider>();
    frames(30);
    box.set_size(Vec3(0.5f));
    // Queries see the new size at once; the body settles onto it over the next steps.
    auto hit = world_.raycast({0.0f, 5.0f, 0.0f}, vec3::down);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, o.transform().position().y + 0.25f, 1e-3f);
    frames(60);
    EXPECT_NEAR(o.transform().position().y, 0.25f, 0.02f);

    // The box, centred near 0.25 and now 2 m high, suddenly reaches about 0.75 m into the floor
    // and has to be pushed up until its centre is at 1.
    o.transform().set_local_scale(Vec3(4.0f));  // 2 m now
    frames(90);
    EXPECT_NEAR(o.transform().position().y, 1.0f, 0.03f);
}

TEST_F(PhysicsTest, ObjectScaleScalesTheShape) {
    GameObject& o = static_box("big", {0.0f, 0.0f, 5.0f}, Vec3(1.0f));
    o.transform().set_local_scale({2.0f, 2.0f, 4.0f});
    steps(1);
    const Bounds b = o.get_component<BoxCollider>()->bounds();
    EXPECT_NEAR(b.size().z, 4.0f, 1e-5f);
    auto hit = world_.raycast({0.0f, 0.0f, 0.0f}, vec3::forward);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3.0f, 1e-3f);

    GameObject& ball = scene_.create("ball");
    // A sphere stays a sphere under uneven scale, with its radius following the largest axis: 0.5
    // × 3 = 1.5. The capsule below lies along x, so the x scale doubles its length to 4, while its
    // radius follows the other two axes and stays 0.25.
    ball.transform().set_local_scale({1.0f, 3.0f, 1.0f});
    auto& sphere = ball.add_component<SphereCollider>(0.5f);
    EXPECT_NEAR(sphere.world_radius(), 1.5f, 1e-6f);
    GameObject& pill = scene_.create("pill");
    pill.transform().set_local_scale({2.0f, 1.0f, 1.0f});
    auto& capsule = pill.add_component<CapsuleCollider>(0.25f, 2.0f, 0);
    EXPECT_NEAR(capsule.bounds().size().x, 4.0f, 1e-5f);
    EXPECT_NEAR(capsule.world_radius(), 0.25f, 1e-6f);
}

TEST_F(PhysicsTest, BodySettingsChecked) {
    RigidBody& body = *body_box("b", Vec3(0.0f), Vec3(1.0f)).get_component<RigidBody>();
    // Refused values leave the old ones in place, here the defaults 1 and 0, and log one error
    // each.
    body.set_mass(-1.0f);
    body.set_drag(-0.5f);
    EXPECT_EQ(body.mass(), 1.0f);
    EXPECT_EQ(body.drag(), 0.0f);
    EXPECT_EQ(errors("mass must be more than 0"), 1);
    EXPECT_EQ(errors("drag must be 0 or more"), 1);
}

TEST_F(PhysicsTest, BodyAtRestFallsAsleepAndWakesWhenPushed) {
    static_box("floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    RigidBody& body = *body_box("box", {0.0f, 0.5f, 0.0f}, Vec3(1.0f)).get_component<RigidBody>();
    frames(240);
    EXPECT_TRUE(body.sleeping());
    // The velocity change wakes the body at once, before a step. Five steps at 5 m/s would cover
    // 0.5 m without friction; the limit of 0.3 leaves room for the floor slowing it.
    body.add_force({0.0f, 0.0f, 5.0f}, ForceMode::VelocityChange);
    EXPECT_FALSE(body.sleeping());
    steps(5);
    EXPECT_GT(body.position().z, 0.3f);
}

class NoWorldTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::add_sink(log_); }
    // The sink is registered outside this object, so it has to come off again or it would go on
    // collecting messages from later tests.
    void TearDown() override { Log::remove_sink(log_); }
    std::shared_ptr<MemorySink> log_ = std::make_shared<MemorySink>();
    Scene scene_;
};

TEST_F(NoWorldTest, ComponentsWithoutAWorldLogOnceAndJoinAWorldAddedLater) {
    GameObject& o = scene_.create("crate");
    o.transform().set_position({0.0f, 0.0f, 5.0f});
    auto& body = o.add_component<RigidBody>();
    auto& box = o.add_component<BoxCollider>();
    box.set_enabled(false);
    box.set_enabled(true);
    // Two in all, one for each component: switching the box off and on again must not add a third.
    EXPECT_EQ(log_->count(LogLevel::Error, "no PhysicsWorld"), 2);
    EXPECT_EQ(log_->count(LogLevel::Error, "RigidBody on 'crate'"), 1);
    EXPECT_EQ(log_->count(LogLevel::Error, "BoxCollider on 'crate'"), 1);

    // Adding the module must pick up components that already exist. The ray is cast without a step
    // in between, so both the attachment and the collider have to be ready at once.
    PhysicsWorld& world = scene_.add_module<PhysicsWorld>(scene_);
    EXPECT_EQ(box.attached_body(), &body);
    auto hit = world.raycast(Vec3(0.0f), vec3::forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &box);
}

}  // namespace
}  // namespace platform::testing
