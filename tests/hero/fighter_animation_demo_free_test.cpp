// The hero-side driver: its first frame, the wait bar and rage countdown of running Normal
// fights, the wall push, arena pieces, and the death and revive triggers.

#include <gtest/gtest.h>

#include "hero/fighter_animation_demo_free.h"
#include "platform/render/mesh_renderer.h"
#include "tap_fight_fixture.h"

namespace dojo::testing {
namespace {

using platform::Vec3;

// Runs the driver component in fixed quarter-second frames or single physics steps and reads what
// it changes: the manager's rage fields, the fill of the wait bar, its own position and the
// animator's triggers. Setup wires up the player, bubble, bar and the manager's rage objects
// first, because the frame at its end is the one in which the driver does its first-frame work.
// The quarter-second frames are exact in binary, so timers can be checked right at their limits.
class DriverTest : public TapFightTest {
  protected:
    void SetUp() override {
        TapFightTest::SetUp();
        player_ = &scene_.create("Fighter");
        player_->set_tag("Player");
        // Away from the origin, so that the move made in the first frame can be seen.
        player_->transform().set_position({3.0f, 1.0f, 2.0f});

        driver_object_ = &scene_.create("Driver");
        driver_object_->transform().set_position({0.0f, 0.0f, 20.0f});
        // A kinematic body with a trigger collider reports overlaps but is not pushed by the
        // physics engine. Movement seen in the wall test therefore comes from the driver's own
        // code.
        driver_object_->add_component<platform::RigidBody>().set_is_kinematic(true);
        driver_object_->add_component<platform::BoxCollider>(Vec3(1.0f)).set_is_trigger(true);
        driver_ = &driver_object_->add_component<FighterAnimationDemoFREE>();
        driver_->animator = &driver_object_->add_component<platform::Animator>(controller_);
        message_ = &scene_.create("Message");
        driver_->messageContent = message_;
        bar_object_ = &scene_.create("WaitBar");
        bar_object_->add_component<platform::MeshRenderer>(
            platform::MeshShape::Plane, platform::make_material("bar", {1, 1, 1, 1}));
        driver_->waitBar = bar_object_;
        // The bar shows wait divided by waitVal, so it starts at 2/4, half full.
        driver_->wait = 2.0f;
        driver_->waitVal = 4.0f;

        manager_->vorrModeGo = &scene_.create("VorrModeGo");
        manager_->meshMale = &scene_.create("MeshMale");
        manager_->meshMale->add_component<platform::MeshRenderer>(
            platform::MeshShape::Capsule, platform::make_material("body", {1, 1, 1, 1}));
        manager_->normalmode = platform::make_material("normal", {1, 1, 1, 1});
        manager_->vorrmode = platform::make_material("rage", {1, 0, 0, 1});
        frames(1);
    }
    // Reads the fill from the material of the bar's own renderer, where the driver writes it.
    float Fill() {
        return bar_object_->get_component<platform::MeshRenderer>()
            ->material()
            .floats["_Fillpercentage"];
    }
    // Frames of exactly 0.25 s, each with its physics steps.
    void quarter(int n) { frames(n, 0.25f); }

    platform::GameObject* player_ = nullptr;
    platform::GameObject* driver_object_ = nullptr;
    FighterAnimationDemoFREE* driver_ = nullptr;
    platform::GameObject* message_ = nullptr;
    platform::GameObject* bar_object_ = nullptr;
};

TEST_F(DriverTest, FirstFramePutsThePlayerAtTheOriginAndHidesTheBubble) {
    EXPECT_EQ(player_->transform().position(), Vec3(0.0f));
    EXPECT_FALSE(message_->active_self());
    EXPECT_EQ(driver_->myDirection, FighterAnimationDemoFREE::Stop);
}

// Three conditions must hold together: a fight is running, its type is Normal and the time scale
// is 1. Each is broken in turn for a second, and neither timer may move.
TEST_F(DriverTest, WaitBarAndRageRunOnlyInARunningNormalFightAtNormalSpeed) {
    manager_->vorrMode = true;
    manager_->vorrModeTime = 11.0f;
    manager_->vorrSpawn = true;
    quarter(4);  // no fight
    Gamemanager::start = true;
    manager_->GameType = Gamemanager::ProtectToSword;
    quarter(4);
    manager_->GameType = Gamemanager::Normal;
    scene_.time().set_time_scale(0.5f);
    quarter(4);
    EXPECT_EQ(driver_->wait, 2.0f);
    EXPECT_EQ(manager_->vorrModeTime, 11.0f);

    scene_.time().set_time_scale(1.0f);
    // A value other than the 3 it is reset to, so the reset shows.
    manager_->TotaltimeRemaining = 1.0f;
    // One second takes wait from 2 to 1, a fill of 1/4, and rage from 11 to 10. At exactly 10 the
    // spawn flag is still set; the next frame, at 9.75, clears it.
    quarter(4);  // 1 s
    EXPECT_FLOAT_EQ(driver_->wait, 1.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.25f);
    EXPECT_FLOAT_EQ(manager_->vorrModeTime, 10.0f);
    EXPECT_TRUE(manager_->vorrSpawn);
    quarter(1);
    EXPECT_FALSE(manager_->vorrSpawn) << "under 10 s of rage the interval is reset once";
    EXPECT_EQ(manager_->TotaltimeRemaining, 3.0f);
    // Ten more seconds outlast the 9.75 left. When rage runs out its time goes back to 20, ready
    // for the next one, and the effect object is hidden.
    quarter(4 * 10);
    EXPECT_FALSE(manager_->vorrMode);
    EXPECT_EQ(manager_->vorrModeTime, 20.0f);
    EXPECT_FALSE(manager_->vorrModeGo->active_self());
    // Zero or below both pass, here and for the fill: the test does not require the timer to stop
    // at zero.
    EXPECT_LE(driver_->wait, 0.0f);
    EXPECT_LE(Fill(), 0.0f);
}

TEST_F(DriverTest, AWallItStaysInPushesItOutAlongTheWallsBack) {
    platform::GameObject& wall = scene_.create("Wall");
    wall.set_tag("wall");
    wall.transform().set_position({0.0f, 0.0f, 20.0f});
    // With forward along +x the wall's back is -x, so the driver must leave towards negative x
    // while its z stays at 20.
    wall.transform().set_euler_angles({0.0f, 90.0f, 0.0f});  // its forward is +x
    wall.add_component<platform::BoxCollider>(Vec3(0.5f, 3.0f, 3.0f));
    steps(30);
    EXPECT_LT(driver_object_->transform().position().x, -0.5f);
    EXPECT_NEAR(driver_object_->transform().position().z, 20.0f, 1e-3f);
}

TEST_F(DriverTest, AnArenaPieceItTouchesPaysAndFliesFiveCoins) {
    // Held by a Ref, which turns empty when the piece is destroyed; a raw pointer could not show
    // that. At 0.3 m from the driver's centre, the piece is within the 0.5 m half-width of its
    // trigger box.
    const platform::Ref<platform::GameObject> piece =
        &Piece("environmentGRAY", {0.0f, 0.0f, 20.3f});
    steps(1);
    EXPECT_EQ(PlayerPreferences::COIN, 20);
    EXPECT_FALSE(piece) << "it burst";
    // The 20 coins are paid in the first step, while the five flying ones are counted some steps
    // later. Their number is separate from the amount paid.
    steps(8);
    EXPECT_EQ(CoinsInFlight(), 5);
}

TEST_F(DriverTest, DeathAndReviveTriggersFireOncePerChange) {
    platform::Animator& anim = *driver_->animator;
    driver_->Dead();
    EXPECT_TRUE(anim.get_bool("Death1Trigger"));
    // Cleared by hand, so a second Dead that fired again would be noticed.
    anim.reset_trigger("Death1Trigger");
    driver_->Dead();
    EXPECT_FALSE(anim.get_bool("Death1Trigger"));
    driver_->Revive();
    EXPECT_FALSE(driver_->dead);
    // Reviving twice must do no harm: the next Dead still counts as a change and fires its
    // trigger.
    driver_->Revive();
    driver_->Dead();
    EXPECT_TRUE(driver_->dead);
    EXPECT_TRUE(anim.get_bool("Death1Trigger"));
}

// No fight is running, so the frame countdown leaves wait alone and the change comes from the
// routine. Half a second is two frames: after the first wait is still 0, after the second it is
// waitVal, 4.
TEST_F(DriverTest, WaitAndPrintRefillsTheWaitBarTime) {
    driver_->wait = 0.0f;
    driver_->start_routine(driver_->WaitAndPrint(0.5f));
    quarter(1);
    EXPECT_EQ(driver_->wait, 0.0f);
    quarter(1);
    EXPECT_EQ(driver_->wait, 4.0f);
}

}  // namespace
}  // namespace dojo::testing
