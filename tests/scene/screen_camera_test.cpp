// Screens that frame the hero their own way show their own camera's view while they are open.

#include <cmath>
#include <vector>

#include "inventory/hero_item_attacher.h"
#include "platform/math/math.h"
#include "platform/render/mesh_renderer.h"
#include "scene/screens.h"
#include "scene_fixture.h"

namespace dojo::testing {
namespace {

// Compares two lookups through a round of screens: Camera::main has to stay the same director
// throughout, while Camera::viewing follows whichever screen is open. Each round starts and ends
// at the menu, since the open buttons are pressed from there.
TEST_F(SceneTest, ScreensWithTheirOwnCameraShowItsViewWhileOpen) {
    build();
    frames(2);
    const platform::Camera* director = platform::Camera::main(scene_);
    ASSERT_NE(director, nullptr);
    const platform::Camera* menu = platform::Camera::viewing(scene_);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->game_object().name(), "MenuCamera") << "the menu shows the hero up close";

    // The button that opens a screen, the name of the camera expected to show it, and the button
    // that leads back to the menu.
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
        // Compared by pointer, not by name: closing a screen has to bring back the very camera
        // that showed the menu before.
        EXPECT_EQ(platform::Camera::viewing(scene_), menu);
    }
    // A fight is the director's.
    press("StartButton");
    frames(2);
    EXPECT_EQ(platform::Camera::viewing(scene_), director);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// Checks the introduction twice over: the two figures must be turned to each other, and both must
// fit in the picture in landscape and in portrait. The saved progress is written before build()
// and the start button, so that pressing it leads to the introduction instead of a fight.
TEST_F(SceneTest, TheBossIntroductionShowsTheHeroAndTheBossFaceToFaceOnAnyScreen) {
    store_->set_int("MISSIONLEVEL3", 3);
    store_->set_int("MISSION_COMPLETED3-0-3", 1);  // level 0's boss is due
    build();
    frames(2);
    press("StartButton");
    frames(2);
    ASSERT_EQ(state(), kBossIntroduction);
    // Guards child(0) below, which is taken to be the boss.
    ASSERT_EQ(game_.boss_stage_boss_spot->child_count(), 1u);
    const platform::Transform& hero = game_.hero.root->transform();
    const platform::Transform& boss = game_.boss_stage_boss_spot->child(0).transform();
    // Drops the height before normalizing, so that a difference in height between the two roots
    // does not count as looking away.
    auto flat = [](platform::Vec3 v) { return platform::math::normalized({v.x, 0.0f, v.z}); };
    // Both directions are tested because one figure can face the other's back. The dot product of
    // unit vectors is the cosine of the angle between them, so 0.98 allows about 11 degrees.
    auto face_to_face = [&] {
        EXPECT_GT(glm::dot(flat(hero.forward()), flat(boss.position() - hero.position())), 0.98f);
        EXPECT_GT(glm::dot(flat(boss.forward()), flat(hero.position() - boss.position())), 0.98f);
    };
    face_to_face();
    auto* input = platform::Input::of(scene_);
    for (const platform::Vec2 screen : {platform::Vec2(1920, 1080), platform::Vec2(1080, 1920)}) {
        SCOPED_TRACE(screen.x > screen.y ? "landscape" : "portrait");
        // The size changes while the introduction is already open, so the framing has to adapt
        // within the one frame that follows.
        ASSERT_TRUE(input->set_screen_size(static_cast<int>(screen.x), static_cast<int>(screen.y)));
        frames(1);
        const platform::Camera* view = platform::Camera::viewing(scene_);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->game_object().name(), "BossIntroCamera");
        // Feet and heads of both, whole in the picture.
        for (const platform::Transform* t : {&hero, &boss})
            for (float up : {0.0f, 2.2f}) {
                const platform::Vec3 p =
                    view->world_to_viewport_point(t->position() + platform::Vec3(0.0f, up, 0.0f));
                // A point behind the camera can still project to x and y inside the picture, so
                // depth is checked as well.
                EXPECT_GT(p.z, 0.0f);
                // Leaves a margin of 3 percent at each edge: about 58 pixels on a width of 1920,
                // about 32 on a width of 1080.
                EXPECT_GT(p.x, 0.03f);
                EXPECT_LT(p.x, 0.97f);
                EXPECT_GT(p.y, 0.03f);
                EXPECT_LT(p.y, 0.97f);
            }
    }
    run_for(2.0f);
    ASSERT_EQ(state(), kBossIntroduction);
    face_to_face();  // still, until the fight begins
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// Measures the camera's offset from the hero before and after a held key: the heading has to
// change while the distance stays and the view remains on him.
TEST_F(SceneTest, TheShopCameraTurnsAboutTheHeroWithTheKeys) {
    build();
    frames(2);
    press("WeaponButton");
    run_for(2.0f);
    const platform::Camera* shop = platform::Camera::viewing(scene_);
    ASSERT_NE(shop, nullptr);
    const platform::Vec3 hero = game_.hero.root->transform().position();
    const platform::Vec3 before = shop->game_object().transform().position() - hero;
    auto* input = platform::Input::of(scene_);
    // The key stays down for one second, 60 frames, until the matching release; another second
    // passes before the second measurement.
    input->queue_key("E", true);
    run_for(1.0f);
    input->queue_key("E", false);
    run_for(1.0f);
    const platform::Vec3 after = shop->game_object().transform().position() - hero;
    // atan2 of x and z gives the camera's heading around the hero; 0.5 radians is about 29
    // degrees.
    EXPECT_GT(std::abs(std::atan2(after.x, after.z) - std::atan2(before.x, before.z)), 0.5f)
        << "E turned the view about the hero";
    // Distance over the floor only; the camera's height is left out.
    EXPECT_NEAR(std::hypot(after.x, after.z), std::hypot(before.x, before.z), 0.3f);
    // The camera looks at the hero.
    const platform::Vec3 to_hero =
        platform::math::normalized(hero - shop->game_object().transform().position());
    // Allows about 18 degrees between the view direction and the line to the hero's root.
    EXPECT_GT(glm::dot(shop->game_object().transform().forward(), to_hero), 0.95f);
}

// The far ends of every model worn at `point`: the top of a head item, the tip of a blade.
std::vector<platform::Vec3> worn_ends(const platform::GameObject& point) {
    // Stays empty when nothing with a mesh hangs at the point, which callers have to check.
    std::vector<platform::Vec3> ends;
    for (const platform::GameObject* model : point.children())
        for (const platform::MeshRenderer* mesh :
             model->get_components_in_children<platform::MeshRenderer>()) {
            const platform::Transform& t = mesh->game_object().transform();
            // Ends are offsets from the mesh centre in the model's own space, turned into world
            // positions below. A size of (0.2, 0.4, 1.0) gives 0.2 up and 0.5 either way along z;
            // width is not covered.
            const platform::Vec3 half = mesh->size * 0.5f;
            for (platform::Vec3 end :
                 {platform::Vec3(0.0f, half.y, 0.0f), platform::Vec3(0.0f, 0.0f, half.z),
                  platform::Vec3(0.0f, 0.0f, -half.z)})
                ends.push_back(t.transform_point(mesh->center + end));
        }
    return ends;
}

// The items screen frames the hero in the part of the screen its page leaves him, from his
// front and at his height, so that a head item and a weapon in his right hand both show.
TEST_F(SceneTest, TheItemsCameraShowsTheHeroFromTheFrontWithWhatHeWears) {
    // A helmet and a blade, owned and worn.
    store_->set_string("HEADList", "{\"myItemIds\":[0,2]}");
    // The worn number also stands in the owned list above, as it does for the weapon. All four
    // values are saved before build().
    store_->set_int("CURRENT_HEAD", 2);
    store_->set_string("WEAPONList", "{\"myItemIds\":[0,3]}");
    store_->set_int("CURRENT_WEAPON", 3);
    build();
    frames(2);
    struct Case {
        int width, height;
        platform::Vec2 min, max;  // the hero's part of the screen, as viewport fractions
    };
    // Wide shapes leave him the part right of 0.57, which on 1920 pixels starts at about 1094.
    // Tall ones leave him the full width and the heights from 0.5 to 0.93, on 1920 pixels from 960
    // to about 1786.
    for (const Case& c : {Case{1920, 1080, {0.57f, 0.0f}, {1.0f, 1.0f}},
                          Case{1080, 1920, {0.0f, 0.5f}, {1.0f, 0.93f}},
                          Case{2340, 1080, {0.57f, 0.0f}, {1.0f, 1.0f}},
                          Case{1080, 2340, {0.0f, 0.5f}, {1.0f, 0.93f}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ASSERT_TRUE(platform::Input::of(scene_)->set_screen_size(c.width, c.height));
        press("InventoryButton");
        frames(3);
        const platform::Camera* camera = platform::Camera::viewing(scene_);
        ASSERT_NE(camera, nullptr);
        ASSERT_EQ(camera->game_object().name(), "StandCamera");
        const auto& items = *game_.hero.root->get_component<HeroItemAttacher>();
        std::vector<platform::Vec3> points = worn_ends(*items.head_point);
        // Remembered so that the check after the right hand's points are added can tell that the
        // weapon contributed some, since the head's alone would already make the list non-empty.
        const std::size_t head_points = points.size();
        ASSERT_GT(head_points, 0u) << "a head item is worn";
        for (const platform::Vec3& p : worn_ends(*items.right_hand_point)) points.push_back(p);
        ASSERT_GT(points.size(), head_points) << "a weapon is held";
        points.push_back(game_.hero.root->transform().position());  // his feet
        for (const platform::Vec3& p : points) {
            const platform::Vec3 v = camera->world_to_viewport_point(p);
            EXPECT_GT(v.z, 0.0f);
            // The borders count as inside. The message gives the world point and where it landed.
            EXPECT_TRUE(v.x >= c.min.x && v.x <= c.max.x && v.y >= c.min.y && v.y <= c.max.y)
                << "(" << p.x << ", " << p.y << ", " << p.z << ") shows at (" << v.x << ", " << v.y
                << ")";
        }
        // From his front, at his height: the camera faces the hero's face and hardly tips.
        const platform::Transform& eye = camera->game_object().transform();
        const platform::Vec3 hero_forward = game_.hero.root->transform().forward();
        // Opposite directions give -1, so the camera may stand up to about 45 degrees off a
        // head-on view.
        EXPECT_LT(glm::dot(eye.forward(), hero_forward), -0.7f);
        EXPECT_GT(eye.position().y, 0.5f);
        EXPECT_LT(eye.position().y, 1.9f);
        // The y of a unit direction is the sine of its tilt; abs limits looking up and looking
        // down alike to 15 degrees, about 0.26.
        EXPECT_LT(std::abs(eye.forward().y), std::sin(glm::radians(15.0f)));
        // Returns to the menu, because the next size opens the screen afresh from there.
        press("InventoryBackButton");
        frames(2);
    }
}

}  // namespace
}  // namespace dojo::testing
