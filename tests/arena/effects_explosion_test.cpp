// The cube burst and its clean-up: how many cubes, their colour, size and place, the push, and
// the debris going away again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../table_case.h"
#include "arena/debris_sink.h"
#include "arena/explosion.h"
#include "effects_fixture.h"
#include "platform/math/math.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/debris_body.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween_manager.h"

namespace dojo::testing {
namespace {

using platform::GameObject;
using platform::Vec3;

// Tests here give an arena piece an Explosion, burst it by calling explode() or by dropping it
// onto the floor, and inspect the debris left in the scene. SetUp provides the floor and the cube
// template, make_piece hands that template to the piece and steps one frame, and debris_of finds
// the container by its name alone. A test that bursts twice must therefore destroy the first
// container before the second burst. Sizes come from the global random generator, which the base
// fixture seeds for each test, so results repeat.
class ExplosionTest : public EffectsTest {
  protected:
    void SetUp() override {
        EffectsTest::SetUp();
        floor_ = &scene_.create("Floor");
        // Half of the 1 m thickness lies below the centre, so the floor's top face is at y = 0.
        floor_->transform().set_position({0.0f, -0.5f, 0.0f});
        floor_->add_component<platform::BoxCollider>(Vec3(40.0f, 1.0f, 40.0f));

        cube_ = &scene_.create_template("Cube");
        cube_->add_component<platform::MeshRenderer>(platform::MeshShape::Box, cube_material_);
        // As the game's debris cube: its copies come with their body.
        cube_->add_component<platform::DebrisBody>().set_mass(0.2f);
    }

    // An arena piece with its explosion, past its first frame.
    Explosion& make_piece(const std::string& tag, Vec3 at) {
        GameObject& piece = scene_.create("Crate");
        piece.set_tag(tag);
        piece.transform().set_position(at);
        Explosion& e = piece.add_component<Explosion>();
        // Assigned before the frame below, so the component never runs a frame without its
        // template.
        e.cube_template = cube_;
        frames(1);
        return e;
    }
    // The debris container of the last burst and its cubes.
    GameObject* debris_of() const { return scene_.find("Pieces"); }

    // Both pointers refer to objects created in the scene; SetUp fills them anew for each test,
    // because gtest builds a fresh fixture every time.
    GameObject* floor_ = nullptr;
    GameObject* cube_ = nullptr;
    // Starts white, a colour that no case expects on a cube, so a burst that wrote into the shared
    // material would show.
    platform::MaterialRef cube_material_ = platform::make_material("cube", {1, 1, 1, 1});
};

struct LookCase : test_tables::Named {
    // The colour is given in steps of 0 to 255 and divided by 255 for the comparison; max_scale is
    // the upper limit of the size on each axis, the lower one being 0.05 for every tag.
    const char* tag;
    int r, g, b;
    float max_scale;
};

class ExplosionLook : public ExplosionTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ExplosionLook, MakesAGridOfCubesColouredAndSizedByTheTag) {
    const LookCase c = GetParam();
    const Vec3 at(1.0f, 0.5f, 2.0f);
    Explosion& e = make_piece(c.tag, at);
    e.explode();

    // The burst only switches the piece off; destroying it is left to the caller.
    EXPECT_FALSE(e.game_object().active_self());
    GameObject* debris = debris_of();
    ASSERT_NE(debris, nullptr);
    // Five cells along each of three axes: 5 * 5 * 5 = 125.
    ASSERT_EQ(debris->child_count(), 125u);
    EXPECT_NE(debris->get_component<DebrisSink>(), nullptr);

    // 125 cubes with three axes each give 375 draws, enough for one of them to fall within 0.05 of
    // the limit.
    float largest = 0.0f;
    // Both start beyond any real position and on the wrong side, so the first cube replaces them.
    Vec3 low(1e9f), high(-1e9f);
    for (GameObject* cube : debris->children()) {
        const auto* renderer = cube->get_component<platform::MeshRenderer>();
        const platform::Color colour = renderer->shared_material()->color;
        EXPECT_NEAR(colour.r, c.r / 255.0f, 1e-6f);
        EXPECT_NEAR(colour.g, c.g / 255.0f, 1e-6f);
        EXPECT_NEAR(colour.b, c.b / 255.0f, 1e-6f);
        EXPECT_FLOAT_EQ(colour.a, 1.0f);
        const Vec3 s = cube->transform().local_scale();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(s[axis], 0.05f);
            EXPECT_LE(s[axis], c.max_scale);
            largest = std::max(largest, s[axis]);
        }
        const auto* body = cube->get_component<platform::DebrisBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->mass(), 0.2f);
        low = glm::min(low, cube->transform().position());
        high = glm::max(high, cube->transform().position());
    }
    // Sizes are drawn up to the limit of the tag, not below it.
    EXPECT_GT(largest, c.max_scale - 0.05f);
    // Centred on the piece, lifted 0.6: cells 0..4 at 0.2 m, less the 0.5 m pivot.
    EXPECT_NEAR(glm::length(low - (at + Vec3(-0.5f, 0.1f, -0.5f))), 0.0f, 1e-4f);
    // For the piece at (1, 0.5, 2) the corners are (0.5, 0.6, 1.5) and (1.3, 1.4, 2.3): the last
    // cell is 4 * 0.2 - 0.5 = 0.3 from the centre, and 0.9 in height with the lift. No frame runs
    // after explode(), so these are the positions before any motion.
    EXPECT_NEAR(glm::length(high - (at + Vec3(0.3f, 0.9f, 0.3f))), 0.0f, 1e-4f);
    // Each cube has its own colour; the template's material is untouched.
    EXPECT_EQ(cube_material_->color, platform::Color(1, 1, 1, 1));
}

// Green and SecondKindEnemy share a colour but not a size limit, so a mix-up between the two
// lookups fails one of these rows.
INSTANTIATE_TEST_SUITE_P(
    Tags, ExplosionLook,
    ::testing::Values(LookCase{"RedPiece", "environmentRED", 85, 25, 30, 0.3f},
                      LookCase{"GreenPiece", "environmentGREEN", 12, 188, 0, 0.3f},
                      LookCase{"GrayPiece", "environmentGRAY", 110, 121, 129, 0.3f},
                      LookCase{"ThirdKindEnemy", "nullenemy3", 255, 0, 0, 0.4f},
                      LookCase{"SecondKindEnemy", "nullenemy2", 12, 188, 0, 0.4f},
                      LookCase{"Untagged", "Untagged", 212, 212, 212, 0.4f}),
    ::testing::PrintToStringParamName());

TEST_F(ExplosionTest, PushesTheBodiesAroundItApart) {
    const Vec3 at(0.0f, 0.5f, 0.0f);
    GameObject& barrel = scene_.create("Barrel");
    // Level with the piece and 2 m along +x, so a push away from the burst shows in the x
    // velocity.
    barrel.transform().set_position({2.0f, 0.5f, 0.0f});
    barrel.add_component<platform::BoxCollider>(Vec3(0.5f));
    auto& barrel_body = barrel.add_component<platform::RigidBody>();
    Explosion& e = make_piece("environmentRED", at);
    frames(5);
    e.explode();
    frames(1);
    EXPECT_GT(barrel_body.velocity().x, 0.5f) << "the barrel is pushed away from the burst";
    // The cubes fly out: the outer ones away from the centre.
    float moved = 0.0f;
    for (GameObject* cube : debris_of()->children())
        moved = std::max(moved, cube->get_component<platform::DebrisBody>()->velocity().y);
    // Gravity alone would make the vertical speed negative, so an upward speed has to come from
    // the blast.
    EXPECT_GT(moved, 1.0f);
}

TEST_F(ExplosionTest, TheBlastThrowsTheBurstsOwnCubesWhereverThePieceStands) {
    // The cubes' bodies are placed before the blast looks for them: far from the origin none was
    // found, near it all were found where the template stands and thrown out of the world.
    for (const Vec3 at : {Vec3(0.0f, 0.5f, 0.0f), Vec3(9.0f, 0.5f, -8.0f)}) {
        SCOPED_TRACE(at.x);
        Explosion& e = make_piece("environmentGREEN", at);
        e.explode();
        // The piece goes before the next physics step, so the push and the debris must not depend
        // on it staying alive.
        scene_.destroy(e.game_object());
        frames(1);
        GameObject* debris = debris_of();
        ASSERT_NE(debris, nullptr);
        float fastest = 0.0f;
        for (GameObject* cube : debris->children())
            fastest = std::max(
                fastest, glm::length(cube->get_component<platform::DebrisBody>()->velocity()));
        EXPECT_GT(fastest, 1.0f) << "the cubes fly apart";
        // Both bounds matter: the lower one catches a blast that found no cubes, the upper one a
        // blast that hit them all at too close a range.
        EXPECT_LT(fastest, 12.0f) << "but stay in the arena";
        run_for(1.5f);
        for (GameObject* cube : debris->children()) {
            const Vec3 p = cube->transform().position();
            EXPECT_LT(std::hypot(p.x - at.x, p.z - at.z), 12.0f);
        }
        // Removed along with a frame to carry it out, so that the next pass finds its own
        // container under the same name.
        scene_.destroy(*debris);
        frames(1);
    }
}

TEST_F(ExplosionTest, EachCubesSizeIsDrawnAxisByAxisInOrder) {
    Explosion& e = make_piece("environmentGRAY", {0.0f, 0.5f, 0.0f});
    // Seeded after make_piece, so nothing drawn while the piece was set up can shift the sequence.
    platform::Random::global().seed(99u);
    platform::Random expected;
    expected.seed(99u);
    e.explode();
    // Three separate statements fix the order of the draws; as arguments of one constructor call
    // they could be evaluated in any order. The 0.3 is the size limit of the gray tag.
    const float x = expected.range(0.05f, 0.3f);
    const float y = expected.range(0.05f, 0.3f);
    const float z = expected.range(0.05f, 0.3f);
    EXPECT_EQ(debris_of()->child(0).transform().local_scale(), Vec3(x, y, z));
}

TEST_F(ExplosionTest, TheSameBurstTwiceGivesTheSamePoses) {
    auto burst = [&] {
        Explosion& e = make_piece("environmentYELLOW", {1.0f, 0.5f, -2.0f});
        // Seeding inside the lambda gives both bursts the same sizes; without it the second would
        // carry on from where the first left the generator.
        platform::Random::global().seed(7u);
        e.explode();
        scene_.destroy(e.game_object());
        run_for(1.2f);
        std::vector<Vec3> poses;
        for (GameObject* cube : debris_of()->children()) {
            poses.push_back(cube->transform().position());
            // The rotation is recorded too, so each cube adds two entries and a burst gives 2 *
            // 125 = 250.
            poses.push_back(platform::math::euler_angles(cube->transform().rotation()));
        }
        scene_.destroy(*debris_of());
        frames(1);
        return poses;
    };
    const std::vector<Vec3> first = burst();
    const std::vector<Vec3> second = burst();
    // Stops the test before first[0] is read from an empty list.
    ASSERT_EQ(first.size(), 250u);
    // Exact equality on purpose: the simulation must repeat bit for bit, not just closely.
    EXPECT_EQ(first, second);
    // And they did move: the burst is not a still one.
    EXPECT_GT(glm::length(first[0] - Vec3(0.5f, 0.6f, -2.5f)), 0.1f);
}

TEST_F(ExplosionTest, ASettledPileSleepsBeforeItSinks) {
    Explosion& e = make_piece("environmentORANGE", {0.0f, 0.5f, 0.0f});
    e.explode();
    scene_.destroy(e.game_object());
    run_for(3.8f);
    std::size_t awake = 0;
    std::vector<Vec3> at;
    for (GameObject* cube : debris_of()->children()) {
        // Counted rather than asserted per cube, so a failure reports how many were still awake.
        awake += cube->get_component<platform::DebrisBody>()->sleeping() ? 0 : 1;
        at.push_back(cube->transform().position());
    }
    EXPECT_EQ(awake, 0u) << "of " << at.size() << " cubes";
    // This still ends short of four seconds, before the container starts down, so a sleeping cube
    // must keep exactly the position it had.
    run_for(0.15f);
    for (std::size_t i = 0; i < at.size(); ++i)
        EXPECT_EQ(debris_of()->child(i).transform().position(), at[i]) << "cube " << i;
}

TEST_F(ExplosionTest, TheDebrisSettlesSinksAndIsRemoved) {
    Explosion& e = make_piece("environmentRED", {0.0f, 0.5f, 0.0f});
    // The breaking code destroys the piece right after the burst.
    const std::size_t objects_before = scene_.object_count();
    e.explode();
    scene_.destroy(e.game_object());
    run_for(3.9f);
    GameObject* debris = debris_of();
    ASSERT_NE(debris, nullptr);
    EXPECT_NE(debris->child(0).get_component<platform::DebrisBody>(), nullptr);
    // While the cubes settle they move by their own bodies and the container stays at height 0.
    EXPECT_FLOAT_EQ(debris->transform().position().y, 0.0f);

    run_for(0.2f);
    // Four seconds on: no bodies, so the cubes hold still relative to their sinking container.
    std::vector<Vec3> local;
    for (GameObject* cube : debris->children()) {
        EXPECT_EQ(cube->get_component<platform::DebrisBody>(), nullptr);
        // Local positions, because the world positions change with the sinking container.
        local.push_back(cube->transform().local_position());
    }
    run_for(1.0f);
    const float y = debris->transform().position().y;
    EXPECT_LT(y, -0.9f) << "OutExpo: most of the way down after half the time";
    // OutExpo at half time is 1 - 2^-5, about 0.97, so a drop of 1 m lies between the two bounds.
    EXPECT_GT(y, -1.0f);
    for (std::size_t i = 0; i < local.size(); ++i)
        EXPECT_EQ(debris->child(i).transform().local_position(), local[i]);
    run_for(1.0f);
    // The container is looked up again because the pointer held above no longer refers to a live
    // object.
    EXPECT_EQ(debris_of(), nullptr);
    EXPECT_EQ(scene_.object_count(), objects_before - 1) << "only the destroyed piece is gone";
}

TEST_F(ExplosionTest, DebrisGoesEvenWhenAFightEndKillsItsSinking) {
    Explosion& e = make_piece("environmentBROWN", {0.0f, 0.5f, 0.0f});
    // Counted with the piece present; here it is switched off but not destroyed, so the final
    // count must match exactly.
    const std::size_t objects_before = scene_.object_count();
    e.explode();
    run_for(4.5f);
    ASSERT_NE(debris_of(), nullptr);
    // The sinking is under way at 4.5 s. Removal that waited for the end of that tween would never
    // happen once it is killed, yet the container must be gone by 6.1 s.
    scene_.tweens().kill_all(false);
    run_for(1.6f);
    EXPECT_EQ(debris_of(), nullptr);
    EXPECT_EQ(scene_.object_count(), objects_before);
}

TEST_F(ExplosionTest, TouchingTheFloorBurstsThePiece) {
    GameObject& piece = scene_.create("Falling");
    piece.transform().set_position({0.0f, 3.0f, 0.0f});
    piece.add_component<platform::BoxCollider>(Vec3(0.5f)).set_is_trigger(true);
    piece.add_component<platform::RigidBody>();
    Explosion& e = piece.add_component<Explosion>();
    e.cube_template = cube_;
    // In 0.3 s a free fall covers less than half a metre, so the piece is still well above the
    // floor and must be whole.
    run_for(0.3f);
    EXPECT_EQ(debris_of(), nullptr);
    run_for(1.0f);
    ASSERT_NE(debris_of(), nullptr);
    EXPECT_EQ(debris_of()->child_count(), 125u);
    EXPECT_FALSE(piece.active_self());
    // The static reference still names this component although its object is now inactive.
    EXPECT_EQ(Explosion::instance.get(), &e);
}

}  // namespace
}  // namespace dojo::testing
