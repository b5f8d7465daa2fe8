#include "scene/lanterns.h"

#include <string>

#include "platform/input/input.h"
#include "platform/input/key.h"
#include "platform/log/log.h"
#include "scene/shapes.h"

namespace dojo::scene {

namespace {

using platform::MeshShape;
using platform::Vec3;

// Height of the light (the middle of the fire box) above the lantern's foot, in metres.
constexpr float kFireHeight = 1.05f;
// How strongly a flame glows in its light's colour.
constexpr float kFlameGlow = 0.9f;
const platform::Color kUnlitFlame{0.32f, 0.28f, 0.24f, 1.0f};

// A stone lantern standing at `foot`: plinth, post, shelf, an open fire box of four corner posts
// with the flame inside, and a stepped roof.
platform::MeshRenderer& build_lantern(platform::Scene& scene, platform::GameObject& arena,
                                      const std::string& name, Vec3 foot,
                                      const platform::MaterialRef& stone) {
    platform::GameObject& lantern = scene.create(name, &arena);
    lantern.transform().set_local_position(foot);
    add_part(scene, lantern, "Plinth", MeshShape::Box, {0.55f, 0.15f, 0.55f}, {0, 0.075f, 0},
             stone);
    add_part(scene, lantern, "Post", MeshShape::Cylinder, {0.2f, 0.6f, 0.2f}, {0, 0.45f, 0}, stone);
    add_part(scene, lantern, "Shelf", MeshShape::Box, {0.5f, 0.08f, 0.5f}, {0, 0.79f, 0}, stone);
    for (float x : {-0.18f, 0.18f})
        for (float z : {-0.18f, 0.18f})
            add_part(scene, lantern, "Corner", MeshShape::Box, {0.06f, 0.44f, 0.06f},
                     {x, kFireHeight, z}, stone);
    add_part(scene, lantern, "Roof", MeshShape::Box, {0.72f, 0.1f, 0.72f}, {0, 1.32f, 0}, stone);
    add_part(scene, lantern, "RoofTop", MeshShape::Box, {0.4f, 0.1f, 0.4f}, {0, 1.42f, 0}, stone);
    add_part(scene, lantern, "Knob", MeshShape::Sphere, {0.14f, 0.14f, 0.14f}, {0, 1.53f, 0},
             stone);
    platform::GameObject& flame =
        add_part(scene, lantern, "Flame", MeshShape::Sphere, {0.16f, 0.2f, 0.16f},
                 {0, kFireHeight, 0}, platform::make_material("flame", kUnlitFlame));
    auto* renderer = flame.get_component<platform::MeshRenderer>();
    renderer->casts_shadows = false;
    return *renderer;
}

}  // namespace

void LanternFlames::on_after_update() {
    for (std::size_t i = 0; i < flames.size(); ++i) {
        if (!flames[i]) continue;
        const platform::PointLight* light = nullptr;
        if (light_placer && i < light_placer->lights().size() && light_placer->lights()[i])
            light = light_placer->lights()[i].get();
        const bool lit = light && light->enabled();
        const platform::Color glow =
            lit ? platform::Color(platform::Vec3(light->color) * kFlameGlow, 1.0f)
                : platform::Color(0.0f, 0.0f, 0.0f, 1.0f);
        platform::Material& material = flames[i]->material();
        if (material.emission != glow) material.emission = glow;
    }
}

void add_lanterns(platform::Scene& scene, platform::GameObject& arena,
                  std::shared_ptr<const LightAsset> asset) {
    if (!asset) {
        platform::Log::error("the lanterns of \"" + arena.name() + "\" have no data asset");
        return;
    }
    auto stone = platform::make_material("lantern stone", {0.6f, 0.6f, 0.57f, 1.0f});
    auto& flames = arena.add_component<LanternFlames>();
    for (std::size_t i = 0; i < asset->spawn_points.size(); ++i) {
        // The lantern stands under its light, which burns in the middle of its fire box; the
        // arena stands at the world origin, so the asset's world points are its own places.
        const Vec3 foot = asset->spawn_points[i] - Vec3(0.0f, kFireHeight, 0.0f);
        flames.flames.emplace_back(build_lantern(
            scene, arena, asset->object_name + " " + std::to_string(i + 1), foot, stone));
    }
    auto& user = arena.add_component<LightAssetPlacer>();
    user.asset = std::move(asset);
    flames.light_placer = &user;
    // Keys for the lantern buttons, in a window and in a script alike.
    if (platform::Input* input = platform::Input::of(scene)) {
        (void)input->bind_button("Fire1", platform::Key::L);
        (void)input->bind_button("Fire2", platform::Key::K);
    }
}

}  // namespace dojo::scene
