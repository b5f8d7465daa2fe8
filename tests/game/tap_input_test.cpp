// Taps: a side tap turns the hero and strikes; a tap on an enemy in a GuardSword fight
// dashes the hero at it; both open the strike window and show the trail; input is refused
// outside a running fight and while the hero is still striking or cooling down.

#include <gtest/gtest.h>

#include <array>

#include "../table_case.h"
#include "fight_fixture.h"
#include "platform/math/math.h"

namespace dojo::testing {
namespace {

constexpr std::array<const char*, 3> kTriggers = {"Attack1Trigger", "Attack2Trigger",
                                                  "AttackKick1Trigger"};

class TapInputTest : public FightTest {
  protected:
    void SetUp() override {
        FightTest::SetUp();
        frames(1);
        GameManager::fight_running = true;
    }

    // The attack whose trigger is set, or -1; the triggers are cleared for the next tap.
    int take_attack() {
        int found = -1;
        for (int k = 0; k < 3; ++k)
            if (hero_anim_->get_bool(kTriggers[k])) {
                EXPECT_EQ(found, -1) << "two attacks at once";
                found = k;
            }
        for (const char* t : kTriggers) hero_anim_->reset_trigger(t);
        return found;
    }

    // A tap at `x` pixels, then the handler of the game screen; the touch is released after.
    void normal_tap(float x) {
        tap({x, 600.0f});
        manager_->normal_tap_input();
        release({x, 600.0f});
    }
};

struct SideCase : test_tables::Named {
    float x;
    float yaw;  // the hero body's world yaw, 0-360
};

class SideTap : public TapInputTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SideTap, TurnsTheHeroAndOpensTheStrikeWindow) {
    const SideCase c = GetParam();
    hero_anim_->set_speed(0.0f);
    tap({c.x, 600.0f});
    manager_->normal_tap_input();
    EXPECT_NEAR(hero_->transform().euler_angles().y, c.yaw, 1e-3f);
    EXPECT_EQ(character_->strike_state, HeroStrike::State::Striking);
    EXPECT_EQ(hero_anim_->speed(), 1.0f);
    EXPECT_NE(take_attack(), -1);
    EXPECT_TRUE(sword_trail_->emitting);
    run_for(1.0f);
    EXPECT_EQ(character_->strike_state, HeroStrike::State::Idle);
    EXPECT_FALSE(sword_trail_->emitting);
}

// A tap exactly in the middle counts as the left half.
INSTANTIATE_TEST_SUITE_P(Halves, SideTap,
                         ::testing::Values(SideCase{"FarLeft", 100.0f, 90.0f},
                                           SideCase{"LeftEdge", 540.0f, 90.0f},
                                           SideCase{"RightEdge", 541.0f, 270.0f},
                                           SideCase{"FarRight", 1000.0f, 270.0f}),
                         ::testing::PrintToStringParamName());

TEST_F(TapInputTest, RefusedOutsideAFightAndWhileStriking) {
    const auto refused = [&](const char* why) {
        hero_->transform().set_euler_angles({0.0f, 0.0f, 0.0f});
        tap({100.0f, 600.0f});
        manager_->normal_tap_input();
        EXPECT_EQ(take_attack(), -1) << why;
        EXPECT_NEAR(hero_->transform().euler_angles().y, 0.0f, 1e-3f) << why;
        EXPECT_FALSE(sword_trail_->emitting) << why;
        release({100.0f, 600.0f});
    };
    GameManager::fight_running = false;
    refused("no fight running");
    GameManager::fight_running = true;
    character_->cooldown_left = 0.5f;
    refused("cooling down");
    character_->cooldown_left = 0.0f;
    character_->strike_state = HeroStrike::State::Striking;
    refused("a window is open");
    character_->strike_state = HeroStrike::State::Idle;
    // No tap began this frame (the finger is still down from the last one).
    input_->queue_touch_down(3, {100.0f, 600.0f});
    frames(2);
    manager_->normal_tap_input();
    EXPECT_EQ(take_attack(), -1) << "no new tap";
}

TEST_F(TapInputTest, SecondTapInOneWindowIsIgnored) {
    normal_tap(100.0f);
    ASSERT_NE(take_attack(), -1);
    normal_tap(1000.0f);
    EXPECT_EQ(take_attack(), -1);
    EXPECT_NEAR(hero_->transform().euler_angles().y, 90.0f, 1e-3f);
}

TEST_F(TapInputTest, TheSameAttackNeverComesTwiceInARow) {
    int previous = 0;  // no tap yet counts as attack 0
    std::array<int, 3> next_of_counts{};
    for (int i = 0; i < 90; ++i) {
        normal_tap(100.0f);
        const int k = take_attack();
        ASSERT_NE(k, -1);
        EXPECT_NE(k, previous);
        if (k == (previous + 1) % 3) ++next_of_counts[0];
        previous = k;
        run_for(0.5f);  // the window closes
    }
    // The next attack follows with odds 2/3.
    EXPECT_NEAR(next_of_counts[0] / 90.0, 2.0 / 3.0, 0.12);
}

TEST_F(TapInputTest, StrikeInsideTheTrailSecondKeepsTheTrailAFullSecond) {
    normal_tap(100.0f);
    run_for(0.5f);
    normal_tap(100.0f);
    run_for(0.75f);  // 1.25 s after the first strike, 0.75 s after the second
    EXPECT_TRUE(sword_trail_->emitting);
    run_for(0.5f);
    EXPECT_FALSE(sword_trail_->emitting);
}

class ProtectTapTest : public TapInputTest {
  protected:
    void SetUp() override {
        TapInputTest::SetUp();
        // The camera stays where it is put, so that taps can be aimed.
        director_->set_enabled(false);
        camera_->transform().set_position({0.0f, 12.0f, -12.0f});
        camera_->transform().look_at(platform::vec3::zero);
        manager_->fight_type = GameManager::GuardSword;
        manager_->guarded_sword = scene_.spawn(*sword_);
        enemy_ = &scene_.spawn(*manager_->enemy_templates[0], {6.0f, 0.0f, 4.0f},
                               platform::identity_rotation(), enemies_);
        frames(1);
    }
    platform::Vec2 pixels_of(platform::Vec3 world) const {
        const platform::Vec3 p =
            camera_->get_component<platform::Camera>()->world_to_screen_point(world);
        return {p.x, p.y};
    }
    platform::GameObject* enemy_ = nullptr;
};

TEST_F(ProtectTapTest, TapOnAnEnemyDashesTheHeroAtIt) {
    const platform::Vec2 at = pixels_of({6.0f, 1.0f, 4.0f});
    tap(at);
    manager_->guard_sword_tap_input();
    // On the enemy's side towards the sword (the enemy is on +x), 5 m off, facing it.
    const platform::Vec3 placed = hero_->transform().position();
    EXPECT_NEAR(placed.x, 1.0f, 1e-4f);
    EXPECT_NEAR(placed.z, 4.0f, 1e-4f);
    const platform::Vec3 facing = hero_->transform().forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-4f);
    EXPECT_EQ(character_->strike_state, HeroStrike::State::Striking);
    EXPECT_TRUE(sword_trail_->emitting);
    EXPECT_NE(take_attack(), -1);
    run_for(0.5f);
    EXPECT_NEAR(hero_->transform().position().x, 6.0f, 1e-4f);
}

TEST_F(ProtectTapTest, EveryEnemyAlongTheTapIsStruckInTurn) {
    // A second enemy stands between the camera and the first, on the same line of sight.
    const platform::Vec3 eye = camera_->transform().position();
    const platform::Vec3 aim{6.0f, 0.8f, 4.0f};
    const platform::Vec3 nearer = eye + (aim - eye) * 0.93f;
    scene_.spawn(*manager_->enemy_templates[0], {nearer.x, 0.0f, nearer.z},
                 platform::identity_rotation(), enemies_);
    frames(1);
    tap(pixels_of(aim));
    manager_->guard_sword_tap_input();
    // The farther enemy comes last: the hero ends its dash there.
    EXPECT_NEAR(hero_->transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(hero_->transform().position().z, 4.0f, 1e-4f);
}

TEST_F(ProtectTapTest, TapOnEnemyLeftOfTheSwordLandsOnItsRight) {
    enemy_->transform().set_position({-7.0f, 0.0f, 2.0f});
    frames(1);
    tap(pixels_of({-7.0f, 1.0f, 2.0f}));
    manager_->guard_sword_tap_input();
    EXPECT_NEAR(hero_->transform().position().x, -2.0f, 1e-4f);
    EXPECT_NEAR(hero_->transform().forward().x, -1.0f, 1e-4f);
}

TEST_F(ProtectTapTest, TapOnEmptyGroundOrOutsideAFightDoesNothing) {
    hero_->transform().set_position({0.5f, 0.0f, 0.5f});
    tap(pixels_of({-6.0f, 0.0f, -3.0f}));
    manager_->guard_sword_tap_input();
    release(pixels_of({-6.0f, 0.0f, -3.0f}));
    GameManager::fight_running = false;
    tap(pixels_of({6.0f, 1.0f, 4.0f}));
    manager_->guard_sword_tap_input();
    EXPECT_EQ(hero_->transform().position(), platform::Vec3(0.5f, 0.0f, 0.5f));
    EXPECT_EQ(character_->strike_state, HeroStrike::State::Idle);
    EXPECT_EQ(take_attack(), -1);
}

}  // namespace
}  // namespace dojo::testing
