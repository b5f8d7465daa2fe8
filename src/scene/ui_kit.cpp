#include "scene/ui_kit.h"

#include <utility>

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace dojo::scene {

platform::GameObject& make_canvas(platform::Scene& scene, std::string name, int sort_order,
                                  platform::GameObject* parent) {
    platform::GameObject& object = scene.create(std::move(name), parent);
    auto& canvas = object.add_component<platform::Canvas>();
    canvas.sort_order = sort_order;
    canvas.reference_resolution = {1080.0f, 1920.0f};
    // Portrait phones differ mostly in height: keep the width, let the height stretch.
    canvas.set_match_width_or_height(0.0f);
    return object;
}

platform::GameObject& make_rect(platform::Scene& scene, platform::GameObject& parent,
                                std::string name, Area area) {
    platform::GameObject& object = scene.create(std::move(name), &parent);
    auto& rect = object.add_component<platform::RectTransform>();
    rect.set_anchors(area.min, area.max);
    rect.set_size_delta({0.0f, 0.0f});
    rect.set_anchored_position({0.0f, 0.0f});
    return object;
}

platform::GameObject& make_panel(platform::Scene& scene, platform::GameObject& parent,
                                 std::string name, Area area, platform::Color color,
                                 bool blocks_presses) {
    platform::GameObject& object = make_rect(scene, parent, std::move(name), area);
    auto& image = object.add_component<platform::Image>();
    image.color = color;
    image.raycast_target = blocks_presses;
    return object;
}

platform::Text& make_label(platform::Scene& scene, platform::GameObject& parent, std::string name,
                           std::string text, Area area, float font_size,
                           platform::TextAlignment alignment, platform::Color color) {
    platform::GameObject& object = make_rect(scene, parent, std::move(name), area);
    auto& label = object.add_component<platform::Text>(std::move(text));
    label.font_size = font_size;
    label.alignment = alignment;
    label.color = color;
    label.raycast_target = false;
    return label;
}

platform::Button& make_button(platform::Scene& scene, platform::GameObject& parent,
                              std::string name, std::string caption, Area area,
                              platform::Color color) {
    platform::GameObject& object = make_panel(scene, parent, name, area, color, true);
    make_label(scene, object, name + "Label", std::move(caption), kFull, 54.0f);
    return object.add_component<platform::Button>();
}

}  // namespace dojo::scene
