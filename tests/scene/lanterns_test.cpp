// The dojo's stone lanterns in the authored scene: one light in each, off at first; the window's
// L key switches them and their flames, K (as a script sends it) gives them new colours.

#include <gtest/gtest.h>

#include <SDL.h>

#include "app/sdl_input.h"
#include "arena/light_asset_placer.h"
#include "scene/lanterns.h"
#include "scene_fixture.h"

namespace dojo::testing {
namespace {

// Counts lit lights and glowing flames separately, so a switch that reached only one of them would
// show. Keys go in by two routes, as SDL events through keys_ or by name into the scene's input
// queue.
class LanternsTest : public SceneTest {
  protected:
    // The lanterns of the arena shown now.
    LightAssetPlacer& lanterns() {
        auto* user = scene_.find_object_of_type<LightAssetPlacer>();
        EXPECT_NE(user, nullptr) << "no lanterns in the arena";
        return *user;
    }
    int lit() {
        int n = 0;
        for (const auto& light : lanterns().lights()) n += light->enabled() ? 1 : 0;
        return n;
    }
    int glowing_flames() {
        int n = 0;
        // Judged by the red part of the material's emission, not by whether the lantern's light is
        // on.
        for (const auto& flame : scene_.find_object_of_type<scene::LanternFlames>()->flames)
            n += flame->shared_material()->emission.r > 0.1f ? 1 : 0;
        return n;
    }
    void window_key(SDL_Keycode code) {
        const platform::Vec2 size(1080.0f, 1920.0f);
        // Press and release both go in before a frame runs, so the key is up again for the next
        // call.
        for (bool down : {true, false}) {
            // Zeroed so that the fields not set here, such as the key's repeat count, read as a
            // first press.
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.sym = code;
            keys_.handle_event(e, scene_, size, size);
        }
        frames(2);
    }
    void script_key(const char* name) {
        platform::Input& input = *platform::Input::of(scene_);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(input.queue_key(name, true));
        ASSERT_TRUE(input.queue_key(name, false));
        frames(2);
    }

    app::SdlInput keys_;
};

TEST_F(LanternsTest, LSwitchesTheLanternsAndTheirFlamesAndKRecoloursThem) {
    build();
    frames(3);
    // Taken from the authored spawn points, so adding a lantern to the assets needs no change
    // here.
    const std::size_t count = assets_.lanterns->spawn_points.size();
    ASSERT_EQ(lanterns().lights().size(), count);
    EXPECT_EQ(lit(), 0);
    EXPECT_EQ(glowing_flames(), 0);
    for (const auto& light : lanterns().lights()) EXPECT_EQ(light->color, assets_.lanterns->color);

    window_key(SDLK_l);
    EXPECT_EQ(lit(), static_cast<int>(count));
    EXPECT_EQ(glowing_flames(), static_cast<int>(count));

    script_key("K");
    for (const auto& light : lanterns().lights()) {
        EXPECT_NE(light->color, assets_.lanterns->color);
        // With alpha still 1, the difference found above must lie in red, green or blue.
        EXPECT_EQ(light->color.a, 1.0f);
    }
    EXPECT_EQ(lit(), static_cast<int>(count)) << "new colours, still on";

    // Switches off by script what the window key switched on, so both routes must act on the same
    // state.
    script_key("L");
    EXPECT_EQ(lit(), 0);
    EXPECT_EQ(glowing_flames(), 0);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

}  // namespace
}  // namespace dojo::testing
