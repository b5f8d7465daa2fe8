// Screens that frame the hero their own way show their own camera's view while they are open.

#include <cmath>

#include "platform/math/math.h"
#include "scene/screens.h"
#include "scene_fixture.h"

namespace dojo::testing {
namespace {

TEST_F(SceneTest, ScreensWithTheirOwnCameraShowItsViewWhileOpen) {
    Build();
    frames(2);
    const platform::Camera* director = platform::Camera::main(scene_);
    ASSERT_NE(director, nullptr);
    const platform::Camera* menu = platform::Camera::viewing(scene_);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->game_object().name(), "MenuCamera") << "the menu shows the hero up close";

    struct Case {
        const char* open;
        const char* camera;
        const char* back;
    };
    for (const Case& c : {Case{"InventoryButton", "StandCamera", "InventoryBackButton"},
                          Case{"LevelsButton", "LevelCamera", "LevelsBackButton"},
                          Case{"WeaponButton", "ShopOrbitCamera", "ShopBackButton"}}) {
        SCOPED_TRACE(c.open);
        press(c.open);
        frames(2);
        const platform::Camera* shown = platform::Camera::viewing(scene_);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->game_object().name(), c.camera);
        EXPECT_EQ(platform::Camera::main(scene_), director) << "game code keeps the director";
        press(c.back);
        frames(2);
        EXPECT_EQ(platform::Camera::viewing(scene_), menu);
    }
    // A fight is the director's.
    press("StartButton");
    frames(2);
    EXPECT_EQ(platform::Camera::viewing(scene_), director);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(SceneTest, TheShopCameraTurnsAboutTheHeroWithTheKeys) {
    Build();
    frames(2);
    press("WeaponButton");
    run_for(2.0f);
    const platform::Camera* shop = platform::Camera::viewing(scene_);
    ASSERT_NE(shop, nullptr);
    const platform::Vec3 hero = game_.hero.root->transform().position();
    const platform::Vec3 before = shop->game_object().transform().position() - hero;
    auto* input = platform::Input::of(scene_);
    input->queue_key("E", true);
    run_for(1.0f);
    input->queue_key("E", false);
    run_for(1.0f);
    const platform::Vec3 after = shop->game_object().transform().position() - hero;
    EXPECT_GT(std::abs(std::atan2(after.x, after.z) - std::atan2(before.x, before.z)), 0.5f)
        << "E turned the view about the hero";
    EXPECT_NEAR(std::hypot(after.x, after.z), std::hypot(before.x, before.z), 0.3f);
    // The camera looks at the hero.
    const platform::Vec3 to_hero =
        platform::math::normalized(hero - shop->game_object().transform().position());
    EXPECT_GT(glm::dot(shop->game_object().transform().forward(), to_hero), 0.95f);
}

}  // namespace
}  // namespace dojo::testing
