// The coin spawner's bursts and each coin's flight: when copies appear and vanish, where they
// go, and the world coins' facing the camera.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "rewards_fixture.h"

namespace dojo::testing {
namespace {

using platform::Vec3;

constexpr double kOneFrame = 0.005 + 1e-6;  // one frame of the fixture

TEST_F(RewardsTest, FifteenInterfaceCoinsLeaveOneAfterAnotherAndReachTheTotal) {
    run_frames(0.1f);
    const Vec3 from(100.0f, 200.0f, 0.0f), to(400.0f, 900.0f, 0.0f);
    const double asked = now();
    spawner_->fly_interface_coins(from, to, 15);
    run_frames(2.5f);

    ASSERT_EQ(interface_coins_.size(), 15u);
    // A coin shows from the frame after it is made; "made" is when it was copied.
    EXPECT_NEAR(interface_coins_.front().made_at.x, from.x, 1e-3);
    for (const CoinLife& c : interface_coins_) {
        EXPECT_EQ(c.parent, scene_.find("DialogCanvas"));
        EXPECT_EQ(c.made_at, from);
        EXPECT_GE(c.gone, 0.0) << "a coin was never destroyed";
        EXPECT_NEAR(c.gone_at.x, to.x, 1e-2);
        EXPECT_NEAR(c.gone_at.y, to.y, 1e-2);
    }
    EXPECT_EQ(scene_.find("DialogCanvas")->child_count(), 2u) << "only NotifyGo and NotifyCanvas";

    // First copy 0.025 s after the request, the last 0.375 s; the last gone 2.175 s after.
    const double last_gone = interface_coins_.back().gone - asked;
    EXPECT_NEAR(last_gone, 2.175, 2 * kOneFrame);
}

// After its jump aside the coin hangs, then is sucked into the total with a back-swing: it
// first draws away from the total by about a tenth of the way, then flies in.
TEST_F(RewardsTest, TheInterfaceCoinSwingsBackBeforeItIsSuckedIn) {
    run_frames(0.1f);
    const Vec3 from(100.0f, 200.0f, 0.0f), to(400.0f, 900.0f, 0.0f);
    spawner_->fly_interface_coins(from, to, 1);
    platform::Ref<platform::GameObject> coin;
    std::vector<float> gaps;  // the coin's distance to the total, one a frame from its first
    run_frames(2.0f, [&] {
        if (!coin && gaps.empty())
            for (platform::GameObject* c : scene_.find("DialogCanvas")->children())
                if (c->get_component<CoinFlight>()) coin = c;
        if (coin && !coin->destroy_pending())
            gaps.push_back(glm::length(coin->transform().position() - to));
    });
    // 1.8 s of flight at 5 ms a frame; it hangs from 0.5 s to 0.7 s.
    ASSERT_GT(gaps.size(), 300u);
    const float hanging = gaps[static_cast<std::size_t>(0.6f / kFrame)];
    const float farthest =
        *std::max_element(gaps.begin() + static_cast<long>(0.6f / kFrame), gaps.end());
    EXPECT_GT(farthest, hanging * 1.08f);
    EXPECT_LT(farthest, hanging * 1.12f);
    EXPECT_LT(gaps.back(), hanging * 0.1f);
}

TEST_F(RewardsTest, InterfaceCoinsAreCopiedAtTheSteadyPace) {
    run_frames(0.1f);
    std::vector<double> made;
    const double asked = now();
    spawner_->fly_interface_coins({0, 0, 0}, {10, 10, 0}, 15);
    std::size_t seen = 0;
    run_frames(0.5f, [&] {
        while (seen < interface_coins_.size()) {
            made.push_back(now() - asked);
            ++seen;
        }
    });
    ASSERT_EQ(made.size(), 15u);
    EXPECT_NEAR(made.front(), 0.025, 1e-6);
    EXPECT_NEAR(made.back(), 0.375, 1e-6);
}

TEST_F(RewardsTest, ARequestForNoCoinsMakesNone) {
    run_frames(0.1f);
    const std::size_t objects = scene_.object_count();
    spawner_->fly_interface_coins({0, 0, 0}, {1, 1, 0}, 0);
    spawner_->fly_world_coins({0, 0, 0}, {1, 1, 0}, 0);
    spawner_->start_routine(spawner_->world_pile_routine({0, 0, 0}, {0, 4, 0}, {0, 1, 0}, 0));
    // An amount outside the enumeration yields no coins either.
    spawner_->fly_world_pile({0, 0, 0}, {0, 4, 0}, {0, 1, 0},
                             static_cast<CoinSpawner::CoinAmount>(7));
    run_frames(0.5f);
    EXPECT_TRUE(interface_coins_.empty());
    EXPECT_TRUE(world_coins_.empty());
    EXPECT_EQ(scene_.object_count(), objects);
}

TEST_F(RewardsTest, AmountsGiveTheirNumberOfCoins) {
    EXPECT_EQ(spawner_->coin_count(CoinSpawner::Small), 5);
    EXPECT_EQ(spawner_->coin_count(CoinSpawner::Medium), 20);
    EXPECT_EQ(spawner_->coin_count(CoinSpawner::Big), 30);
    EXPECT_EQ(spawner_->coin_count(static_cast<CoinSpawner::CoinAmount>(3)), 0);
    EXPECT_EQ(spawner_->coin_count(static_cast<CoinSpawner::CoinAmount>(-1)), 0);

    run_frames(0.1f);
    spawner_->fly_world_pile({0, 0.5f, 0}, {0, 4, 0}, {0, 1, 0}, CoinSpawner::Medium);
    run_frames(0.3f);
    EXPECT_EQ(world_coins_.size(), 20u);
}

// The world coins of a kill: one a frame, up to the gathering point, then to the hero as it
// stood when the last step began, facing the camera all the way.
TEST_F(RewardsTest, WorldCoinsFaceTheCameraAndFlyToWhereTheHeroWas) {
    run_frames(0.1f);
    hero_->transform().set_position({-3.0f, 0.0f, 2.0f});
    const Vec3 spawn(2.0f, 0.5f, 1.0f), gather(2.0f, 4.0f, 1.0f);
    const double asked = now();
    spawner_->start_routine(spawner_->world_pile_routine(spawn, gather, {9, 9, 9}, 5));

    const Vec3 hero_when_last_step_begins(4.0f, 0.0f, -2.0f);
    double worst_facing = 1.0;
    int faced = 0;
    float angle = 0.0f;
    std::set<platform::GameObject*> seen_before;  // coins made in an earlier frame
    run_frames(2.0f, [&] {
        const double t = now() - asked;
        // The hero walks off before the coins turn to him, and again while they fly at him.
        if (t > 0.3 && t < 0.31) hero_->transform().set_position(hero_when_last_step_begins);
        if (t > 0.9 && t < 0.91) hero_->transform().set_position({-6.0f, 0.0f, 6.0f});
        // The camera circles the arena.
        angle += 0.02f;
        camera_->transform().set_position(
            {10.0f * std::sin(angle), 3.0f, -10.0f * std::cos(angle)});
        std::set<platform::GameObject*> now_seen;
        for (platform::GameObject* c : scene_.roots()) {
            if (c->get_component<CoinFlight>() == nullptr || c->destroy_pending()) continue;
            now_seen.insert(c);
            // A coin made this frame has had no frame of its own yet.
            if (!seen_before.contains(c)) continue;
            // The coins turned this frame before the tweens moved them and the camera.
            const Vec3 to_camera =
                glm::normalize(camera_->transform().position() - c->transform().position());
            worst_facing = std::min(
                worst_facing, static_cast<double>(glm::dot(c->transform().forward(), to_camera)));
            ++faced;
        }
        seen_before = std::move(now_seen);
    });

    ASSERT_EQ(world_coins_.size(), 5u);
    EXPECT_GT(faced, 100);
    EXPECT_GT(worst_facing, 0.99);
    const Vec3 target = hero_when_last_step_begins + Vec3(0.0f, 0.5f, 0.0f);
    for (const CoinLife& c : world_coins_) {
        EXPECT_EQ(c.parent, nullptr);
        EXPECT_EQ(c.made_at, spawn);
        ASSERT_GE(c.gone, 0.0);
        EXPECT_NEAR(glm::length(c.gone_at - target), 0.0f, 1e-3f);
    }
    // Made one frame apart; gathering 0.64 s, a 0.1 s pause and 0.6 s to the hero.
    EXPECT_NEAR(world_coins_.front().gone - asked, kOneFrame + 0.64 + 0.7, 3 * kOneFrame);
}

TEST_F(RewardsTest, WorldCoinsGatherAboveTheSpawnWithinTheScatter) {
    run_frames(0.1f);
    const Vec3 spawn(0.0f, 0.5f, 0.0f), gather(0.0f, 4.0f, 0.0f);
    spawner_->start_routine(spawner_->world_pile_routine(spawn, gather, {}, 5));
    run_frames(0.1f + 0.04f + 0.6f);
    int gathered = 0;
    for (platform::GameObject* c : scene_.roots()) {
        if (c->get_component<CoinFlight>() == nullptr) continue;
        const Vec3 p = c->transform().position();
        EXPECT_LE(std::abs(p.x - gather.x), 0.4f + 1e-4f);
        EXPECT_LE(std::abs(p.y - gather.y), 0.4f + 1e-4f);
        EXPECT_FLOAT_EQ(p.z, gather.z);
        ++gathered;
    }
    EXPECT_EQ(gathered, 5);
}

TEST_F(RewardsTest, ASecondSpawnerTakesItselfAway) {
    run_frames(0.05f);
    platform::GameObject& other = scene_.create("OtherSpawner");
    other.add_component<CoinSpawner>();
    EXPECT_EQ(CoinSpawner::instance.get(), spawner_);
    EXPECT_TRUE(other.destroy_pending());
}

}  // namespace
}  // namespace dojo::testing
