// Debris bodies: boxes moved by the light debris integrator, stepped in a headless scene with
// its physics world. They land and rest lying flat, stay out of walls, take a blast as rigid
// bodies do, and repeat themselves exactly.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../table_case.h"
#include "physics_fixture.h"
#include "platform/math/math.h"
#include "platform/physics/debris_body.h"
#include "platform/physics/debris_field.h"

namespace platform::testing {
namespace {

// Puts boxes of the light debris integrator above a static floor, steps the scene and reads the
// results back from the bodies and their transforms. The suites build pieces through one shared
// helper and judge rest with two geometric checks, the height of the lowest corner and whether an
// axis is upright. Expected values come from plain geometry, from a summed rotation, or from a
// rigid body given the same blast. Waits for settling count frames of 1/60 s, while checks on the
// effect of a single physics step use steps(), because a frame and a step need not be the same
// length.
class DebrisTest : public PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // A floor whose top is at y = 0.
        static_box("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    }
    // The size goes in as the object's scale and no collider is added, unlike the fixture's
    // body_box. The object belongs to the scene, so the returned reference is good until the
    // object is destroyed. The blast test gives its rigid body the same mass of 0.2, so a change
    // here must be made there too.
    DebrisBody& debris(Vec3 position, Vec3 size, Quat rotation = identity_rotation()) {
        GameObject& o = scene_.create("Debris");
        o.transform().set_position(position);
        o.transform().set_rotation(rotation);
        o.transform().set_local_scale(size);
        DebrisBody& body = o.add_component<DebrisBody>();
        body.set_mass(0.2f);
        return body;
    }
    // Height of the box's lowest corner above the floor, and whether one of its axes stands
    // upright (it lies on a face).
    static float lowest_corner(const DebrisBody& b) {
        const Transform& t = b.game_object().transform();
        const Vec3 h = b.half_extents();
        // Starting at infinity lets the first corner replace it whatever its height, including
        // corners below the floor, which give a negative result.
        float low = math::infinity;
        for (int c = 0; c < 8; ++c) {
            // The three low bits of c pick the signs of x, y and z, so 0 to 7 visits each corner
            // once. For example c = 5, binary 101, gives (1, -1, 1).
            const Vec3 s((c & 1) ? 1.0f : -1.0f, (c & 2) ? 1.0f : -1.0f, (c & 4) ? 1.0f : -1.0f);
            // The half extents are signed in the box's own axes, then rotated, then moved to the
            // position; rotating last would swing the box around the world origin. An untilted 0.2
            // m cube centred at y = 0.1 gives 0.1 - 0.1 = 0.
            low = std::min(low, (t.position() + t.rotation() * (h * s)).y);
        }
        return low;
    }
    // A box rests on a face exactly when one of its own axes is vertical. The absolute value
    // accepts the axis pointing up or down, and 0.999 is the cosine of about 2.6 degrees, the tilt
    // still allowed.
    static bool lies_on_a_face(const DebrisBody& b) {
        const Quat r = b.game_object().transform().rotation();
        for (const Vec3 axis : {vec3::right, vec3::up, vec3::forward})
            if (std::abs(glm::dot(r * axis, vec3::up)) > 0.999f) return true;
        return false;
    }
};

// In the tables below, the leading string of a case initialises the Named base and the values
// after it fill these fields in order, so reordering the fields changes what the cases mean.
struct DropCase : test_tables::Named {
    Vec3 size;
    Vec3 tilt;  // Euler degrees
    Vec3 velocity;
    Vec3 spin;  // radians per second
};

class DebrisDrop : public DebrisTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DebrisDrop, ACubeDroppedOnTheFloorComesToRestLyingOnItAndSleeps) {
    const DropCase c = GetParam();
    DebrisBody& b = debris({0.0f, 1.0f, 0.0f}, c.size, math::euler(c.tilt));
    b.set_velocity(c.velocity);
    b.set_angular_velocity(c.spin);
    // A third of a second. The straight cube has 0.9 m to fall before its lower face meets the
    // floor, which takes about 0.43 s under earth gravity, so it must still be awake here.
    frames(20);
    EXPECT_FALSE(b.sleeping()) << "still on its way";
    frames(240);
    EXPECT_TRUE(b.sleeping());
    EXPECT_TRUE(lies_on_a_face(b)) << "not on an edge or a corner";
    EXPECT_NEAR(lowest_corner(b), 0.0f, 0.01f) << "on the floor, neither in it nor above it";
    // Compared exactly: sleep has to clear the velocity, not just leave it small.
    EXPECT_EQ(b.velocity(), Vec3(0.0f));
    // The count covers the whole debris world, and this test made a single piece, so zero means
    // that piece has left the awake set.
    EXPECT_EQ(world_.debris().awake_count(), 0u);
    // Asleep, it holds still.
    const Vec3 at = b.game_object().transform().position();
    frames(30);
    // Exact again, since even a tiny drift would mean the sleeping piece is still being
    // integrated.
    EXPECT_EQ(b.game_object().transform().position(), at);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DebrisDrop,
    ::testing::Values(
        DropCase{"Straight", Vec3(0.2f), Vec3(0.0f), Vec3(0.0f), Vec3(0.0f)},
        DropCase{"TiltedOntoAnEdge", Vec3(0.2f), {0.0f, 0.0f, 40.0f}, Vec3(0.0f), Vec3(0.0f)},
        DropCase{"ThrownAndSpinning",
                 {0.3f, 0.1f, 0.2f},
                 {20.0f, 30.0f, 10.0f},
                 {3.0f, 2.0f, -1.0f},
                 {6.0f, -4.0f, 9.0f}},
        DropCase{"FlatShard",
                 {0.3f, 0.05f, 0.25f},
                 {70.0f, 0.0f, 15.0f},
                 {-2.0f, 4.0f, 1.0f},
                 {0.0f, 12.0f, 3.0f}}),
    ::testing::PrintToStringParamName());

struct WallCase : test_tables::Named {
    float speed;     // metres per second, straight at the wall
    float wall_yaw;  // degrees
};

class DebrisWall : public DebrisTest, public ::testing::WithParamInterface<WallCase> {};

// At 60 m/s a frame of 1/60 s covers 1 m, ten times the wall's thickness. Looking for overlap just
// at the end of a step could therefore miss the wall entirely.
TEST_P(DebrisWall, CubesThrownAtAWallDoNotPassThroughIt) {
    const WallCase c = GetParam();
    // A thin wall 3 m out along its own forward, as thick as a cube travels in a tenth of a
    // step at the fastest speed.
    const Quat yaw = math::angle_axis(c.wall_yaw, vec3::up);
    // The throw, the wall's place and the later measurements all use this direction, so the same
    // numbers hold for the wall turned by 135 degrees.
    const Vec3 out = yaw * vec3::forward;
    GameObject& wall = static_box("Wall", out * 3.0f + Vec3(0.0f, 1.0f, 0.0f), {6.0f, 2.0f, 0.1f});
    // The box is thin along its local z, so it must turn by the same yaw to face the throw. A
    // static box follows its object, so turning it after creation is enough.
    wall.transform().set_rotation(yaw);
    std::vector<DebrisBody*> thrown;
    for (int i = 0; i < 5; ++i) {
        // Sideways offsets run from -0.8 to 0.8 m in steps of 0.4, well within the 6 m wide wall.
        // Size, height, tilt and spin also grow with i, the cubes going from 0.1 to 0.26 m.
        const Vec3 side = yaw * vec3::right * (0.4f * static_cast<float>(i - 2));
        DebrisBody& b = debris(side + Vec3(0.0f, 0.3f + 0.1f * i, 0.0f), Vec3(0.1f + 0.04f * i),
                               math::euler({15.0f * i, 7.0f * i, 0.0f}));
        b.set_velocity(out * c.speed + Vec3(0.0f, 1.0f, 0.0f));
        b.set_angular_velocity({0.0f, 5.0f * i, 2.0f});
        thrown.push_back(&b);
    }
    // The position is checked after every frame rather than at the end, so a piece that went
    // through and came back would still be caught.
    for (int frame = 0; frame < 120; ++frame) {
        frames(1);
        for (const DebrisBody* b : thrown) {
            // Along the wall's forward, the wall's near face is at 2.95 m.
            const float ahead = glm::dot(b->game_object().transform().position(), out);
            // It is the centre that is measured, so a corner may touch or press slightly into the
            // face while the centre must stay in front of it.
            ASSERT_LT(ahead, 2.95f) << "frame " << frame;
        }
    }
    // Neighbours pressed together against the wall may still creep, slower than a body at rest.
    for (const DebrisBody* b : thrown)
        EXPECT_LT(glm::dot(b->velocity(), out), 0.25f) << "stopped or bounced back";
}

INSTANTIATE_TEST_SUITE_P(Throws, DebrisWall,
                         ::testing::Values(WallCase{"Slow", 3.0f, 0.0f},
                                           WallCase{"Fast", 25.0f, 0.0f},
                                           WallCase{"FasterThanTheWallIsThick", 60.0f, 0.0f},
                                           WallCase{"AtATurnedWall", 25.0f, 135.0f}),
                         ::testing::PrintToStringParamName());

// Force, radius, upwards and mode are handed unchanged to both the rigid body's call and the
// debris world's call. A radius of 0 stands for a blast without falloff, as in the NoFalloff case.
struct BlastCase : test_tables::Named {
    Vec3 offset;  // of the body from the explosion, metres
    Vec3 size;
    Vec3 tilt;  // Euler degrees
    float force, radius, upwards;
    ForceMode mode;
};

class DebrisBlast : public DebrisTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(DebrisBlast, TheBlastPushesDebrisAsItPushesARigidBodyOfTheSameBox) {
    const BlastCase c = GetParam();
    // Far above the floor and far apart, so that nothing touches either in one step.
    const Vec3 rigid_blast(-20.0f, 20.0f, 0.0f);
    const Vec3 debris_blast(20.0f, 20.0f, 0.0f);
    // The collider is a unit box and the size comes from the scale, the same way debris() sizes
    // its piece. The same offset from each blast centre then gives both bodies the same geometry.
    GameObject& rigid_box = body_box("Rigid", rigid_blast + c.offset, Vec3(1.0f));
    rigid_box.transform().set_local_scale(c.size);
    rigid_box.transform().set_rotation(math::euler(c.tilt));
    RigidBody& rigid = *rigid_box.get_component<RigidBody>();
    rigid.set_mass(0.2f);
    DebrisBody& d = debris(debris_blast + c.offset, c.size, math::euler(c.tilt));
    // One step runs before the velocities are noted, so whatever it adds, such as gravity, is not
    // counted as part of the blast.
    steps(1);
    const Vec3 rigid_before = rigid.velocity();
    const Vec3 debris_before = d.velocity();

    rigid.add_explosion_force(c.force, rigid_blast, c.radius, c.upwards, c.mode);
    world_.debris().add_explosion_force(c.force, debris_blast, c.radius, c.upwards, c.mode);
    // Force and Acceleration act over a step, so their effect shows after the next one. Impulse
    // and VelocityChange alter the velocity at once and are read without stepping. Gravity in the
    // extra step reaches both bodies alike and drops out of the comparison.
    if (c.mode == ForceMode::Force || c.mode == ForceMode::Acceleration) steps(1);

    const Vec3 rigid_change = rigid.velocity() - rigid_before;
    const Vec3 debris_change = d.velocity() - debris_before;
    // Makes the tolerance relative for large changes and absolute for small ones: a change of 5
    // m/s allows 5e-4, while one of 0.2 m/s still allows 1e-4 instead of shrinking towards zero.
    const float scale = std::max(glm::length(rigid_change), 1.0f);
    EXPECT_LT(glm::length(debris_change - rigid_change), 1e-4f * scale)
        << "rigid " << rigid_change.x << " " << rigid_change.y << " " << rigid_change.z;
    const float spin_scale = std::max(glm::length(rigid.angular_velocity()), 1.0f);
    // Whole spins are compared rather than changes, because neither body was given any spin before
    // the blast.
    EXPECT_LT(glm::length(d.angular_velocity() - rigid.angular_velocity()), 1e-3f * spin_scale);
}

// The two radius cases sit on either side of the limit of 4 m: the 0.3 m cube at 3.5 m has its
// near face at 3.35 m, inside, and the one at 5 m has it at 4.85 m, outside.
INSTANTIATE_TEST_SUITE_P(Blasts, DebrisBlast,
                         ::testing::Values(BlastCase{"NearAndLowered",
                                                     {1.0f, 0.2f, 0.3f},
                                                     Vec3(0.2f),
                                                     Vec3(0.0f),
                                                     50.0f,
                                                     4.0f,
                                                     0.4f,
                                                     ForceMode::Force},
                                           BlastCase{"TurnedAndFlat",
                                                     {-0.8f, 0.5f, -1.2f},
                                                     {0.3f, 0.05f, 0.2f},
                                                     {10.0f, 35.0f, 5.0f},
                                                     50.0f,
                                                     4.0f,
                                                     0.4f,
                                                     ForceMode::Force},
                                           BlastCase{"AtTheEdgeOfTheRadius",
                                                     {3.5f, 0.0f, 0.0f},
                                                     Vec3(0.3f),
                                                     Vec3(0.0f),
                                                     50.0f,
                                                     4.0f,
                                                     0.0f,
                                                     ForceMode::Force},
                                           BlastCase{"BeyondTheRadius",
                                                     {5.0f, 0.0f, 0.0f},
                                                     Vec3(0.3f),
                                                     Vec3(0.0f),
                                                     50.0f,
                                                     4.0f,
                                                     0.4f,
                                                     ForceMode::Force},
                                           BlastCase{"NoFalloff",
                                                     {2.0f, 1.0f, 0.0f},
                                                     Vec3(0.1f),
                                                     Vec3(0.0f),
                                                     10.0f,
                                                     0.0f,
                                                     1.0f,
                                                     ForceMode::Force},
                                           BlastCase{"AsAnImpulse",
                                                     {0.5f, -0.3f, 0.7f},
                                                     {0.2f, 0.1f, 0.3f},
                                                     {0.0f, 60.0f, 0.0f},
                                                     2.0f,
                                                     6.0f,
                                                     0.4f,
                                                     ForceMode::Impulse},
                                           BlastCase{"AsAVelocityChange",
                                                     {1.5f, 0.5f, 0.0f},
                                                     Vec3(0.15f),
                                                     {30.0f, 0.0f, 0.0f},
                                                     3.0f,
                                                     6.0f,
                                                     0.0f,
                                                     ForceMode::VelocityChange},
                                           BlastCase{"AsAnAcceleration",
                                                     {0.0f, 1.0f, 1.0f},
                                                     Vec3(0.25f),
                                                     Vec3(0.0f),
                                                     80.0f,
                                                     4.0f,
                                                     0.4f,
                                                     ForceMode::Acceleration}),
                         ::testing::PrintToStringParamName());

struct SpinCase : test_tables::Named {
    Vec3 spin;                // radians per second
    float most_per_step = 0;  // radians a step turns at most, 0: no limit reached
};

class DebrisSpin : public DebrisTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(DebrisSpin, APieceSpinningInTheAirTurnsByItsSpinOverTheTimeAboutTheSpinsAxis) {
    const SpinCase c = GetParam();
    const Quat start = math::euler({10.0f, 20.0f, 30.0f});
    DebrisBody& b = debris({0.0f, 5.0f, 0.0f}, {0.3f, 0.1f, 0.2f}, start);
    // Without gravity the piece stays in the air for all 40 steps, so no contact can change its
    // spin.
    b.set_use_gravity(false);
    b.set_angular_velocity(c.spin);
    const float step = scene_.time().fixed_delta_time();
    float turned = 0.0f;  // radians
    for (int i = 0; i < 40; ++i) {
        steps(1);
        // The speed of the step, after the air's drag.
        const float angle = glm::length(b.angular_velocity()) * step;
        // Summing step by step follows the drag, which lowers the speed as it goes. At 78.54 rad/s
        // a quarter turn means a step of 0.02 s, so the angle of about 1.57 is counted as 0.785;
        // with a limit of 0 the angle is taken as it is.
        turned += c.most_per_step > 0.0f ? std::min(angle, c.most_per_step) : angle;
    }
    // Multiplying on the left turns the start rotation about a world axis, which is how the spin
    // is given. The spin must not be zero, since its direction comes from normalising it.
    const Quat expected = math::angle_axis_radians(turned, glm::normalize(c.spin)) * start;
    EXPECT_LT(math::quat_angle(b.game_object().transform().rotation(), expected), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Spins, DebrisSpin,
    ::testing::Values(SpinCase{"Slow", {0.3f, -0.2f, 0.1f}},
                      SpinCase{"Tumbling", {6.0f, -4.0f, 9.0f}},
                      // A quarter of a turn a step is integrated at an eighth, as Bullet does.
                      SpinCase{"FasterThanAStepTakes", {0.0f, 0.0f, 78.54f}, 0.785398f}),
    ::testing::PrintToStringParamName());

// What game code does to a piece in flight: moves, turns or scales its object, or moves the
// object holding it.
struct MoveCase : test_tables::Named {
    Vec3 position;      // added to the piece's position
    Vec3 turn;          // Euler degrees added to its rotation
    Vec3 scale;         // its new size, or 0: left alone
    Vec3 holder_shift;  // added to the position of the object holding it
};

class DebrisMovedByGameCode : public DebrisTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(DebrisMovedByGameCode, APieceMovedMidFlightGoesOnFromWhereItWasPutAndLandsAsItIsNow) {
    const MoveCase c = GetParam();
    // Held by another object, as a burst's pieces are.
    GameObject& holder = scene_.create("Holder");
    DebrisBody& b = debris({0.0f, 2.0f, 0.0f}, Vec3(0.2f), math::euler({10.0f, 20.0f, 30.0f}));
    Transform& t = b.game_object().transform();
    // The holder is left at its default transform here, so that its later shift is the one thing
    // it adds to the piece's movement.
    b.game_object().set_parent(&holder);
    b.set_velocity({1.0f, 3.0f, 0.0f});
    b.set_angular_velocity({2.0f, 1.0f, -3.0f});
    frames(12);
    // An assertion that stops the test, because changes made after landing would no longer be
    // changes in flight.
    ASSERT_GT(lowest_corner(b), 0.5f) << "still in the air";

    t.set_position(t.position() + c.position);
    // The extra turn is applied on the left, so it is about the world axes, on top of whatever
    // rotation the flight has reached.
    t.set_rotation(math::euler(c.turn) * t.rotation());
    // Zero marks a case that keeps its size; setting it would collapse the box to a point.
    if (c.scale != Vec3(0.0f)) t.set_local_scale(c.scale);
    holder.transform().set_position(holder.transform().position() + c.holder_shift);
    // Read after all the changes, so the reference includes the holder's shift as well as the
    // piece's own move.
    const Vec3 put = t.position();
    const Quat put_rotation = t.rotation();
    steps(1);
    // The throw has slowed to roughly 1.5 m/s by now, about 0.03 m in a step of 0.02 s. A body
    // that went on from its old place would be off by far more: the Moved case shifts it 3.7 m.
    EXPECT_LT(glm::length(t.position() - put), 0.1f) << "one step's travel from where it was put";
    EXPECT_LT(math::quat_angle(t.rotation(), put_rotation), 8.0f) << "one step's turn from it";

    frames(300);
    EXPECT_TRUE(b.sleeping());
    EXPECT_TRUE(lies_on_a_face(b));
    EXPECT_NEAR(lowest_corner(b), 0.0f, 0.01f) << "on the floor at its size now";
}

// Each case changes one thing and leaves the rest at zero, so a failure points to the kind of
// change that was missed.
INSTANTIATE_TEST_SUITE_P(
    Moves, DebrisMovedByGameCode,
    ::testing::Values(MoveCase{"Moved", {3.0f, 1.0f, -2.0f}, Vec3(0.0f), Vec3(0.0f), Vec3(0.0f)},
                      MoveCase{"Turned", Vec3(0.0f), {50.0f, 0.0f, 40.0f}, Vec3(0.0f), Vec3(0.0f)},
                      MoveCase{"Scaled", Vec3(0.0f), Vec3(0.0f), {0.6f, 0.1f, 0.4f}, Vec3(0.0f)},
                      MoveCase{
                          "HolderMoved", Vec3(0.0f), Vec3(0.0f), Vec3(0.0f), {-4.0f, 0.5f, 2.0f}}),
    ::testing::PrintToStringParamName());

TEST_F(DebrisTest, APieceDroppedOntoASleepingOneIsPushedOffItWhileTheSleeperLiesStill) {
    // The dropped piece a little to either side: before or after the sleeper along x.
    for (const float side : {0.05f, -0.05f}) {
        // At y = 0.1 the 0.2 m cube already touches the floor, so it has nothing to fall and can
        // go to sleep within the second that follows.
        DebrisBody& sleeper = debris({0.0f, 0.1f, 0.0f}, Vec3(0.2f));
        frames(60);
        ASSERT_TRUE(sleeper.sleeping());
        const Vec3 rest = sleeper.game_object().transform().position();
        // Its lower face starts at 0.5 m and the sleeper's top is at 0.2 m, so it falls 0.3 m and
        // meets the sleeper with three quarters of its width.
        DebrisBody& dropped = debris({side, 0.6f, 0.0f}, Vec3(0.2f));
        frames(90);
        const Vec3 landed = dropped.game_object().transform().position();
        // Untilted cubes of this size touching face to face have centres at least 0.2 m apart,
        // whereas one sunk into the other would be nearer the 0.05 m sideways offset.
        EXPECT_GT(glm::length(landed - rest), 0.15f) << side << ": not left inside the sleeper";
        EXPECT_TRUE(sleeper.sleeping()) << side;
        EXPECT_EQ(sleeper.game_object().transform().position(), rest) << side;
        scene_.destroy(sleeper.game_object());
        scene_.destroy(dropped.game_object());
        // Both pieces are destroyed and a frame is run before the next round puts a new sleeper in
        // the same spot, which would otherwise start out overlapping the old one.
        frames(1);
    }
}

TEST_F(DebrisTest, ASleepingBodyWakesWhenABlastReachesIt) {
    DebrisBody& b = debris({0.0f, 0.1f, 0.0f}, Vec3(0.2f));
    frames(60);
    ASSERT_TRUE(b.sleeping());
    // The body's nearest face is 9.9 m from this blast, whose radius is 4. The second blast is 0.9
    // m from it, so the same force now has to wake it.
    world_.debris().add_explosion_force(50.0f, {10.0f, 0.0f, 0.0f}, 4.0f, 0.4f);
    EXPECT_TRUE(b.sleeping()) << "out of reach";
    world_.debris().add_explosion_force(50.0f, {1.0f, 0.0f, 0.0f}, 4.0f, 0.4f);
    // Checked before any step: the blast call itself must wake the body, as a sleeping one would
    // not be moved by the step that follows.
    EXPECT_FALSE(b.sleeping());
    steps(1);
    // The blast lies on the positive x side, so the push away from it is towards negative x.
    EXPECT_LT(b.velocity().x, -1.0f);
}

}  // namespace
}  // namespace platform::testing
