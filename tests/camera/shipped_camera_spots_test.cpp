// The camera spots the game ships with: every camera stands above the floor and looks at what
// its screen shows, the fight's modes look into the arena from its open side, and the boss
// introduction frames the two fighters standing face to face.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "camera/camera_spots_loader.h"
#include "platform/math/math.h"

namespace dojo::testing {
namespace {

using platform::Vec3;
namespace math = platform::math;

// Where a figure standing at the origin is, about its middle, in metres.
const Vec3 kHeroMiddle{0.0f, 0.9f, 0.0f};

class ShippedCameraSpots : public ::testing::Test {
  protected:
    void SetUp() override {
        auto loaded = load_camera_spots_file(std::string(DOJO_SOURCE_DIR) + "/assets/cameras.json");
        ASSERT_TRUE(loaded) << loaded.error();
        spots_ = std::move(*loaded);
    }
    // The distance of `point` from the ray out of `from` along `along`, and how far ahead of
    // `from` the point is.
    static std::pair<float, float> off_ray(Vec3 from, Vec3 along, Vec3 point) {
        const Vec3 dir = math::normalized(along);
        const float ahead = glm::dot(point - from, dir);
        return {glm::length(point - (from + dir * ahead)), ahead};
    }
    static Vec3 forward(Vec3 angles) { return math::euler(angles) * Vec3(0.0f, 0.0f, 1.0f); }
    CameraSpots spots_;
};

TEST_F(ShippedCameraSpots, TheScreensCamerasStandAboveTheFloorAndLookAtTheHero) {
    const std::pair<const char*, std::pair<Vec3, Vec3>> views[] = {
        {"main", {spots_.main.position, forward(spots_.main.angles)}},
        {"menu", {spots_.menu_position, spots_.menu_look}},
        {"level", {spots_.level.position, forward(spots_.level.angles)}},
        {"victory", {spots_.victory.position, forward(spots_.victory.angles)}},
        {"director's menu", {spots_.director.menu_position, forward(spots_.director.menu_angles)}},
    };
    for (const auto& [name, view] : views) {
        SCOPED_TRACE(name);
        EXPECT_GT(view.first.y, 0.0f);
        const auto [off, ahead] = off_ray(view.first, view.second, kHeroMiddle);
        EXPECT_GT(ahead, 0.0f) << "the hero is in front of it";
        EXPECT_LT(off, ahead * 0.2f) << "and near the middle of its view";
    }
    EXPECT_GT(spots_.shop_height, 0.0f);
    EXPECT_GT(spots_.shop_distance, 0.0f);
}

TEST_F(ShippedCameraSpots, TheFightsModesLookIntoTheArenaFromItsOpenSide) {
    const DirectorSpots& d = spots_.director;
    // The arena's walls stand behind the hero (-z) and to the sides; the view comes from +z.
    for (const CameraModeSpot* fight :
         {&d.menu, &d.follow, &d.guard_sword, &d.hero_reached, &d.sword_reached}) {
        EXPECT_LT(fight->distance, 0.0f);
        EXPECT_GT(fight->height, 0.0f);
        ASSERT_TRUE(fight->aim_height.has_value()) << "each fight view sets where it aims";
    }
    for (const CameraModeSpot* any :
         {&d.menu, &d.follow, &d.guard_sword, &d.hero_reached, &d.sword_reached, &d.belt_award,
          &d.shop, &d.far_low, &d.tutorial, &d.hold})
        EXPECT_GT(glm::length(Vec3(any->side, any->height, any->distance)), 1.0f)
            << "keeps away from its target";
    EXPECT_GT(d.slow_motion_time_scale, 0.0f);
    EXPECT_LT(d.slow_motion_time_scale, 1.0f);
    EXPECT_GT(d.front_of_hero_distance, 0.0f);
}

TEST_F(ShippedCameraSpots, TheBossIntroductionFramesTheTwoFaceToFace) {
    const StageSpot& hero = spots_.boss_stage_hero;
    const StageSpot& boss = spots_.boss_stage_boss;
    const Vec3 hero_ahead = math::euler(0.0f, hero.yaw, 0.0f) * Vec3(0.0f, 0.0f, 1.0f);
    EXPECT_GT(glm::dot(hero_ahead, math::normalized(boss.position - hero.position)), 0.99f);
    const Vec3 middle = spots_.boss_intro_center;
    EXPECT_GT(middle.x, hero.position.x);
    EXPECT_LT(middle.x, boss.position.x);
    EXPECT_GT(spots_.boss_intro_half_size.x * 2.0f, glm::length(boss.position - hero.position))
        << "both stand within the framing";
    EXPECT_LT(glm::dot(forward(spots_.boss_intro_angles), Vec3(0.0f, 0.0f, 1.0f)), 0.0f)
        << "seen from the front";
}

}  // namespace
}  // namespace dojo::testing
