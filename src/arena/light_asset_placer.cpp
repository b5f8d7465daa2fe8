/*
 * Builds the lights once from the shared asset, then changes them only on button presses.
 * placed_lights_ joins the two steps: the first frame fills it and each update walks it. Without
 * an asset it stays empty and the buttons have nothing to act on.
 */
#include "arena/light_asset_placer.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/math/random.h"

namespace dojo {

namespace {

// Red, green and blue drawn one after another from the game's generator, so a seed gives the
// same colours everywhere; fully opaque.
platform::Color random_light_color() {
    platform::Random& random = platform::Random::global();
    const float r = random.value();
    const float g = random.value();
    const float b = random.value();
    return {r, g, b, 1.0f};
}

}  // namespace

void LightAssetPlacer::on_first_frame() {
    if (!asset) {
        platform::Log::error("LightAssetPlacer on \"" + game_object().name() +
                             "\": no data asset to place lights from");
        return;
    }
    for (const platform::Vec3& point : asset->spawn_points) {
        platform::GameObject& object = scene().create("Light", &game_object());
        object.transform().set_position(point);
        auto& light = object.add_component<platform::PointLight>();
        light.set_enabled(false);
        // The generator is drawn from only for random colours, three draws a light, so this flag
        // also shifts what later users of the generator get.
        light.color = asset->random_color ? random_light_color() : asset->color;
        placed_lights_.emplace_back(light);
    }
}

void LightAssetPlacer::on_update() {
    const platform::Input* input = platform::Input::of(scene());
    if (!input) return;
    // Each light flips from its own state. The two buttons are tested separately, so both act when
    // pressed in the same frame.
    if (input->button_down("Fire1"))
        for (auto& light : placed_lights_)
            if (light) light->set_enabled(!light->enabled());
    if (input->button_down("Fire2"))
        for (auto& light : placed_lights_)
            if (light) light->color = random_light_color();
}

}  // namespace dojo
