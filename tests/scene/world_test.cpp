// The authored world as the fights meet it: the arenas' walls and pieces, and the melee
// enemies' bodies.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "arena/arena.h"
#include "arena/arena_generator.h"
#include "enemies/tap_enemy.h"
#include "game/tags.h"
#include "hero/hero_strike.h"
#include "melee/enemy_ring.h"
#include "melee/health_bars.h"
#include "melee/hit_controller.h"
#include "melee/melee_enemy.h"
#include "melee/melee_links.h"
#include "platform/math/math.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/tween/object_tweens.h"
#include "scene_fixture.h"

namespace dojo::testing {
namespace {

using platform::Vec2;
using platform::Vec3;

// Runs the built game frame by frame and checks how bodies, walls, arena pieces, ropes and health
// bars behave once a fight is on. The fixture starts a fight, empties the arena and steers the
// hero with a simulated thumb, and the tests step frames and read positions and component states
// straight from the scene. Helpers that read the arena go through ArenaGenerator's current arena,
// so their results hold only until another arena is generated. A fight must be running before the
// arena is emptied. Limits on time are counted in frames, sixty to the second.
class WorldTest : public SceneTest {
  protected:
    // A battle 0 fight: the hero fights in melee, steered by the joystick.
    void start_melee_battle() {
        build();
        start_battle("BattleMode0Button");
        ASSERT_EQ(state(), kGameScreen);
        ASSERT_TRUE(GameManager::fight_running);
    }
    // No enemies: nothing but the stick moves the hero.
    void empty_the_arena() {
        // The spawners go off before the enemies are destroyed, so that none refills the arena.
        // The ring keeps its own records of enemies and has to be reset as well, and the closing
        // frame lets the scene act on all of it.
        GameManager& manager = *game_.game_manager;
        manager.beside_hero_spawner_on = manager.drop_in_spawner_on = manager.ring_spawner_on =
            false;
        for (platform::GameObject* enemy : game_.enemies->children()) scene_.destroy(*enemy);
        manager.enemy_ring->reset();
        frames(1);
    }

    // The thumb on the joystick, pushing the hero towards `way` (world, horizontal) whatever
    // the camera's turn; a zero way lifts the thumb.
    void stick(Vec3 way) {
        auto* input = platform::Input::of(scene_);
        const Vec2 rest{input->screen_width() * 0.2f, input->screen_height() * 0.3f};
        if (way == Vec3(0.0f)) {
            // Lifting is queued only while the thumb is down, so calling with a zero way twice, or
            // before any push, does nothing.
            if (stick_down_) input->queue_touch_up(kStickFinger, rest);
            stick_down_ = false;
            return;
        }
        // The first push only lands the thumb at its resting point. The direction takes effect
        // from the next call, so callers have to call this every frame rather than once.
        if (!stick_down_) {
            input->queue_touch_down(kStickFinger, rest);
            stick_down_ = true;
            return;
        }
        // The stick is read relative to the camera, so the camera's yaw is taken out of the world
        // direction first. With yaw 0, a way of (0, 0, 5) is normalised to (0, 0, 1) and puts the
        // thumb 80 pixels from rest along the screen's y. The length of `way` does not matter.
        const float yaw = game_.camera->transform().euler_angles().y;
        const Vec3 local = platform::math::rotate(platform::math::euler({0.0f, -yaw, 0.0f}),
                                                  platform::math::normalized(way));
        input->queue_touch_move(kStickFinger, rest + Vec2(local.x, local.z) * 80.0f);
    }

    std::vector<platform::GameObject*> walls_of_the_arena() const {
        std::vector<platform::GameObject*> walls;
        for (platform::GameObject* part :
             ArenaGenerator::instance->current_arena->game_object().children())
            if (part->compare_tag("wall")) walls.push_back(part);
        return walls;
    }
    platform::Bounds ground_of_the_arena() const {
        platform::GameObject* ground =
            ArenaGenerator::instance->current_arena->game_object().find_child("Ground");
        return ground->get_component<platform::BoxCollider>()->bounds();
    }

    // The arena piece nearest the hero on the side of `side` (+1: +x, -1: -x).
    platform::GameObject* nearest_piece_on(float side) const {
        // Distance is measured from the world origin, so the result is the piece nearest the hero
        // only while he stands there. Null comes back when that side has no piece.
        platform::GameObject* nearest = nullptr;
        for (platform::GameObject* part :
             ArenaGenerator::instance->current_arena->game_object().children()) {
            const Vec3 at = part->transform().position();
            // The product is positive only on the wanted side: with side -1, a piece at x = -3
            // gives 3 and is kept, while x = 3 gives -3 and is skipped. A piece at x = 0 belongs
            // to neither side.
            if (!is_arena_piece(part->tag()) || at.x * side <= 0.0f) continue;
            if (!nearest || platform::math::magnitude(at) <
                                platform::math::magnitude(nearest->transform().position()))
                nearest = part;
        }
        return nearest;
    }

    // Down, move and up have to carry the same finger id to count as one touch.
    static constexpr int kStickFinger = 40;
    bool stick_down_ = false;
};

// Height is left out, so (0, 5, 0) and (3, 0, 4) are 5 apart.
float flat_distance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Pushes the hero at each wall in turn for up to ten seconds, and asks both that he reached it and
// that he never left the ground's extent.
TEST_F(WorldTest, TheHeroHeldAgainstAnyWallOfAnyArenaStaysInside) {
    start_melee_battle();
    empty_the_arena();
    platform::GameObject& hero = *game_.hero.root;
    const int arenas = static_cast<int>(ArenaGenerator::instance->arena_templates.size());
    ASSERT_EQ(arenas, 2);
    for (int arena = 0; arena < arenas; ++arena) {
        ArenaGenerator::instance->generate_arena(arena);
        frames(1);
        // Ground and walls are fetched again for each arena, because they are children of the
        // arena just generated.
        const platform::Bounds ground = ground_of_the_arena();
        const std::vector<platform::GameObject*> walls = walls_of_the_arena();
        ASSERT_EQ(walls.size(), 3u) << "arena " << arena;
        for (std::size_t w = 0; w < walls.size(); ++w) {
            SCOPED_TRACE("arena " + std::to_string(arena) + ", wall " + std::to_string(w));
            const platform::Bounds wall =
                walls[w]->get_component<platform::BoxCollider>()->bounds();
            // A tween still running on the hero could carry him away from the origin after he is
            // placed there.
            platform::tweens::kill_object(hero);
            hero.transform().set_position(Vec3(0.0f));
            frames(1);
            // From the origin, the wall's centre is also the direction to it. Dropping the height
            // keeps the push horizontal.
            Vec3 way = wall.center;
            way.y = 0.0f;
            float nearest = 1e9f;
            bool inside = true;
            Vec3 out{0.0f};
            // The loop ends on the first frame outside, so `out` keeps the spot where he left
            // rather than where he ended up.
            for (int i = 0; i < 60 * 10 && inside; ++i) {
                stick(way);
                step_frame();
                const Vec3 at = hero.transform().position();
                // The distance is to the closest point of the wall's box, not its centre, so
                // meeting a long wall off-centre still counts as reaching it.
                nearest = std::min(nearest, flat_distance(at, wall.closest_point(at)));
                // The height limit catches a fall through the ground, the other four a passage
                // through or over a wall.
                inside = at.y > -0.5f && at.x > ground.min().x && at.x < ground.max().x &&
                         at.z > ground.min().z && at.z < ground.max().z;
                out = at;
            }
            // The thumb is lifted between walls so that the next one starts with a fresh touch and
            // no push left over.
            stick(Vec3(0.0f));
            frames(2);
            // Without this, a hero who never moved would pass the check for staying inside.
            EXPECT_LT(nearest, 0.6f) << "the hero came up against the wall";
            EXPECT_TRUE(inside) << "thrown out to " << out.x << ", " << out.y << ", " << out.z;
        }
    }
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(WorldTest, AStrikeTowardsEitherSideOfANormalFightBreaksThatSidesPiece) {
    build();
    frames(2);
    press("StartButton");
    for (int i = 0; i < 60 * 5 && !GameManager::fight_running; ++i) step_frame();
    ASSERT_TRUE(GameManager::fight_running);
    ASSERT_EQ(game_.game_manager->fight_type, GameManager::Normal);
    ASSERT_FALSE(game_.hero.root->get_component<MeleeHero>()->enabled()) << "a tap fight";
    // With no enemies about, the coins counted below can come only from the broken piece.
    empty_the_arena();
    const HeroStrike& hero = *game_.hero.root->get_component<HeroStrike>();

    struct Case {
        float tap;   // screen fraction across
        float side;  // the side the hero turns to: the left half faces +x
    };
    for (const Case c : {Case{0.25f, 1.0f}, Case{0.75f, -1.0f}}) {
        SCOPED_TRACE(c.side > 0.0f ? "towards +x" : "towards -x");
        // This reference turns false once the object is destroyed, which a raw pointer could not
        // show.
        const platform::Ref<platform::GameObject> piece = nearest_piece_on(c.side);
        ASSERT_TRUE(piece);
        // The second case follows straight after the first strike, so wait, for at most a second,
        // until the hero can strike again.
        for (int i = 0;
             i < 60 && (hero.strike_state != HeroStrike::State::Idle || hero.cooldown_left > 0);
             ++i)
            step_frame();
        const int coins = ProgressStore::fight_coins;
        ASSERT_TRUE(platform::Input::of(scene_)->script_tap({c.tap, 0.5f}));
        run_for(0.4f);
        EXPECT_NEAR(game_.hero.root->transform().forward().x, c.side, 1e-3f);
        EXPECT_FALSE(piece) << "the strike broke it";
        EXPECT_EQ(ProgressStore::fight_coins - coins, 20);
    }
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// Watches every walker of a tap fight for `seconds`: `check` sees each one, every frame.
template <typename Check>
int watch_walkers(WorldTest& t, platform::GameObject& enemies, float seconds, Check check) {
    // Counts sightings, not enemies: two walkers watched over three frames give 6. Callers use it
    // to prove that their check ran at all.
    int seen = 0;
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
        t.step_frame();
        for (platform::GameObject* e : enemies.children())
            if (auto* walker = e->get_component<TapEnemy>();
                walker && walker->enabled() && e->active_self()) {
                check(*walker);
                ++seen;
            }
    }
    return seen;
}

TEST_F(WorldTest, ANormalFightsWalkersHangFromNoRopeAndShowNoTapTarget) {
    build();
    frames(2);
    press("StartButton");
    ASSERT_EQ(game_.game_manager->fight_type, GameManager::Normal);
    const int seen = watch_walkers(*this, *game_.enemies, 6.0f, [](const TapEnemy& walker) {
        EXPECT_FALSE(walker.rope->active_self()) << walker.game_object().name();
        EXPECT_FALSE(walker.tap_target->active_self()) << walker.game_object().name();
    });
    EXPECT_GT(seen, 0) << "enemies walked in";
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(WorldTest, ADropInShowsItsRopeOnlyWhileItDrops) {
    // The stage is stored before the game is built, and the fight type asserted below confirms
    // that it was picked up.
    store_->set_int("MISSIONLEVEL3", 2);  // the first GuardSword stage
    build();
    frames(2);
    press("StartButton");
    ASSERT_EQ(game_.game_manager->fight_type, GameManager::GuardSword);
    // The drop-in spawner's enemies come from above; the Normal spawner's, which also runs
    // here, stand on the ground where they are placed.
    std::map<const TapEnemy*, bool> from_above;
    int dropping = 0, running = 0;
    watch_walkers(*this, *game_.enemies, 8.0f, [&](const TapEnemy& walker) {
        EXPECT_TRUE(walker.tap_target->active_self()) << "tapped to be struck";
        // try_emplace stores a value only the first time a walker is seen. One first met at height
        // 3 stays marked as dropped after it lands at 0.
        const bool dropped =
            from_above.try_emplace(&walker, walker.game_object().transform().position().y > 1.0f)
                .first->second;
        // A walker that is approaching, or that never dropped, must hide its rope. One still
        // coming down is only counted when its rope shows, so a frame without it is no failure.
        if (walker.approach_enabled || !dropped) {
            EXPECT_FALSE(walker.rope->active_self()) << walker.game_object().name();
            running += walker.approach_enabled ? 1 : 0;
        } else if (walker.rope->active_self()) {
            ++dropping;
        }
    });
    EXPECT_GT(dropping, 0);
    EXPECT_GT(running, 0);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(WorldTest, TheHerosBarOverHisHeadShowsInMeleeFightsWithHisHudBar) {
    start_melee_battle();
    platform::GameObject& bar = *game_.hero.health_bar;
    EXPECT_TRUE(bar.active_in_hierarchy());
    auto& hits = *game_.hero.root->get_component<HitController>();
    HealthBars& hud = *game_.hero.root->get_component<MeleeLinks>()->health_bars;
    hits.health = hits.max_health / 4;
    hud.update_health_bar();
    frames(3);
    // Three frames are 0.05 s, so the bar is still on its way down to a quarter. Equal values here
    // show that both bars move together, not just that they end alike.
    const float halfway = game_.hero.health_bar_layers.fill->fill_amount();
    EXPECT_GT(halfway, 0.25f) << "the bar moves over a fifth of a second";
    EXPECT_FLOAT_EQ(halfway, hud.health_bar->fill_amount());
    EXPECT_FLOAT_EQ(game_.hero.health_bar_layers.white->fill_amount(),
                    hud.trailing_bar->fill_amount());
    run_for(0.5f);
    EXPECT_FLOAT_EQ(game_.hero.health_bar_layers.fill->fill_amount(), 0.25f);

    // The fight's end closes the game screen, and the bar with it; a tap fight shows none.
    hits.health = 0;
    hits.die();
    for (int i = 0; i < 60 * 5 && state() != kLoseScreen; ++i) step_frame();
    ASSERT_EQ(state(), kLoseScreen);
    EXPECT_FALSE(bar.active_in_hierarchy());
    run_for(1.0f);
    press("MenuButton");
    run_for(1.0f);
    press("StartButton");
    run_for(1.0f);
    ASSERT_EQ(state(), kGameScreen);
    EXPECT_FALSE(bar.active_in_hierarchy()) << "a tap fight";
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(WorldTest, MeleeEnemiesStandApartOnTheRingAndABlowShovesThem) {
    start_melee_battle();
    // A reference to the ring's own list, so the loop below sees it grow as enemies arrive.
    const auto& ring = game_.game_manager->enemy_ring->enemies;
    for (int i = 0; i < 60 * 20 && ring.size() < 3; ++i) step_frame();
    ASSERT_GE(ring.size(), 3u) << "the battle's spawner fills the ring";
    run_for(3.0f);  // time to walk to their places
    // Compares each pair once: three enemies give 0-1, 0-2 and 1-2.
    for (std::size_t a = 0; a < ring.size(); ++a)
        for (std::size_t b = a + 1; b < ring.size(); ++b) {
            const float apart = flat_distance(ring[a]->root->transform().position(),
                                              ring[b]->root->transform().position());
            EXPECT_GT(apart, 0.5f) << "enemies " << a << " and " << b << " stand in one another";
        }

    // A waiting enemy, alive, moves under the shove of a blow.
    const EnemyRing::EnemyRecord* waiting = nullptr;
    for (const auto& e : ring)
        if (!e->attacker) waiting = e.get();
    ASSERT_NE(waiting, nullptr);
    platform::GameObject& enemy = *waiting->root;
    auto* body = enemy.get_component<platform::RigidBody>();
    auto* hits = enemy.get_component<HitController>();
    ASSERT_FALSE(body->is_kinematic()) << "a live melee enemy is pushed about";
    // Stopping the body first means that the speed read afterwards comes from the blow.
    body->set_velocity(Vec3(0.0f));
    hits->health = 1000;  // it survives the blow
    platform::GameObject& torso = *hits->body_parts.front();
    ASSERT_TRUE(hits->take_hit(torso, torso.transform().position(), Vec3(3.0f, 0.0f, 0.0f),
                               *game_.hero.right_hand, *game_.hero.root));
    EXPECT_GT(body->velocity().x, 2.0f) << "shoved along the blow";
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-4f);

    // With one point of health left, the same blow now kills.
    hits->health = 1;
    ASSERT_TRUE(hits->take_hit(torso, torso.transform().position(), Vec3(3.0f, 0.0f, 0.0f),
                               *game_.hero.right_hand, *game_.hero.root));
    EXPECT_TRUE(hits->is_dead());
    EXPECT_TRUE(body->is_kinematic()) << "the dead lie where they fell";
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(WorldTest, AMeleeEnemyBehindAnArenaPieceStillComesForTheHero) {
    start_melee_battle();
    empty_the_arena();
    platform::GameObject* piece = nearest_piece_on(-1.0f);
    ASSERT_NE(piece, nullptr);
    // The attacker starts just beyond the piece, which stands between it and the hero.
    const Vec3 beyond = piece->transform().position() * 1.5f;
    platform::GameObject& enemy =
        scene_.spawn(*game_.templates.enemies[0], {beyond.x, 0.0f, beyond.z},
                     platform::identity_rotation(), game_.enemies);
    // The ring was reset along with the arena, so the spawned enemy has to be entered by hand to
    // take part in the fight.
    game_.game_manager->enemy_ring->add_enemy(0, enemy);
    const Vec3 hero = game_.hero.root->transform().position();
    float nearest = flat_distance(enemy.transform().position(), hero);
    for (int i = 0; i < 60 * 4; ++i) {
        step_frame();
        // The closest approach is kept, so an enemy that comes up and then steps back still
        // passes.
        nearest = std::min(nearest, flat_distance(enemy.transform().position(), hero));
    }
    EXPECT_LT(nearest, 1.0f) << "held at the piece, " << nearest << " m from the hero";
}

}  // namespace
}  // namespace dojo::testing
