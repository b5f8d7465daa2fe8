// The hero's strike window and what its triggers resolve: sword hits on the enemy kinds with
// their knock-back, arena pieces and heal pickups.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../table_case.h"
#include "tap_fight_fixture.h"

namespace dojo::testing {
namespace {

using Direction = HeroStrike::State;
using platform::Vec3;

// A running fight with no spawn timer, so that ordinary enemies stand where they are put.
class CharacterTest : public TapFightTest {
  protected:
    // The base SetUp has already run one frame on the finished scene. Without this flag a strike
    // does no damage, as NoHitsOnceTheFightIsDecided shows.
    void SetUp() override {
        TapFightTest::SetUp();
        GameManager::fight_running = true;
    }
    bool sword_on() const { return sword_collider_->enabled(); }
};

// --- strike window ------------------------------------------------------------------------------

TEST_F(CharacterTest, IdleOnItsFirstFrameWithTheSwordOff) {
    EXPECT_EQ(character_->strike_state, Direction::Idle);
    EXPECT_FALSE(sword_on());
    EXPECT_FALSE(character_->indicator->active_self());
}

TEST_F(CharacterTest, MoveOpensTheWindowForThreeTenthsOfASecond) {
    // Running down alone would leave 0.5 - 15 * 0.02 = 0.2 s at the end of this test, so the exact
    // zero expected there can only come from an assignment and not from the countdown.
    character_->cooldown_left = 0.5f;
    character_->open_strike_window();
    EXPECT_EQ(character_->strike_state, Direction::Striking);
    EXPECT_TRUE(sword_on());
    steps(14);  // 0.28 s
    EXPECT_EQ(character_->strike_state, Direction::Striking);
    steps(1);  // 0.30 s
    EXPECT_EQ(character_->strike_state, Direction::Idle);
    EXPECT_FALSE(sword_on());
    // The cool-down given by the closing window is the one every strike zeroes.
    EXPECT_EQ(character_->cooldown_left, 0.0f);
}

TEST_F(CharacterTest, CoolDownRunsDownEveryFrame) {
    // Two steps take off 0.04 s, and four more reach 0.1 - 0.12 = -0.02 s. The value may pass
    // below zero, so a check for the end of the wait has to use <= 0 and not ==.
    character_->cooldown_left = 0.1f;
    steps(2);
    EXPECT_NEAR(character_->cooldown_left, 0.06f, 1e-5f);
    steps(4);
    EXPECT_LE(character_->cooldown_left, 0.0f);
}

TEST_F(CharacterTest, ASecondStrikeCancelsTheFirstWindow) {
    character_->open_strike_window();
    steps(10);  // 0.2 s
    character_->open_strike_window();
    steps(10);  // 0.4 s: the first window would have closed at 0.3 s
    EXPECT_EQ(character_->strike_state, Direction::Striking);
    EXPECT_TRUE(sword_on());
    steps(5);  // 0.5 s: 0.3 s after the second tap
    EXPECT_EQ(character_->strike_state, Direction::Idle);
}

TEST_F(CharacterTest, AHitClosesTheWindowFromTheNextFrameOn) {
    TapEnemy& enemy = spawn_enemy("nullenemy", in_reach(), 3);
    character_->open_strike_window();
    steps(1);  // the sword's enter arrives in this step
    EXPECT_EQ(enemy.health, 2);
    // The hit leaves the window open until the next frame, so other enemies that enter in the same
    // physics step can still be hit. TwoEnemiesEnteringInOneStepAreBothHit relies on this.
    EXPECT_EQ(character_->strike_state, Direction::Striking);
    steps(1);
    EXPECT_EQ(character_->strike_state, Direction::Idle);
    EXPECT_FALSE(sword_on());
    EXPECT_EQ(enemy.health, 2) << "one strike, one hit";
}

TEST_F(CharacterTest, EveryStrikeHitsAnEnemyAlreadyInReach) {
    TapEnemy& enemy = spawn_enemy("nullenemy", in_reach(), 3);
    for (int strike = 1; strike <= 3; ++strike) {
        // The enemy never leaves the sword's box, so each opening has to count the standing
        // overlap as a new contact. The first step lands the hit, the second closes the window,
        // and health goes 2, 1, 0.
        character_->open_strike_window();
        steps(2);
        EXPECT_EQ(enemy.health, 3 - strike);
    }
}

TEST_F(CharacterTest, AStrikeInsideAnOpenWindowHitsAnEnemyInReachAgain) {
    // The tap handler of GuardSword fights strikes without waiting for the window to close.
    TapEnemy& enemy = spawn_enemy("nullenemy", {0.0f, 0.0f, 4.0f}, 3);
    character_->open_strike_window();
    steps(1);
    enemy.game_object().transform().set_position(in_reach());
    steps(1);
    ASSERT_EQ(enemy.health, 2);
    // The hit just made has not closed the window yet. The new strike has to count the overlap
    // again although the sword never left the enemy; otherwise health would stay at 2.
    character_->open_strike_window();
    steps(1);
    EXPECT_EQ(enemy.health, 1);
}

// --- sword hits ---------------------------------------------------------------------------------

TEST_F(CharacterTest, AnIdleHeroHitsNothing) {
    // This kind is also stunned by a hit, so a contact that got through would show in stun_left as
    // well as in health.
    TapEnemy& enemy = spawn_enemy("nullenemy2", in_reach(), 1);
    // A sword left on (as an authoring slip) does not make an idle hero hit.
    sword_collider_->set_enabled(true);
    steps(3);
    EXPECT_EQ(enemy.health, 1);
    EXPECT_EQ(enemy.stun_left, 0.0f);
}

TEST_F(CharacterTest, NoHitsOnceTheFightIsDecided) {
    TapEnemy& enemy = spawn_enemy("nullenemy", in_reach(), 1);
    GameManager::fight_running = false;
    character_->open_strike_window();
    steps(2);
    EXPECT_EQ(enemy.health, 1);
}

TEST_F(CharacterTest, TheBodyTriggerNeverHitsAnEnemy) {
    // Behind the hero: inside the body trigger, out of the sword's reach.
    TapEnemy& enemy = spawn_enemy("nullenemy", {0.0f, 0.0f, -0.8f}, 1);
    // The body capsule ends at z = -0.5 and the enemy's box runs from -1.3 to -0.3, so they
    // overlap by 0.2. The sword's box begins at z = 0.5, which leaves the body as the one trigger
    // that can report this enemy.
    character_->open_strike_window();
    steps(3);
    EXPECT_EQ(enemy.health, 1);
}

TEST_F(CharacterTest, AFirstKindHitOnlyRunsTheKillCheck) {
    TapEnemy& enemy = spawn_enemy("nullenemy", in_reach(), 2);
    enemy.animator->set_bool("Moving", true);
    // This sequence and the hero's tween below both last 5 s, far longer than the single step that
    // follows. Finding them inactive afterwards means the hit killed them, not that they ran out.
    manager_->hit_sequence = scene_.tweens().sequence();
    manager_->hit_sequence.append_interval(5.0f);
    platform::Tween hero_tween = platform::tweens::move(*hero_, {0.0f, 0.0f, 0.0f}, 5.0f);
    character_->open_strike_window();
    steps(1);
    EXPECT_EQ(enemy.health, 1);
    EXPECT_EQ(enemy.stun_left, 0.0f);
    EXPECT_TRUE(enemy.animator->get_bool("Moving"));
    EXPECT_FALSE(enemy.animator->get_bool("GetHit2Trigger"));
    EXPECT_FALSE(manager_->hit_sequence.is_active());
    EXPECT_FALSE(hero_tween.is_active());
    steps(20);
    EXPECT_EQ(enemy.game_object().transform().position(), in_reach()) << "no knock-back";
}

struct KnockBackRow : test_tables::Named {
    const char* kind;
    GameManager::FightType fight;
    int boss_draw;  // the boss's draw in [0, 2); -1 for the others
    float stun;     // the enemy's wait right after the hit
    // A positive value sends the enemy ahead of the hero, a negative one behind it. With the 0.02
    // step, 150 means 3 units ahead and -130 means 2.6 units behind.
    float reach;    // the target is P + F * reach * step
    float seconds;  // of the OutExpo move
    bool flips_side;
};

class KnockBackTest : public CharacterTest, public ::testing::WithParamInterface<KnockBackRow> {};

// A seed of the global generator whose first draw in [0, 2) is `draw`.
std::uint32_t seed_drawing(int draw) {
    // Tries seeds upward from 1 until one fits, so it returns only for a draw of 0 or 1. The trial
    // uses up the generator's first number, and the caller has to seed again with the result to
    // get that draw.
    for (std::uint32_t seed = 1;; ++seed) {
        platform::Random::global().seed(seed);
        if (platform::Random::global().range(0, 2) == draw) return seed;
    }
}

TEST_P(KnockBackTest, MovesStunsAndFlipsByTheTable) {
    const KnockBackRow& row = GetParam();
    manager_->fight_type = row.fight;
    TapEnemy& enemy = spawn_enemy(row.kind, in_reach(), 5);
    enemy.approach_enabled = false;  // a boss would walk in
    enemy.animator->set_bool("Moving", true);
    enemy.from_right = false;
    // The hero turned towards -x, off the origin.
    hero_->transform().set_position({1.0f, 0.0f, 0.0f});
    // A yaw of -90 degrees turns forward from +z to -x. With the hero also moved to x = 1, a
    // target worked out from the world axes or the origin would miss the expected one.
    hero_->transform().set_euler_angles({0.0f, -90.0f, 0.0f});
    enemy.game_object().transform().set_position({-0.3f, 0.0f, 0.0f});
    // Seeded right before the strike, because another draw in between would use up the number
    // meant for the boss.
    if (row.boss_draw >= 0) platform::Random::global().seed(seed_drawing(row.boss_draw));

    character_->open_strike_window();
    steps(1);
    ASSERT_EQ(enemy.health, 4) << "the kill check ran";
    EXPECT_FLOAT_EQ(enemy.stun_left, row.stun);
    EXPECT_FALSE(enemy.animator->get_bool("Moving"));
    EXPECT_TRUE(enemy.animator->get_bool("GetHit2Trigger"));
    EXPECT_EQ(enemy.from_right, row.flips_side);

    const Vec3 target = Vec3(1.0f, 0.0f, 0.0f) + Vec3(-1.0f, 0.0f, 0.0f) * row.reach * kStep;
    // Rounded up to whole frames: 0.15 / 0.02 = 7.5 gives 8. The checks then fall 6 and 9 steps
    // after the hit step, on either side of the end, which leaves room for the frame in which the
    // move starts.
    const int frames = static_cast<int>(std::ceil(row.seconds / kStep));
    steps(frames - 2);
    // OutExpo covers nearly the whole way early: at 80 % of its time about 2^-8, or 0.4 %, is
    // left. The tolerance has to be this tight to tell a move in progress from a finished one.
    EXPECT_GT(glm::length(enemy.game_object().transform().position() - target), 1e-4f)
        << "still on its way";
    steps(3);
    EXPECT_NEAR(glm::length(enemy.game_object().transform().position() - target), 0.0f, 1e-4f);
}

// The flip does not follow from the sign of the reach: nullenemy2 changes side in both fight
// types, though it goes ahead in one and behind in the other. Each boss row pins one draw for its
// fight type.
INSTANTIATE_TEST_SUITE_P(
    Table, KnockBackTest,
    ::testing::Values(KnockBackRow{"nullenemy2_Protect", "nullenemy2", GameManager::GuardSword, -1,
                                   1.0f, 150.0f, 0.15f, true},
                      KnockBackRow{"nullenemy2_Normal", "nullenemy2", GameManager::Normal, -1, 1.0f,
                                   -130.0f, 0.14f, true},
                      KnockBackRow{"nullenemy3_Normal", "nullenemy3", GameManager::Normal, -1, 1.0f,
                                   150.0f, 0.14f, false},
                      KnockBackRow{"nullenemy3_Protect", "nullenemy3", GameManager::GuardSword, -1,
                                   1.0f, 150.0f, 0.14f, false},
                      KnockBackRow{"boss_Normal_draw1", "boss", GameManager::Normal, 1, 0.6f,
                                   -150.0f, 0.7f, true},
                      KnockBackRow{"boss_Protect_draw0", "boss", GameManager::GuardSword, 0, 0.6f,
                                   200.0f, 0.7f, false}),
    ::testing::PrintToStringParamName());

TEST_F(CharacterTest, TwoEnemiesEnteringInOneStepAreBothHit) {
    // Neither call gives a health, so both enemies have 0 and a single hit kills. At x = -0.35 and
    // 0.35 their one-unit boxes both overlap the sword's, which spans -0.6 to 0.6.
    TapEnemy& left = spawn_enemy("nullenemy", in_reach(-0.35f));
    TapEnemy& right = spawn_enemy("nullenemy3", in_reach(0.35f));
    // References read as missing once the frame that destroyed their objects has ended.
    const platform::Ref<platform::GameObject> left_object = &left.game_object();
    const platform::Ref<platform::GameObject> right_object = &right.game_object();
    character_->open_strike_window();
    steps(1);
    EXPECT_FALSE(left_object) << "destroyed";
    EXPECT_FALSE(right_object) << "destroyed";
    EXPECT_EQ(ProgressStore::fight_kills, 2);
    EXPECT_EQ(ProgressStore::fight_normal_kills, 1);
    EXPECT_EQ(ProgressStore::fight_red_kills, 1);
}

TEST_F(CharacterTest, AnEnemyTagWithoutEnemyMovementIsIgnored) {
    platform::GameObject& dummy = scene_.create("Dummy");
    dummy.transform().set_position(in_reach());
    platform::GameObject& part = scene_.create("Part", &dummy);
    part.set_tag("nullenemy");
    part.add_component<platform::BoxCollider>(Vec3(1.0f)).set_is_trigger(true);
    character_->open_strike_window();
    steps(2);
    EXPECT_EQ(character_->strike_state, Direction::Striking) << "no hit closed the window";
    // One warning over two steps: the contact is reported on entering and not again while it
    // lasts.
    EXPECT_EQ(log_->count(platform::LogLevel::Warning, "no TapEnemy"), 1);
}

// --- pickups ------------------------------------------------------------------------------------

TEST_F(CharacterTest, AnArenaPieceTouchedWhileIdlePaysAndFliesCoins) {
    const platform::Ref<platform::GameObject> piece =
        &add_piece("environmentORANGE", {0.0f, 0.5f, -0.6f});
    steps(1);
    EXPECT_EQ(ProgressStore::fight_coins, 20);
    EXPECT_FALSE(piece) << "it burst";
    ASSERT_NE(scene_.find("Pieces"), nullptr);
    steps(6);
    EXPECT_EQ(coins_in_flight(), 5);
    EXPECT_EQ(ProgressStore::fight_coins, 20) << "the flight is decoration";
}

TEST_F(CharacterTest, APieceInsideBothTriggersPaysOnce) {
    // The piece spans z = 0.3 to 0.9, across the border at 0.5 where the body ends and the sword
    // begins. Both triggers can report it in one step, and paying for each would give 40 coins.
    add_piece("environmentRED", {0.0f, 0.5f, 0.6f});  // in the body and in the sword's reach
    character_->open_strike_window();
    steps(1);
    EXPECT_EQ(ProgressStore::fight_coins, 20);
    steps(8);
    EXPECT_EQ(coins_in_flight(), 5);
}

TEST_F(CharacterTest, EveryPieceColourIsAPiece) {
    const char* tags[] = {"environmentGREEN", "environmentBROWN",  "environmentYELLOW",
                          "environmentGRAY",  "environmentORANGE", "environmentRED"};
    // The pieces stand 2 units apart, from z = -3 down to -13, so the hero's body, 0.5 in radius,
    // meets one per stop. The seventh stop, at -15, lies past them. Six pieces at 20 coins make
    // 120.
    float z = -3.0f;
    for (const char* tag : tags) {
        add_piece(tag, {0.0f, 0.5f, z});
        z -= 2.0f;
    }
    // The hero walks back through them.
    for (int i = 0; i < 7; ++i) {
        hero_->transform().set_position({0.0f, 0.0f, -3.0f - 2.0f * static_cast<float>(i)});
        steps(1);
    }
    EXPECT_EQ(ProgressStore::fight_coins, 120);
}

TEST_F(CharacterTest, AHealAddsOneHealthEvenAtFullHealth) {
    hit_->health = hit_->max_health = 3;
    platform::GameObject& heal = scene_.create("HealPickup");
    heal.set_tag("heal");
    heal.transform().set_position({0.0f, 0.5f, -0.5f});
    heal.add_component<platform::BoxCollider>(Vec3(0.5f)).set_is_trigger(true);
    const platform::Ref<platform::GameObject> pickup = &heal;
    steps(1);
    EXPECT_EQ(hit_->health, 4);
    EXPECT_FALSE(pickup) << "picked up";
    EXPECT_FLOAT_EQ(bar_->health_bar->fill_amount(), 1.0f);
    steps(20);
    EXPECT_EQ(hit_->health, 4) << "one heal, one point";
}

TEST_F(CharacterTest, AHealAtTheHighestHealthStaysThere) {
    // Adding one to the largest int overflows, which is undefined behaviour in C++, so a heal has
    // to test for the limit before it adds.
    hit_->health = hit_->max_health = std::numeric_limits<int>::max();
    platform::GameObject& heal = scene_.create("HealPickup");
    heal.set_tag("heal");
    heal.transform().set_position({0.0f, 0.5f, -0.5f});
    heal.add_component<platform::BoxCollider>(Vec3(0.5f)).set_is_trigger(true);
    steps(1);
    EXPECT_EQ(hit_->health, std::numeric_limits<int>::max()) << "not wrapped round to the lowest";
}

TEST_F(CharacterTest, OtherTagsDoNothing) {
    platform::GameObject& wall = scene_.create("Wall");
    wall.set_tag("wall");
    wall.add_component<platform::BoxCollider>(Vec3(0.5f)).set_is_trigger(true);
    // From z = 0.75 to 1.25 the wall lies inside the sword's box and beyond the body, so it is the
    // striking sword that touches it.
    wall.transform().set_position({0.0f, 1.0f, 1.0f});
    character_->open_strike_window();
    steps(2);
    EXPECT_FALSE(wall.destroy_pending());
    EXPECT_EQ(ProgressStore::fight_coins, 0);
}

// --- indicator and animation pause --------------------------------------------------------------

TEST_F(CharacterTest, OpenIndicatorOnlyInANormalFightWithoutTheBossDisplay) {
    platform::GameObject& indicator = *character_->indicator;
    character_->show_indicator(0.0f);
    EXPECT_FALSE(indicator.active_self()) << "no time";
    manager_->fight_type = GameManager::GuardSword;
    character_->show_indicator(1.0f);
    EXPECT_FALSE(indicator.active_self()) << "ProtectToSword";
    manager_->fight_type = GameManager::Normal;
    boss_panel_->set_active(true);
    character_->show_indicator(1.0f);
    EXPECT_FALSE(indicator.active_self()) << "boss display shown";
    boss_panel_->set_active(false);
    character_->show_indicator(1.0f);
    EXPECT_TRUE(indicator.active_self());
    character_->hide_indicator();
    EXPECT_FALSE(indicator.active_self());
}

TEST_F(CharacterTest, IndicatorOperationsWithoutAnIndicatorDoNothing) {
    character_->indicator = nullptr;
    character_->show_indicator(1.0f);
    character_->hide_indicator();
    EXPECT_EQ(log_->count(platform::LogLevel::Error), 0);
}

TEST_F(CharacterTest, AnimPauseFreezesTheHerosAnimationForAWhile) {
    // The routine runs up to its first wait as soon as it is started, so the speed is zero before
    // a frame passes. 0.1 s is five steps; the checks after four and six avoid the exact boundary,
    // where rounding decides.
    character_->start_routine(character_->pause_animation(0.1f));
    EXPECT_EQ(hero_anim_->speed(), 0.0f);
    steps(4);
    EXPECT_EQ(hero_anim_->speed(), 0.0f);
    steps(2);
    EXPECT_EQ(hero_anim_->speed(), 1.0f);
}

}  // namespace
}  // namespace dojo::testing
