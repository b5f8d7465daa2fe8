// A story enemy's approach: its target by fight type, the jump-in, walking, holding while
// stunned or blocked by the enemy ahead, the tap indicator, and when its arrival ends the fight.

#include <gtest/gtest.h>

#include "../hero/tap_fight_fixture.h"

namespace dojo::testing {
namespace {

using Direction = Character::Direction;
using platform::Vec3;

class EnemyApproachTest : public TapFightTest {
  protected:
    // A running Normal fight with its spawn timer on.
    void Fight() {
        Gamemanager::start = true;
        manager_->timerStarted = true;
    }
    static float Z(const enemyMovement& e) { return e.game_object().transform().position().z; }
    static bool Shown(const enemyMovement& e) { return e.indicator->active_self(); }
    bool Finished() const { return !Gamemanager::start; }
};

TEST_F(EnemyApproachTest, ANormalEnemyTargetsTheHeroAndWalksAtOnce) {
    enemyMovement& e = Spawn("nullenemy", {0.0f, 0.0f, -8.0f});
    EXPECT_EQ(e.target.get(), hero_);
    EXPECT_TRUE(e.isWalk);
    EXPECT_FALSE(Shown(e));
    Fight();
    steps(10);
    EXPECT_NEAR(Z(e), -8.0f + 10 * 3.0f * kStep, 1e-4f);
    EXPECT_TRUE(e.animator->get_bool("Moving"));
    // It faces the hero.
    EXPECT_NEAR(e.game_object().transform().forward().z, 1.0f, 1e-4f);
}

TEST_F(EnemyApproachTest, NothingMovesOutsideAFight) {
    enemyMovement& e = Spawn("nullenemy", {0.0f, 0.0f, -8.0f});
    e.wait = 0.1f;
    steps(10);
    EXPECT_EQ(Z(e), -8.0f);
    EXPECT_LE(e.wait, 0.0f) << "the stun counts down all the same";
}

TEST_F(EnemyApproachTest, WithTheSpawnTimersOffOnlyTheBossComes) {
    Gamemanager::start = true;
    enemyMovement& e = Spawn("nullenemy3", {0.0f, 0.0f, -1.2f});
    enemyMovement& boss = Spawn("boss", {3.0f, 0.0f, 0.0f});
    e.wait = 0.1f;
    steps(10);
    EXPECT_EQ(Z(e), -1.2f) << "stands though within reach";
    EXPECT_LE(e.wait, 0.0f);
    EXPECT_LT(boss.game_object().transform().position().x, 3.0f);
}

TEST_F(EnemyApproachTest, AStunnedEnemyHoldsAndFacesTheHero) {
    enemyMovement& e = Spawn("nullenemy2", {0.0f, 0.0f, -8.0f});
    e.game_object().transform().set_euler_angles({0.0f, 90.0f, 0.0f});
    e.wait = 0.2f;
    Fight();
    steps(5);
    EXPECT_EQ(Z(e), -8.0f);
    EXPECT_FALSE(e.animator->get_bool("Moving"));
    EXPECT_NEAR(e.game_object().transform().forward().z, 1.0f, 1e-4f);
    steps(10);
    EXPECT_GT(Z(e), -8.0f) << "walks once the stun is over";
}

TEST_F(EnemyApproachTest, BacksOffFromTheEnemyAheadThenStandsBeforeWalkingOn) {
    enemyMovement& front = Spawn("nullenemy", {0.0f, 0.0f, -5.0f});
    front.wait = 100.0f;  // held where it is
    enemyMovement& back = Spawn("nullenemy", {0.0f, 0.0f, -7.5f});
    Fight();
    // The ray (2.8 m at this step) sees the front enemy's trigger 2 m ahead: back off at 4x.
    steps(1);
    EXPECT_TRUE(back.trigger);
    EXPECT_NEAR(Z(back), -7.5f - 4 * 3.0f * kStep, 1e-4f);
    int backing = 1;
    while (back.trigger && backing < 20) {
        steps(1);
        ++backing;
    }
    ASSERT_FALSE(back.trigger);
    const float clear = Z(back);
    EXPECT_NEAR(clear, -7.5f - 0.24f * static_cast<float>(backing - 1), 1e-3f);
    // 0.4 s of standing: the countdown set while the ray saw the other enemy.
    steps(19);
    EXPECT_FLOAT_EQ(Z(back), clear);
    steps(2);
    EXPECT_GT(Z(back), clear);
}

TEST_F(EnemyApproachTest, TheRayIgnoresItsOwnTriggerAndOtherTags) {
    platform::GameObject& pillar = scene_.create("Pillar");
    pillar.set_tag("wall");
    pillar.transform().set_position({0.0f, 1.0f, -6.0f});
    pillar.add_component<platform::BoxCollider>(Vec3(0.5f)).set_is_trigger(true);
    enemyMovement& e = Spawn("nullenemy", {0.0f, 0.0f, -7.5f});
    // Its own trigger sits ahead of it, where the ray meets it from outside.
    e.triggerObj->transform().set_local_position({0.0f, 0.0f, 1.5f});
    Fight();
    steps(3);
    EXPECT_FALSE(e.trigger);
    EXPECT_GT(Z(e), -7.5f);
}

TEST_F(EnemyApproachTest, IndicatorShowsNearerWhileStandingAndOnlyForAnIdleHero) {
    enemyMovement& walker = Spawn("nullenemy", {0.0f, 0.0f, -8.45f});
    enemyMovement& stander = Spawn("nullenemy", {8.0f, 0.0f, 0.0f});
    stander.wait = 100.0f;
    Fight();
    steps(2);
    EXPECT_TRUE(Shown(walker)) << "within 8.5 m while walking";
    EXPECT_FALSE(Shown(stander)) << "8 m while standing is beyond 6.5 m";
    stander.game_object().transform().set_position({6.4f, 0.0f, 0.0f});
    steps(1);
    EXPECT_TRUE(Shown(stander));

    // While the hero strikes no indicator opens, and one shown stays shown.
    walker.CloseIndicator();
    character_->myDirection = Direction::Move;
    steps(1);
    EXPECT_FALSE(Shown(walker));
    EXPECT_TRUE(Shown(stander));
    // ... until the enemy is out of range again.
    stander.game_object().transform().set_position({7.0f, 0.0f, 0.0f});
    steps(1);
    EXPECT_FALSE(Shown(stander));
}

TEST_F(EnemyApproachTest, NoIndicatorInAProtectToSwordFight) {
    manager_->GameType = Gamemanager::ProtectToSword;
    manager_->Sword = &scene_.create("Sword");
    enemyMovement& e = Spawn("nullenemy", {0.0f, 0.0f, -5.0f});
    e.isWalk = true;
    Gamemanager::start = true;
    manager_->timerStarted2 = true;
    steps(2);
    EXPECT_FALSE(Shown(e));
}

// --- arrival ------------------------------------------------------------------------------------

TEST_F(EnemyApproachTest, AnOrdinaryEnemyWithItsIndicatorHiddenFinishesEvenWhileStunned) {
    // Behind the hero, out of the sword's reach, while the hero strikes.
    enemyMovement& e = Spawn("nullenemy2", {0.0f, 0.0f, -1.4f});
    e.wait = 1.0f;
    character_->Move();
    Fight();
    steps(1);
    EXPECT_TRUE(Finished());
    EXPECT_FALSE(manager_->timerStarted);
    EXPECT_FALSE(e.isWalk);
}

TEST_F(EnemyApproachTest, AnOrdinaryEnemyWithItsIndicatorShownWaitsForStunAndStrikeToEnd) {
    enemyMovement& e = Spawn("nullenemy", {0.0f, 0.0f, -1.4f});
    e.indicator->set_active(true);
    e.wait = 0.1f;
    Fight();
    steps(3);
    EXPECT_FALSE(Finished()) << "stunned";
    steps(3);
    ASSERT_LE(e.wait, 0.0f);
    EXPECT_TRUE(Finished());
}

TEST_F(EnemyApproachTest, AnArrivingBossFinishesOnlyWhenUnstunnedAndTheHeroIdle) {
    enemyMovement& boss = Spawn("boss", {0.0f, 0.0f, -1.4f});
    boss.wait = 0.1f;
    Gamemanager::start = true;
    steps(3);
    EXPECT_FALSE(Finished()) << "stunned";
    character_->Move();
    steps(4);
    ASSERT_LE(boss.wait, 0.0f);
    EXPECT_FALSE(Finished()) << "the hero strikes";
    EXPECT_EQ(boss.game_object().transform().position().z, -1.4f) << "it stands at the hero";
    steps(12);  // the window closes
    EXPECT_TRUE(Finished());
}

// --- ProtectToSword drop-in
// -----------------------------------------------------------------------

class DropInTest : public EnemyApproachTest {
  protected:
    void SetUp() override {
        EnemyApproachTest::SetUp();
        manager_->GameType = Gamemanager::ProtectToSword;
        sword_object_ = &scene_.create("Sword");
        manager_->Sword = sword_object_;
        hero_->transform().set_position({5.0f, 0.0f, 5.0f});
        Gamemanager::start = true;
        manager_->timerStarted2 = true;
    }
    enemyMovement& Drop(Vec3 at) {
        enemyMovement& e = Spawn("nullenemy3", at + Vec3(0.0f, 5.0f, 0.0f));
        manager_->start_routine(e.StartJumpAnim(0.0f));
        return e;
    }
    platform::GameObject* sword_object_ = nullptr;
};

TEST_F(DropInTest, DropsThenRunsAtTheSwordHalfASecondLater) {
    platform::GameObject& rope = scene_.create("Rope");
    enemyMovement& e = Spawn("nullenemy", {0.0f, 5.0f, -1.0f});  // over the sword already
    EXPECT_EQ(e.target.get(), sword_object_);
    EXPECT_FALSE(e.isWalk);
    e.rope = &rope;
    manager_->start_routine(e.StartJumpAnim(0.0f));
    EXPECT_TRUE(rope.active_self());
    EXPECT_TRUE(e.animator->get_bool("halfJumpLand"));
    steps(16);  // 0.32 s: landed, not yet walking
    EXPECT_NEAR(e.game_object().transform().position().y, 0.0f, 1e-4f);
    EXPECT_FALSE(Finished()) << "not walking yet, though at the sword";
    steps(10);  // 0.52 s
    EXPECT_TRUE(e.isWalk);
    EXPECT_FALSE(rope.active_self());
    steps(1);
    EXPECT_TRUE(Finished()) << "reached the sword";
}

TEST_F(DropInTest, AnEnemyKilledDuringItsDropEndsTheRoutineQuietly) {
    enemyMovement& e = Drop({0.0f, 0.0f, -6.0f});
    steps(2);
    e.checkKill();
    steps(40);
    EXPECT_EQ(log_->count(platform::LogLevel::Error), 0);
    EXPECT_EQ(live_children(*enemies_).size(), 0u);
}

TEST_F(DropInTest, ShowsItsClickObjectOnlyInProtectToSword) {
    // A reference to an object outside the template: every copy shows and hides the same one.
    platform::GameObject& shared = scene_.create("SharedClick");
    shared.set_active(false);
    templates_.at("nullenemy2")->get_component<enemyMovement>()->clickObj = &shared;
    Spawn("nullenemy2", {0.0f, 0.0f, -6.0f});
    EXPECT_TRUE(shared.active_self());
    manager_->GameType = Gamemanager::Normal;
    Spawn("nullenemy2", {0.0f, 0.0f, -6.0f});
    EXPECT_FALSE(shared.active_self());
}

}  // namespace
}  // namespace dojo::testing
