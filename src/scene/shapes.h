#pragma once
// Primitive-shape parts of the scene's models.

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace dojo::scene {

/// A child part drawn as `shape` of `size` at a local position.
platform::GameObject& add_part(platform::Scene& scene, platform::GameObject& parent,
                               std::string name, platform::MeshShape shape, platform::Vec3 size,
                               platform::Vec3 local_position, platform::MaterialRef material);

/// Draws `object` itself as a shape.
platform::MeshRenderer& draw_as(platform::GameObject& object, platform::MeshShape shape,
                                platform::Vec3 size, platform::MaterialRef material,
                                platform::Vec3 center = platform::Vec3(0.0f));

}  // namespace dojo::scene
