/*
 * Drives the hero's fighter by hand and checks what reaches the animator, the hit controller, the
 * bars and the game state. Stick values written by a test are turned during the next frame into
 * walk strength, direction and facing; attack() clears the last swing's victims and sets animator
 * parameters, which the state machine takes up a frame later. The joystick object is inactive and
 * the camera director disabled, so neither replaces what a test has set. SetUp leaves the fight
 * running, and the tests that need it stopped clear the flag themselves.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/screen_states.h"
#include "melee/touch_joystick.h"
#include "melee_fixture.h"

namespace dojo::testing {
namespace {

using platform::Vec3;

class FighterTest : public MeleeTest {
  protected:
    void SetUp() override {
        MeleeTest::SetUp();
        hero_m_ = make("Hero", true, {0.0f, 0.0f, 0.0f});
        // The joystick's output is set by hand: its object stays inactive so it never
        // overwrites it.
        platform::GameObject& stick = scene_.create("Joystick");
        stick.set_active(false);
        stick_ = &stick.add_component<TouchJoystick>();
        hero_m_.fighter->joystick = stick_;
        camera_->set_enabled(false);  // a still camera, facing +z
        frames(1, kStep);
        GameManager::fight_running = true;
    }
    void stick(float h, float v) {
        stick_->horizontal = h;
        stick_->vertical = v;
        frames(1, kStep);
    }
    float yaw() const { return hero_m_.root->transform().euler_angles().y; }

    Melee hero_m_;
    TouchJoystick* stick_ = nullptr;
};

TEST_F(FighterTest, SmallDeflectionsWalkAtTheirStrengthLargerOnesAtFull) {
    struct Case {
        float h, v, expected;
    };
    // The strength is the larger of the two absolute values up to 0.1, and 1 above that. The pair
    // 0.1, 0.08 tells this from the vector's length, which is about 0.128 and would already give
    // 1.
    for (Case c : {Case{0.0f, 0.0f, 0.0f}, Case{0.05f, 0.0f, 0.05f}, Case{0.0f, -0.1f, 0.1f},
                   Case{0.1f, 0.08f, 0.1f}, Case{0.11f, 0.0f, 1.0f}, Case{-0.3f, 0.6f, 1.0f}}) {
        stick(c.h, c.v);
        EXPECT_FLOAT_EQ(hero_m_.fighter->walk_strength, c.expected) << c.h << ", " << c.v;
        EXPECT_FLOAT_EQ(hero_m_.animator->get_float("velocity"), c.expected);
    }
}

TEST_F(FighterTest, TheStickIsTurnedByTheCamerasYawAndTheHeroFacesIt) {
    // The 20 degrees of pitch must drop out: only the yaw turns the stick, or the direction would
    // lean out of the ground plane and y would not be 0.
    scene_.find_with_tag("MainCamera")->transform().set_euler_angles({20.0f, 90.0f, 0.0f});
    stick(0.0f, 1.0f);  // "up" on the stick is the camera's forward: +x
    const Vec3 d = hero_m_.fighter->input_direction;
    EXPECT_NEAR(d.x, 1.0f, 1e-4f);
    EXPECT_NEAR(d.y, 0.0f, 1e-4f);
    EXPECT_NEAR(d.z, 0.0f, 1e-4f);
    EXPECT_NEAR(hero_m_.animator->get_float("direction"), 0.5f, 1e-3f) << "a right turn";
    EXPECT_NEAR(yaw(), 90.0f, 0.5f) << "turned at once";
}

TEST_F(FighterTest, WithoutInputOrTargetTheFacingIsKept) {
    hero_m_.root->transform().set_euler_angles({0.0f, 30.0f, 0.0f});
    stick(0.0f, 0.0f);
    frames(5, kStep);
    EXPECT_NEAR(yaw(), 30.0f, 0.01f);
}

TEST_F(FighterTest, TheHeroStopsWalkingWhenTheFightEnds) {
    stick(0.0f, 1.0f);
    ASSERT_FLOAT_EQ(hero_m_.animator->get_float("velocity"), 1.0f);
    GameManager::fight_running = false;  // the boss fell, the stick still held
    frames(1, kStep);
    EXPECT_FLOAT_EQ(hero_m_.animator->get_float("velocity"), 0.0f);
    const Vec3 stopped = hero_m_.root->transform().position();
    frames(60, kStep);
    EXPECT_LT(platform::math::distance(hero_m_.root->transform().position(), stopped), 0.3f)
        << "he does not walk on across the arena";
}

TEST_F(FighterTest, NoJoystickMeansNoInput) {
    hero_m_.fighter->joystick = nullptr;
    frames(2, kStep);
    EXPECT_EQ(hero_m_.fighter->walk_strength, 0.0f);
    EXPECT_EQ(hero_m_.fighter->input_direction, Vec3(0.0f));
}

TEST_F(FighterTest, APressInDefaultSwingsAtOnceInASwingOnlyAfterHalf) {
    const bool side = hero_m_.animator->get_bool("side");
    hero_m_.hit->hurt_this_swing.emplace_back(*hero_m_.hit);  // stands for a victim of an old swing
    hero_m_.fighter->attack();
    EXPECT_TRUE(hero_m_.hit->hurt_this_swing.empty()) << "a new swing";
    EXPECT_NE(hero_m_.animator->get_bool("side"), side);
    frames(1, kStep);
    ASSERT_EQ(hero_m_.animator->current_state(0).name, "Attack1");
    frames(1, kStep);
    ASSERT_TRUE(hero_m_.fighter->attacking);

    // The swing lasts 2 s: a press before 1 s does nothing.
    frames(40, kStep);
    hero_m_.hit->hurt_this_swing.emplace_back(*hero_m_.hit);
    hero_m_.fighter->attack();
    EXPECT_EQ(hero_m_.hit->hurt_this_swing.size(), 1u);
    // A press that comes too early is dropped, not stored: the trigger stays unset, so no chained
    // swing follows later.
    EXPECT_FALSE(hero_m_.animator->get_bool("attack"));
    // The 40 steps above were 0.8 s; these 15 bring the swing past 1.1 s, beyond its half.
    frames(15, kStep);
    hero_m_.fighter->attack();
    EXPECT_TRUE(hero_m_.hit->hurt_this_swing.empty());
    // Two accepted presses flip side twice; had the refused one flipped it too, it would now be
    // the opposite.
    EXPECT_EQ(hero_m_.animator->get_bool("side"), side) << "flipped back";
    frames(1, kStep);
    EXPECT_EQ(hero_m_.animator->current_state(0).name, "Attack2");
}

TEST_F(FighterTest, SwingNumbersAreOneOrTwo) {
    std::set<int> seen;
    for (int i = 0; i < 30; ++i) {
        hero_m_.fighter->attack();
        seen.insert(hero_m_.animator->get_integer("number"));
        // 1.2 s of a 2 s swing, so the next press is accepted and draws a new number.
        frames(60, kStep);  // past half of the swing
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST_F(FighterTest, NoSwingOutsideAFight) {
    GameManager::fight_running = false;
    hero_m_.fighter->attack();
    frames(1, kStep);
    EXPECT_EQ(hero_m_.animator->current_state(0).name, "Default");
}

TEST_F(FighterTest, AFightsEndStopsTheHerosWalkWhateverTheStickLastSaid) {
    stick(0.0f, 1.0f);
    frames(10, kStep);
    ASSERT_FLOAT_EQ(hero_m_.animator->get_float("velocity"), 1.0f);
    // The fight ends with the stick still pushed: the hero stands where he is.
    GameManager::fight_running = false;
    // Ten steps let the remaining motion die out before the position is taken, which is why the
    // limit below can be 0.01 m instead of the 0.3 m of the earlier test.
    frames(10, kStep);
    EXPECT_FLOAT_EQ(hero_m_.animator->get_float("velocity"), 0.0f);
    const Vec3 stood = hero_m_.root->transform().position();
    frames(30, kStep);
    EXPECT_LT(glm::length(hero_m_.root->transform().position() - stood), 0.01f);
}

TEST_F(FighterTest, TheHerosDeathEndsTheFightTwoRealSecondsLaterEvenWhenTimeStands) {
    hero_m_.hit->die();
    EXPECT_FALSE(GameManager::fight_running);
    EXPECT_EQ(camera_->target_time_scale, 0.05f) << "the camera's end mode";
    // Scaled time stands still from here, so a timer running on it would never reach the lose
    // screen. The checks at 1.75 s and 2.25 s enclose the 2 s delay.
    scene_.time().set_time_scale(0.0f);
    frames(7, 0.25f);  // 1.75 s of real time
    EXPECT_NE(main_state_->current_state(), kLoseScreen);
    frames(2, 0.25f);
    EXPECT_EQ(main_state_->current_state(), kLoseScreen) << "the lose screen";
}

TEST_F(FighterTest, ExperienceBarSetAtOnceThenMoved) {
    hero_m_.fighter->set_experience(50, 200);
    platform::Image& bar = *hero_m_.bar->experience_bar;
    EXPECT_FLOAT_EQ(bar.fill_amount(), 0.25f);
    hero_m_.fighter->update_experience(20);  // sets, does not add: the bar goes down
    EXPECT_EQ(hero_m_.fighter->experience, 20);
    frames(12, kStep);
    // The 200 from set_experience stays the full mark, so 20 / 200 = 0.1. Unlike the first call,
    // this one needs time to move the bar, 0.24 s here.
    EXPECT_FLOAT_EQ(bar.fill_amount(), 0.1f);
    // Any character's bar shows the hero's experience.
    Melee foe = make("Foe", false, {3.0f, 0.0f, 3.0f});
    foe.bar->set_experience_bar();
    EXPECT_FLOAT_EQ(foe.bar->experience_bar->fill_amount(), 0.1f);
}

TEST_F(FighterTest, AdjustCharacterPosRestoresTheRagdollPose) {
    hero_m_.torso->transform().set_position({1.0f, 2.0f, 3.0f});
    hero_m_.leg->transform().set_euler_angles({0.0f, 0.0f, 45.0f});
    // The hero stands unturned at the origin, so the expected values are those the parts were
    // built with: torso 1 m up, leg not rotated.
    hero_m_.fighter->reset_ragdoll_pose();
    const Vec3 torso = hero_m_.torso->transform().position();
    EXPECT_NEAR(torso.y, 1.0f, 1e-4f);
    EXPECT_NEAR(torso.z, 0.0f, 1e-4f);
    EXPECT_NEAR(hero_m_.leg->transform().euler_angles().z, 0.0f, 1e-3f);
}

TEST_F(FighterTest, TheTargetSearchPicksTheNearestLiveEnemyWithinTwoMetres) {
    GameManager::fight_running = false;  // unregistered enemies stay put
    Melee near_one = make("Near", false, {0.0f, 0.0f, 1.5f});
    Melee nearer_dead = make("Dead", false, {0.0f, 0.0f, 1.0f});
    make("Far", false, {0.0f, 0.0f, 2.5f});
    frames(1, kStep);
    // The dead one is at 1 m, nearer than the live one at 1.5 m, so distance alone would pick the
    // wrong enemy.
    nearer_dead.hit->dead = true;
    // The frame above may already have run a search; emptying the list and the timer makes this
    // call search afresh.
    hero_m_.fighter->targets.clear();
    hero_m_.fighter->find_target_timer = 0.0f;
    hero_m_.fighter->find_target();
    EXPECT_TRUE(hero_m_.fighter->focused);
    EXPECT_EQ(hero_m_.fighter->target.get(), near_one.head);
    EXPECT_FLOAT_EQ(hero_m_.fighter->look_blend_timer, 2.0f);
    EXPECT_FLOAT_EQ(hero_m_.fighter->find_target_timer, 0.2f);
}

// Revival, on the hero's hit controller.

TEST_F(FighterTest, ReviveRaisesTheHeroFacingAwayFromTheRagdollsFront) {
    hero_m_.hit->die();
    frames(2, kStep);
    hero_m_.torso->transform().set_rotation(platform::math::euler({0.0f, 90.0f, 0.0f}));
    scene_.time().set_time_scale(0.3f);
    // Revival sets the health and does not add to it: 300 added to -12 would read 288.
    hero_m_.hit->health = -12;
    hero_m_.hit->revive(false);
    EXPECT_NEAR(yaw(), 270.0f, 0.5f) << "the reverse of the torso's forward (+x)";
    EXPECT_EQ(scene_.time().time_scale(), 1.0f);
    EXPECT_EQ(hero_m_.hit->health, 300);
    EXPECT_FALSE(hero_m_.hit->dead);
    EXPECT_FALSE(hero_m_.body->is_kinematic());
    EXPECT_TRUE(hero_m_.collider->enabled());
    EXPECT_EQ(hero_m_.blender->current_state(), "default");
    // The dead parameter has to be off as well as reviveUp fired: the transition to dead starts
    // from any state and would take him straight back.
    frames(2, kStep);
    EXPECT_EQ(hero_m_.animator->current_state(0).name, "Default");
}

TEST_F(FighterTest, ABossReviveKeepsFacingAndKinematicState) {
    hero_m_.root->transform().set_euler_angles({0.0f, 40.0f, 0.0f});
    hero_m_.body->set_is_kinematic(true);  // as the boss screen leaves it
    hero_m_.torso->transform().set_rotation(platform::math::euler({0.0f, 90.0f, 0.0f}));
    hero_m_.hit->revive(true);
    // The torso points along +x as in the test before, which would turn him to 270 if the boss
    // revive used it.
    EXPECT_NEAR(yaw(), 40.0f, 0.01f);
    EXPECT_TRUE(hero_m_.body->is_kinematic());
    EXPECT_TRUE(hero_m_.collider->enabled());
    EXPECT_EQ(hero_m_.hit->health, 300);
}

}  // namespace
}  // namespace dojo::testing
