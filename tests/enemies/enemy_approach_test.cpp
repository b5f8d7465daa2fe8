// A story enemy's approach: its target by fight type, the jump-in, walking, holding while
// stunned or blocked by the enemy ahead, the tap indicator, and when its arrival ends the fight.

#include <gtest/gtest.h>

#include "../hero/tap_fight_fixture.h"

namespace dojo::testing {
namespace {

using Direction = HeroStrike::State;
using platform::Vec3;

// The tests place enemies at chosen distances from the hero, advance the game in steps of 0.02 s
// and compare positions and flags with what a walking speed of 3 m/s gives.
// GameManager::fight_running and the manager's spawner switches decide who may move; a test
// usually spawns first and starts the fight afterwards, so it can look at an enemy before it
// walks. An arrival shows as fight_running turning false. DropInTest reuses this fixture with a
// sword as the target and the hero moved out of the way.
class EnemyApproachTest : public TapFightTest {
  protected:
    // A running Normal fight with its spawn timer on.
    void fight() {
        // In a Normal fight an ordinary enemy needs both switches to walk; a boss needs only this
        // one.
        GameManager::fight_running = true;
        manager_->beside_hero_spawner_on = true;
    }
    static float z_of(const TapEnemy& e) { return e.game_object().transform().position().z; }
    static bool shown(const TapEnemy& e) { return e.indicator->active_self(); }
    // Also true before a fight begins, so it tells of an arrival only once fight_running has been
    // set.
    bool finished() const { return !GameManager::fight_running; }
};

TEST_F(EnemyApproachTest, ANormalEnemyTargetsTheHeroAndWalksAtOnce) {
    TapEnemy& e = spawn_enemy("nullenemy", {0.0f, 0.0f, -8.0f});
    EXPECT_EQ(e.target.get(), hero_);
    EXPECT_TRUE(e.approach_enabled);
    EXPECT_FALSE(shown(e));
    fight();
    // Ten steps of 3 x 0.02 = 0.06 m take it from -8 to -7.4, with no step lost to starting up.
    steps(10);
    EXPECT_NEAR(z_of(e), -8.0f + 10 * 3.0f * kStep, 1e-4f);
    EXPECT_TRUE(e.animator->get_bool("Moving"));
    // It faces the hero.
    EXPECT_NEAR(e.game_object().transform().forward().z, 1.0f, 1e-4f);
}

TEST_F(EnemyApproachTest, NothingMovesOutsideAFight) {
    TapEnemy& e = spawn_enemy("nullenemy", {0.0f, 0.0f, -8.0f});
    e.stun_left = 0.1f;
    steps(10);
    EXPECT_EQ(z_of(e), -8.0f);
    EXPECT_LE(e.stun_left, 0.0f) << "the stun counts down all the same";
}

TEST_F(EnemyApproachTest, WithTheSpawnTimersOffOnlyTheBossComes) {
    // Set directly, because fight() would switch the spawn timer on as well.
    GameManager::fight_running = true;
    TapEnemy& e = spawn_enemy("nullenemy3", {0.0f, 0.0f, -1.2f});
    TapEnemy& boss = spawn_enemy("boss", {3.0f, 0.0f, 0.0f});
    e.stun_left = 0.1f;
    steps(10);
    EXPECT_EQ(z_of(e), -1.2f) << "stands though within reach";
    EXPECT_LE(e.stun_left, 0.0f);
    EXPECT_LT(boss.game_object().transform().position().x, 3.0f);
}

TEST_F(EnemyApproachTest, AStunnedEnemyHoldsAndFacesTheHero) {
    TapEnemy& e = spawn_enemy("nullenemy2", {0.0f, 0.0f, -8.0f});
    // Turned to face +x, so the forward check below holds only if the enemy turns while it is
    // stunned.
    e.game_object().transform().set_euler_angles({0.0f, 90.0f, 0.0f});
    e.stun_left = 0.2f;
    fight();
    // Half of the 0.2 s stun. The ten steps further down bring the total to 0.3 s, which leaves
    // time to walk.
    steps(5);
    EXPECT_EQ(z_of(e), -8.0f);
    EXPECT_FALSE(e.animator->get_bool("Moving"));
    EXPECT_NEAR(e.game_object().transform().forward().z, 1.0f, 1e-4f);
    steps(10);
    EXPECT_GT(z_of(e), -8.0f) << "walks once the stun is over";
}

TEST_F(EnemyApproachTest, BacksOffFromTheEnemyAheadThenStandsBeforeWalkingOn) {
    TapEnemy& front = spawn_enemy("nullenemy", {0.0f, 0.0f, -5.0f});
    front.stun_left = 100.0f;  // held where it is
    TapEnemy& back = spawn_enemy("nullenemy", {0.0f, 0.0f, -7.5f});
    fight();
    // The ray (2.8 m at this step) sees the front enemy's trigger 2 m ahead: back off at 4x.
    steps(1);
    EXPECT_TRUE(back.enemy_ahead);
    EXPECT_NEAR(z_of(back), -7.5f - 4 * 3.0f * kStep, 1e-4f);
    // Counts the step already taken. The limit of 20 ends the loop if the ray never clears, and
    // the assertion after it then fails.
    int backing = 1;
    while (back.enemy_ahead && backing < 20) {
        steps(1);
        ++backing;
    }
    ASSERT_FALSE(back.enemy_ahead);
    const float clear = z_of(back);
    // The step in which the ray comes up clear does not move the enemy, hence backing - 1 moves of
    // 4 x 3 x 0.02 = 0.24 m. With backing at 5 it would stand at -7.5 - 0.96 = -8.46.
    EXPECT_NEAR(clear, -7.5f - 0.24f * static_cast<float>(backing - 1), 1e-3f);
    // 0.4 s of standing: the countdown set while the ray saw the other enemy.
    steps(19);
    EXPECT_FLOAT_EQ(z_of(back), clear);
    // 19 steps are 0.38 s, still inside the pause; two more make 0.42 s.
    steps(2);
    EXPECT_GT(z_of(back), clear);
}

TEST_F(EnemyApproachTest, TheRayIgnoresItsOwnTriggerAndOtherTags) {
    // Stands 1.5 m ahead of the enemy, nearer than the 2 m at which another enemy's trigger makes
    // it back off.
    platform::GameObject& pillar = scene_.create("Pillar");
    pillar.set_tag("wall");
    pillar.transform().set_position({0.0f, 1.0f, -6.0f});
    pillar.add_component<platform::BoxCollider>(Vec3(0.5f)).set_is_trigger(true);
    TapEnemy& e = spawn_enemy("nullenemy", {0.0f, 0.0f, -7.5f});
    // Its own trigger sits ahead of it, where the ray meets it from outside.
    e.hit_object->transform().set_local_position({0.0f, 0.0f, 1.5f});
    fight();
    steps(3);
    EXPECT_FALSE(e.enemy_ahead);
    EXPECT_GT(z_of(e), -7.5f);
}

TEST_F(EnemyApproachTest, IndicatorShowsNearerWhileStandingAndOnlyForAnIdleHero) {
    // The walker is farther away than the stander and still shows first, so the range depends on
    // whether the enemy walks.
    TapEnemy& walker = spawn_enemy("nullenemy", {0.0f, 0.0f, -8.45f});
    TapEnemy& stander = spawn_enemy("nullenemy", {8.0f, 0.0f, 0.0f});
    stander.stun_left = 100.0f;
    fight();
    steps(2);
    EXPECT_TRUE(shown(walker)) << "within 8.5 m while walking";
    EXPECT_FALSE(shown(stander)) << "8 m while standing is beyond 6.5 m";
    stander.game_object().transform().set_position({6.4f, 0.0f, 0.0f});
    steps(1);
    EXPECT_TRUE(shown(stander));

    // While the hero strikes no indicator opens, and one shown stays shown.
    walker.hide_indicator();
    // The walker is well within 8.5 m, so what keeps its indicator hidden now is the striking
    // hero.
    character_->strike_state = Direction::Striking;
    steps(1);
    EXPECT_FALSE(shown(walker));
    EXPECT_TRUE(shown(stander));
    // ... until the enemy is out of range again.
    stander.game_object().transform().set_position({7.0f, 0.0f, 0.0f});
    steps(1);
    EXPECT_FALSE(shown(stander));
}

TEST_F(EnemyApproachTest, NoIndicatorInAProtectToSwordFight) {
    // Comes before the spawn, because the enemy takes its target from the fight type as it is
    // spawned.
    manager_->fight_type = GameManager::GuardSword;
    manager_->guarded_sword = &scene_.create("Sword");
    TapEnemy& e = spawn_enemy("nullenemy", {0.0f, 0.0f, -5.0f});
    // In this fight type the approach is off until the drop-in ends; setting it here skips the
    // drop. At 5 m the indicator would show in a Normal fight.
    e.approach_enabled = true;
    GameManager::fight_running = true;
    manager_->drop_in_spawner_on = true;
    steps(2);
    EXPECT_FALSE(shown(e));
}

// --- arrival ------------------------------------------------------------------------------------

TEST_F(EnemyApproachTest, AnOrdinaryEnemyWithItsIndicatorHiddenFinishesEvenWhileStunned) {
    // Behind the hero, out of the sword's reach, while the hero strikes.
    TapEnemy& e = spawn_enemy("nullenemy2", {0.0f, 0.0f, -1.4f});
    e.stun_left = 1.0f;
    // Keeps the indicator from opening during the step, so the enemy stays in the case that waits
    // for neither stun nor strike.
    character_->open_strike_window();
    fight();
    steps(1);
    EXPECT_TRUE(finished());
    EXPECT_FALSE(manager_->beside_hero_spawner_on);
    EXPECT_FALSE(e.approach_enabled);
}

TEST_F(EnemyApproachTest, AnOrdinaryEnemyWithItsIndicatorShownWaitsForStunAndStrikeToEnd) {
    TapEnemy& e = spawn_enemy("nullenemy", {0.0f, 0.0f, -1.4f});
    e.indicator->set_active(true);
    e.stun_left = 0.1f;
    fight();
    // 0.06 s of the 0.1 s stun; three more steps make 0.12 s.
    steps(3);
    EXPECT_FALSE(finished()) << "stunned";
    steps(3);
    ASSERT_LE(e.stun_left, 0.0f);
    EXPECT_TRUE(finished());
}

TEST_F(EnemyApproachTest, AnArrivingBossFinishesOnlyWhenUnstunnedAndTheHeroIdle) {
    TapEnemy& boss = spawn_enemy("boss", {0.0f, 0.0f, -1.4f});
    boss.stun_left = 0.1f;
    GameManager::fight_running = true;
    steps(3);
    EXPECT_FALSE(finished()) << "stunned";
    // Opened while about 0.04 s of stun is left, so the two reasons to wait overlap and the fight
    // cannot end between them.
    character_->open_strike_window();
    steps(4);
    ASSERT_LE(boss.stun_left, 0.0f);
    EXPECT_FALSE(finished()) << "the hero strikes";
    EXPECT_EQ(boss.game_object().transform().position().z, -1.4f) << "it stands at the hero";
    steps(12);  // the window closes
    EXPECT_TRUE(finished());
}

// --- GuardSword drop-in
// -----------------------------------------------------------------------

class DropInTest : public EnemyApproachTest {
  protected:
    // The base SetUp must run first, since the rest uses its scene, manager and hero. The hero
    // goes about 7 m from the sword, so an enemy arriving near the origin has reached the sword
    // and not him.
    void SetUp() override {
        EnemyApproachTest::SetUp();
        manager_->fight_type = GameManager::GuardSword;
        sword_object_ = &scene_.create("Sword");
        manager_->guarded_sword = sword_object_;
        hero_->transform().set_position({5.0f, 0.0f, 5.0f});
        GameManager::fight_running = true;
        manager_->drop_in_spawner_on = true;
    }
    // Starts the enemy 5 m above the given point. The manager runs the routine, so it can outlast
    // the enemy it moves.
    TapEnemy& drop(Vec3 at) {
        TapEnemy& e = spawn_enemy("nullenemy3", at + Vec3(0.0f, 5.0f, 0.0f));
        manager_->start_routine(e.drop_in(0.0f));
        return e;
    }
    platform::GameObject* sword_object_ = nullptr;
};

TEST_F(DropInTest, DropsThenRunsAtTheSwordHalfASecondLater) {
    platform::GameObject& rope = scene_.create("Rope");
    TapEnemy& e = spawn_enemy("nullenemy", {0.0f, 5.0f, -1.0f});  // over the sword already
    EXPECT_EQ(e.target.get(), sword_object_);
    EXPECT_FALSE(e.approach_enabled);
    e.rope = &rope;
    manager_->start_routine(e.drop_in(0.0f));
    EXPECT_TRUE(rope.active_self());
    EXPECT_TRUE(e.animator->get_bool("halfJumpLand"));
    steps(16);  // 0.32 s: landed, not yet walking
    EXPECT_NEAR(e.game_object().transform().position().y, 0.0f, 1e-4f);
    EXPECT_FALSE(finished()) << "not walking yet, though at the sword";
    steps(10);  // 0.52 s
    EXPECT_TRUE(e.approach_enabled);
    EXPECT_FALSE(rope.active_self());
    steps(1);
    EXPECT_TRUE(finished()) << "reached the sword";
}

TEST_F(DropInTest, AnEnemyKilledDuringItsDropEndsTheRoutineQuietly) {
    TapEnemy& e = drop({0.0f, 0.0f, -6.0f});
    // 0.04 s, still in the air. The 40 steps after the kill are 0.8 s, long enough to pass the
    // moments of landing and walking with the enemy gone.
    steps(2);
    e.take_hit();
    steps(40);
    EXPECT_EQ(log_->count(platform::LogLevel::Error), 0);
    EXPECT_EQ(live_children(*enemies_).size(), 0u);
}

TEST_F(DropInTest, ShowsItsClickObjectOnlyInProtectToSword) {
    // A reference to an object outside the template: every copy shows and hides the same one.
    platform::GameObject& shared = scene_.create("SharedClick");
    shared.set_active(false);
    // Set on the template before spawning, so both copies carry the reference. A spawn applies the
    // fight type at once, so no steps are needed.
    templates_.at("nullenemy2")->get_component<TapEnemy>()->tap_target = &shared;
    spawn_enemy("nullenemy2", {0.0f, 0.0f, -6.0f});
    EXPECT_TRUE(shared.active_self());
    manager_->fight_type = GameManager::Normal;
    spawn_enemy("nullenemy2", {0.0f, 0.0f, -6.0f});
    EXPECT_FALSE(shared.active_self());
}

}  // namespace
}  // namespace dojo::testing
