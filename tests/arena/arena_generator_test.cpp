// The arena generator: building arenas, the safe area, the healing pickup schedule and its
// placement, and the sinking effects.

#include <gtest/gtest.h>

#include <cmath>

#include "../game/game_fixture.h"
#include "../table_case.h"
#include "platform/math/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_manager.h"

namespace dojo::testing {
namespace {

using platform::Vec2;
using platform::Vec3;

// Drives the generator inside the game fixture's scene, stepping frames by hand and then looking
// at the objects left under content_. The helpers find the single current pickup and measure its
// distance from the hero, and the placement tests rest on them. Distances and the safe area are
// taken on the ground plane, so a Vec2 here holds world x and z. Timed behaviour is checked by
// running to just before and just after the moment it is due, so the step lengths in the tests
// matter.
class EnvironmentTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        frames(1);
    }

    // Horizontal distance of `object` from the hero, in metres.
    float distance_from_hero(const platform::GameObject& object) const {
        // Height is left out because a pickup hovers at 0.5: at radius 3 the full distance would
        // be about 3.04, which is_3_or_4 would turn down.
        const Vec3 d = object.transform().position() - hero_->transform().position();
        return std::hypot(d.x, d.z);
    }
    // The one pickup there is now, checked for the pose every pickup gets.
    platform::GameObject* the_pickup() const {
        // The checks here do not stop the test, since a function that returns a value cannot use
        // the fatal kind. With no pickup or several it returns null, so callers must check before
        // using the result.
        const auto found = pickups();
        EXPECT_EQ(found.size(), 1u);
        if (found.size() != 1) return nullptr;
        platform::GameObject* pickup = found[0];
        EXPECT_FLOAT_EQ(pickup->transform().position().y, 0.5f);
        EXPECT_LT(platform::math::quat_angle(pickup->transform().rotation(),
                                             platform::math::euler(90.0f, 0.0f, 0.0f)),
                  0.01f);
        return pickup;
    }
    // The small tolerance absorbs the rounding from placing a point by sine and cosine and
    // measuring it again.
    static bool is_3_or_4(float d) {
        return std::abs(d - 3.0f) < 1e-3f || std::abs(d - 4.0f) < 1e-3f;
    }
};

TEST_F(EnvironmentTest, PublishesItself) {
    EXPECT_EQ(ArenaGenerator::instance.get(), environment_);
}

struct AreaCase : test_tables::Named {
    Vec2 pos;
    bool inside;
};

class SafeArea : public EnvironmentTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(SafeArea, EdgesCountAsInside) {
    const AreaCase c = GetParam();
    EXPECT_EQ(environment_->inside_safe_area(c.pos), c.inside)
        << "(" << c.pos.x << ", " << c.pos.y << ")";
}

// The area runs from -5 to 5 on both axes, limits included, so 5 is inside and 5.01 is not. The
// corner lies on two limits at once.
INSTANTIATE_TEST_SUITE_P(Points, SafeArea,
                         ::testing::Values(AreaCase{"Centre", {0.0f, 0.0f}, true},
                                           AreaCase{"MinusXEdge", {-5.0f, 0.0f}, true},
                                           AreaCase{"PlusXEdge", {5.0f, 0.0f}, true},
                                           AreaCase{"MinusZEdge", {0.0f, -5.0f}, true},
                                           AreaCase{"PlusZEdge", {0.0f, 5.0f}, true},
                                           AreaCase{"Corner", {5.0f, -5.0f}, true},
                                           AreaCase{"PastPlusX", {5.01f, 0.0f}, false},
                                           AreaCase{"PastMinusX", {-5.01f, 0.0f}, false},
                                           AreaCase{"PastPlusZ", {0.0f, 5.01f}, false},
                                           AreaCase{"PastMinusZ", {0.0f, -5.01f}, false},
                                           // The second component is a world z, not a height.
                                           AreaCase{"FarAlongZ", {0.0f, 6.0f}, false}),
                         ::testing::PrintToStringParamName());

TEST_F(EnvironmentTest, SafeAreaFollowsTheMarkersInTheWorld) {
    // Markers under a moved parent: their world positions count.
    platform::GameObject& holder = scene_.create("Markers");
    // The markers are attached below without keeping their world positions, so they move with the
    // parent and the area becomes x 15 to 25, z 5 to 15.
    holder.transform().set_position({20.0f, 0.0f, 10.0f});
    for (platform::GameObject* marker :
         {environment_->safe_area_right.get(), environment_->safe_area_left.get(),
          environment_->safe_area_top.get(), environment_->safe_area_bottom.get()})
        marker->set_parent(&holder, false);
    // This point is inside the moved area alone, and the origin inside the old one alone, so both
    // an area read from local positions and one remembered from earlier would fail.
    EXPECT_TRUE(environment_->inside_safe_area({24.0f, 14.0f}));
    EXPECT_FALSE(environment_->inside_safe_area({0.0f, 0.0f}));
}

TEST_F(EnvironmentTest, GenerateTwiceLeavesOneArena) {
    environment_->generate_arena(0);
    environment_->place_heal_pickup();  // a pickup goes with the arena too
    environment_->generate_arena(1);
    frames(1);

    const auto children = live_children(*content_);
    // Arenas and pickups both hang under content_, so a single child means that the first arena
    // and its pickup are both gone.
    ASSERT_EQ(children.size(), 1u);
    platform::GameObject& arena = *children[0];
    EXPECT_EQ(arena.name(), "Arena1");
    // Arenas are copied from templates; the copy must be an ordinary live object and must not
    // inherit the template mark.
    EXPECT_FALSE(arena.is_template());
    EXPECT_EQ(arena.transform().local_position(), platform::vec3::zero);
    ASSERT_NE(environment_->current_arena.get(), nullptr);
    EXPECT_EQ(&environment_->current_arena->game_object(), &arena);
    // The copy's centre is its own, not the template's.
    EXPECT_EQ(environment_->current_arena->center_piece->parent(), &arena);
}

TEST_F(EnvironmentTest, UnknownArenaIsNamedAndChangesNothing) {
    environment_->generate_arena(0);
    frames(1);
    // The templates are numbered 0 and 1, so 2 is the first number past the end. The request has
    // to be turned down before the standing arena is removed.
    environment_->generate_arena(2);
    frames(1);
    EXPECT_EQ(log_->count(platform::LogLevel::Error, "no arena template 2"), 1);
    ASSERT_EQ(live_children(*content_).size(), 1u);
    EXPECT_EQ(live_children(*content_)[0]->name(), "Arena0");
}

TEST_F(EnvironmentTest, PickupUsesOneAngleThenOneRadius) {
    // The placement draws an integer angle in [0, 360) degrees, then an integer radius in
    // [3, 5); the hero in the middle of the area takes the first candidate.
    platform::Random::global().seed(77u);
    // A second generator with the same seed predicts the draws. It must ask for the same ranges in
    // the same order as the placement, or the two sequences part.
    platform::Random expected(77u);
    const int a = expected.range(0, 360);
    const int r = expected.range(3, 5);
    // Even 4 units away from here, a coordinate reaches at most 4.5 in size, within the limit of
    // 5, so the first candidate is accepted and no further numbers are drawn.
    hero_->transform().set_position({0.5f, 0.0f, -0.5f});

    environment_->place_heal_pickup();
    platform::GameObject* pickup = the_pickup();
    ASSERT_NE(pickup, nullptr);
    // The angle starts at the x axis and turns towards z: 90 degrees with radius 3 would put the
    // pickup at x 0.5, z 2.5.
    const float radians = glm::radians(static_cast<float>(a));
    EXPECT_NEAR(pickup->transform().position().x, 0.5f + r * std::cos(radians), 1e-4f);
    EXPECT_NEAR(pickup->transform().position().z, -0.5f + r * std::sin(radians), 1e-4f);
    EXPECT_EQ(pickup->parent(), content_);
}

TEST_F(EnvironmentTest, ScheduledPickupsLand3Or4UnitsFromTheHero) {
    // A 10 x 10 m area off the origin, the hero in its middle.
    const Vec3 middle{20.0f, 0.0f, 10.0f};
    set_safe_area(middle, kHalfArea);
    hero_->transform().set_position(middle);
    environment_->start_heal_pickups();

    run_for(14.75f);
    EXPECT_TRUE(pickups().empty()) << "the first pickup comes after 15 s";
    platform::GameObject* previous = nullptr;
    bool both_radii[2] = {false, false};
    for (int run = 0; run < 20; ++run) {
        // The first step goes from 14.75 to 15.25 s, a quarter second after the first pickup is
        // due. Steps of 15 s then keep that margin, so each look falls just after a replacement.
        run_for(run == 0 ? 0.5f : 15.0f);
        platform::GameObject* pickup = the_pickup();
        ASSERT_NE(pickup, nullptr) << "run " << run;
        EXPECT_NE(pickup, previous) << "each run replaces the pickup";
        const float d = distance_from_hero(*pickup);
        EXPECT_TRUE(is_3_or_4(d)) << "run " << run << ": " << d << " m";
        // The comparison serves as the index: 3 units sets entry 0 and 4 units sets entry 1.
        both_radii[d > 3.5f] = true;
        const Vec3 p = pickup->transform().position();
        EXPECT_TRUE(environment_->inside_safe_area({p.x, p.z}));
        // Kept for comparison alone and not followed, since the object it points to has been
        // replaced by the next look.
        previous = pickup;
    }
    EXPECT_TRUE(both_radii[0] && both_radii[1]) << "radius 3 and 4 are both drawn";
}

TEST_F(EnvironmentTest, PickupNearTheEdgeStaysInside) {
    // At the east edge most candidates fall outside; a later one inside is taken.
    hero_->transform().set_position({4.5f, 0.0f, 0.0f});
    // From x 4.5, a candidate 3 units away at angle 0 lands at 7.5, outside, while one at 180
    // degrees lands at 1.5, inside. Repeating the placement makes it likely that some first
    // candidates are rejected.
    for (int run = 0; run < 20; ++run) {
        environment_->place_heal_pickup();
        frames(1);
        platform::GameObject* pickup = the_pickup();
        ASSERT_NE(pickup, nullptr);
        const Vec3 p = pickup->transform().position();
        EXPECT_TRUE(environment_->inside_safe_area({p.x, p.z})) << p.x << ", " << p.z;
        EXPECT_TRUE(is_3_or_4(distance_from_hero(*pickup)));
    }
}

TEST_F(EnvironmentTest, PickupIsPlacedEvenWithNoSpotInside) {
    hero_->transform().set_position({100.0f, 0.0f, 0.0f});
    environment_->place_heal_pickup();
    platform::GameObject* pickup = the_pickup();
    ASSERT_NE(pickup, nullptr);
    // With the hero at x 100, candidates lie no nearer than x 96, so none can be inside. The
    // search must give up on the area but still keep the distance from the hero.
    EXPECT_TRUE(is_3_or_4(distance_from_hero(*pickup)));
}

TEST_F(EnvironmentTest, ScheduleRunsInGameTime) {
    environment_->start_heal_pickups();
    scene_.time().set_time_scale(0.0f);
    // Twice the interval passes with game time standing still, so a schedule that counted real
    // time would have placed a pickup by now.
    run_for(30.0f);
    EXPECT_TRUE(pickups().empty());
    scene_.time().set_time_scale(1.0f);
    // The full interval is still to be waited out after the pause.
    run_for(15.25f);
    EXPECT_EQ(pickups().size(), 1u);
}

TEST_F(EnvironmentTest, AfterCancelTheLastPickupStays) {
    // Two schedules (a resumed fight asks twice); cancelling stops both.
    environment_->start_heal_pickups();
    environment_->start_heal_pickups();
    run_for(15.25f);
    platform::GameObject* last = the_pickup();
    ASSERT_NE(last, nullptr);
    // The reference turns false once the object is destroyed, which the raw pointer cannot show.
    // It is what proves below that the pickup survives the cancel and goes with the arena.
    const platform::Ref<platform::GameObject> kept(last);

    environment_->stop_heal_pickups();
    // Four intervals long, so a schedule that was still running would have replaced the pickup
    // several times.
    run_for(60.0f);
    ASSERT_TRUE(kept);
    EXPECT_EQ(the_pickup(), last);

    // Until the arena is rebuilt.
    environment_->generate_arena(0);
    frames(1);
    EXPECT_FALSE(kept);
}

TEST_F(EnvironmentTest, HideAndDestroySinksThenRemoves) {
    platform::GameObject& piece = scene_.create("Piece", content_);
    piece.transform().set_local_position({1.0f, 0.0f, 2.0f});
    const platform::Ref<platform::GameObject> ref(piece);
    environment_->sink_and_destroy(ref);

    // Two steps of 0.25 s reach the middle of a one-second sink to 1.5 below the start; the next
    // two finish it, and the object is removed.
    frames(2, 0.25f);  // half way, on the OutBounce curve
    EXPECT_NEAR(piece.transform().local_position().y,
                -1.5f * platform::evaluate(platform::Ease::OutBounce, 0.5f), 1e-4f);
    // The sink moves the object along y alone.
    EXPECT_FLOAT_EQ(piece.transform().local_position().x, 1.0f);
    frames(2, 0.25f);
    EXPECT_FALSE(ref);
}

TEST_F(EnvironmentTest, HideAndDestroyLeavesAMissingObjectAlone) {
    environment_->sink_and_destroy(nullptr);
    platform::GameObject& gone = scene_.create("Gone");
    const platform::Ref<platform::GameObject> ref(gone);
    scene_.destroy(gone);
    frames(1);
    // The reference was valid when taken, but its object has been destroyed since, so this differs
    // from the null passed at the start.
    environment_->sink_and_destroy(ref);
    // Two seconds, longer than a whole sink, so an error or a tween that came late would still be
    // caught.
    frames(8, 0.25f);
    EXPECT_EQ(log_->count(platform::LogLevel::Error), 0);
    EXPECT_EQ(scene_.tweens().count(), 0);
}

TEST_F(EnvironmentTest, EndProtectSwordAnimSinksTheHeroWithTheCentre) {
    environment_->generate_arena(0);
    Arena& item = *environment_->current_arena;
    item.center_piece->transform().set_position({0.0f, 0.2f, 0.0f});
    hero_->transform().set_position({1.0f, 0.0f, 2.0f});

    item.sink_center_piece_with(*hero_);
    // The hero is not animated on its own: it becomes a child of the centre piece and is carried
    // down by it.
    EXPECT_EQ(hero_->parent(), item.center_piece.get());
    // Attaching must keep the world position, or the hero would jump by the centre's offset as the
    // sink starts.
    EXPECT_EQ(hero_->transform().position(), Vec3(1.0f, 0.0f, 2.0f));

    frames(2, 0.25f);  // half way, on the default ease
    // The centre goes from its own height to a fixed -5, a drop of 5.2, and half a second is the
    // middle of the movement.
    const float half = 0.2f + (-5.0f - 0.2f) * platform::evaluate(platform::default_ease, 0.5f);
    EXPECT_NEAR(item.center_piece->transform().position().y, half, 1e-4f);
    frames(4, 0.25f);
    EXPECT_FLOAT_EQ(item.center_piece->transform().position().y, -5.0f);
    // The hero started at height 0 and shares the drop of 5.2, so it ends 0.2 below the centre, as
    // far apart as they began.
    EXPECT_NEAR(hero_->transform().position().y, -5.2f, 1e-4f);
    EXPECT_NEAR(hero_->transform().position().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace dojo::testing
