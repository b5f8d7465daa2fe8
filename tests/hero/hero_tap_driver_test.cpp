// The hero-side driver: its first frame, the wait bar and rage countdown of running Normal
// fights, the wall push, arena pieces, and the death and revive triggers.

#include <gtest/gtest.h>

#include "hero/hero_tap_driver.h"
#include "platform/render/mesh_renderer.h"
#include "tap_fight_fixture.h"

namespace dojo::testing {
namespace {

using platform::Vec3;

class DriverTest : public TapFightTest {
  protected:
    void SetUp() override {
        TapFightTest::SetUp();
        player_ = &scene_.create("Fighter");
        player_->set_tag("Player");
        player_->transform().set_position({3.0f, 1.0f, 2.0f});

        driver_object_ = &scene_.create("Driver");
        // Far from the hero at the origin, so a contact counted in these tests is the driver's
        // own.
        driver_object_->transform().set_position({0.0f, 0.0f, 20.0f});
        driver_object_->add_component<platform::RigidBody>().set_is_kinematic(true);
        driver_object_->add_component<platform::BoxCollider>(Vec3(1.0f)).set_is_trigger(true);
        driver_ = &driver_object_->add_component<HeroTapDriver>();
        driver_->animator = &driver_object_->add_component<platform::Animator>(controller_);
        message_ = &scene_.create("Message");
        driver_->speech_bubble = message_;
        bar_object_ = &scene_.create("WaitBar");
        bar_object_->add_component<platform::MeshRenderer>(
            platform::MeshShape::Plane, platform::make_material("bar", {1, 1, 1, 1}));
        driver_->cooldown_bar = bar_object_;
        // The bar starts half full, at 2 of 4 s. fill() reads the share cooldown_left /
        // cooldown_length, which the driver writes to the bar's material.
        driver_->cooldown_left = 2.0f;
        driver_->cooldown_length = 4.0f;

        manager_->rage_effect = &scene_.create("VorrModeGo");
        manager_->hero_mesh = &scene_.create("MeshMale");
        manager_->hero_mesh->add_component<platform::MeshRenderer>(
            platform::MeshShape::Capsule, platform::make_material("body", {1, 1, 1, 1}));
        manager_->normal_material = platform::make_material("normal", {1, 1, 1, 1});
        manager_->rage_material = platform::make_material("rage", {1, 0, 0, 1});
        // Runs the driver's first frame, which moves the player to the origin and hides the
        // bubble, before a test body starts. The fields above have to be set by then.
        frames(1);
    }
    float fill() {
        return bar_object_->get_component<platform::MeshRenderer>()
            ->material()
            .floats["_Fillpercentage"];
    }
    // Frames of exactly 0.25 s, each with its physics steps.
    void quarter(int n) { frames(n, 0.25f); }

    platform::GameObject* player_ = nullptr;
    platform::GameObject* driver_object_ = nullptr;
    HeroTapDriver* driver_ = nullptr;
    platform::GameObject* message_ = nullptr;
    platform::GameObject* bar_object_ = nullptr;
};

TEST_F(DriverTest, FirstFramePutsThePlayerAtTheOriginAndHidesTheBubble) {
    EXPECT_EQ(player_->transform().position(), Vec3(0.0f));
    EXPECT_FALSE(message_->active_self());
    EXPECT_EQ(driver_->strike_state, HeroTapDriver::Idle);
}

TEST_F(DriverTest, WaitBarAndRageRunOnlyInARunningNormalFightAtNormalSpeed) {
    // Each of the three idle stretches below has one condition unmet: no fight, another fight
    // type, then half time scale. A countdown that ran in one of them would show in the exact
    // comparisons that follow.
    manager_->rage_mode_on = true;
    manager_->rage_seconds_left = 11.0f;
    manager_->rage_spawning = true;
    quarter(4);  // no fight
    GameManager::fight_running = true;
    manager_->fight_type = GameManager::GuardSword;
    quarter(4);
    manager_->fight_type = GameManager::Normal;
    scene_.time().set_time_scale(0.5f);
    quarter(4);
    EXPECT_EQ(driver_->cooldown_left, 2.0f);
    EXPECT_EQ(manager_->rage_seconds_left, 11.0f);

    scene_.time().set_time_scale(1.0f);
    manager_->spawn_interval = 1.0f;
    // 11 - 1 leaves exactly 10 s of rage, which is not yet under the limit, so spawning stays on.
    // The next quarter brings it to 9.75 and resets the interval from 1 to 3.
    quarter(4);  // 1 s
    EXPECT_FLOAT_EQ(driver_->cooldown_left, 1.0f);
    EXPECT_FLOAT_EQ(fill(), 0.25f);
    EXPECT_FLOAT_EQ(manager_->rage_seconds_left, 10.0f);
    EXPECT_TRUE(manager_->rage_spawning);
    quarter(1);
    EXPECT_FALSE(manager_->rage_spawning) << "under 10 s of rage the interval is reset once";
    EXPECT_EQ(manager_->spawn_interval, 3.0f);
    // Ten more seconds outlast the remaining 9.75. The end of rage puts rage_seconds_left back to
    // 20, while the wait bar, with 0.75 s left, may run on below zero.
    quarter(4 * 10);
    EXPECT_FALSE(manager_->rage_mode_on);
    EXPECT_EQ(manager_->rage_seconds_left, 20.0f);
    EXPECT_FALSE(manager_->rage_effect->active_self());
    EXPECT_LE(driver_->cooldown_left, 0.0f);
    EXPECT_LE(fill(), 0.0f);
}

TEST_F(DriverTest, AWallItStaysInPushesItOutAlongTheWallsBack) {
    platform::GameObject& wall = scene_.create("Wall");
    wall.set_tag("wall");
    wall.transform().set_position({0.0f, 0.0f, 20.0f});
    wall.transform().set_euler_angles({0.0f, 90.0f, 0.0f});  // its forward is +x
    wall.add_component<platform::BoxCollider>(Vec3(0.5f, 3.0f, 3.0f));
    // The wall's 3-unit depth lies along x after the turn, so contact would last until the driver
    // is 1.5 + 0.5 = 2 units out. Half a unit after 0.6 s proves the direction, not the end of the
    // push.
    steps(30);
    EXPECT_LT(driver_object_->transform().position().x, -0.5f);
    EXPECT_NEAR(driver_object_->transform().position().z, 20.0f, 1e-3f);
}

TEST_F(DriverTest, AnArenaPieceItTouchesPaysAndFliesFiveCoins) {
    const platform::Ref<platform::GameObject> piece =
        &add_piece("environmentGRAY", {0.0f, 0.0f, 20.3f});
    steps(1);
    EXPECT_EQ(ProgressStore::fight_coins, 20);
    EXPECT_FALSE(piece) << "it burst";
    steps(8);
    EXPECT_EQ(coins_in_flight(), 5);
}

TEST_F(DriverTest, DeathAndReviveTriggersFireOncePerChange) {
    platform::Animator& anim = *driver_->animator;
    driver_->die();
    EXPECT_TRUE(anim.get_bool("Death1Trigger"));
    // Cleared by hand so that a second raise would be visible. die() has to do nothing while dead
    // is set, and revive() has to clear dead before the trigger can fire again.
    anim.reset_trigger("Death1Trigger");
    driver_->die();
    EXPECT_FALSE(anim.get_bool("Death1Trigger"));
    driver_->revive();
    EXPECT_FALSE(driver_->dead);
    driver_->revive();
    driver_->die();
    EXPECT_TRUE(driver_->dead);
    EXPECT_TRUE(anim.get_bool("Death1Trigger"));
}

TEST_F(DriverTest, WaitAndPrintRefillsTheWaitBarTime) {
    driver_->cooldown_left = 0.0f;
    // No fight is running, so the wait bar does not count down and the refill can be compared
    // exactly. The routine waits its full 0.5 s: nothing after one quarter, the whole
    // cooldown_length after two.
    driver_->start_routine(driver_->run_strike_window(0.5f));
    quarter(1);
    EXPECT_EQ(driver_->cooldown_left, 0.0f);
    quarter(1);
    EXPECT_EQ(driver_->cooldown_left, 4.0f);
}

}  // namespace
}  // namespace dojo::testing
