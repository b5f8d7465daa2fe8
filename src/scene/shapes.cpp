/*
 * Gives game objects a primitive shape to show: add_part creates a child, places it and passes it
 * to draw_as, which attaches the mesh renderer.
 */
#include "scene/shapes.h"

#include <utility>

namespace dojo::scene {

platform::GameObject& add_part(platform::Scene& scene, platform::GameObject& parent,
                               std::string name, platform::MeshShape shape, platform::Vec3 size,
                               platform::Vec3 local_position, platform::MaterialRef material) {
    platform::GameObject& part = scene.create(std::move(name), &parent);
    part.transform().set_local_position(local_position);
    // The size goes to the renderer and the transform's scale stays untouched; with no center
    // given, the offset is zero.
    draw_as(part, shape, size, std::move(material));
    return part;
}

platform::MeshRenderer& draw_as(platform::GameObject& object, platform::MeshShape shape,
                                platform::Vec3 size, platform::MaterialRef material,
                                platform::Vec3 center) {
    auto& renderer = object.add_component<platform::MeshRenderer>(shape, std::move(material));
    renderer.size = size;
    renderer.center = center;
    return renderer;
}

}  // namespace dojo::scene
