/*
 * Renames and re-anchors the children of its object after each update, so names and cells follow
 * the current child order.
 */
#include "scene/slot_grid.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace dojo::scene {

void SlotGrid::on_after_update() {
    int index = 0;
    for (platform::GameObject* slot : game_object().children()) {
        // A slot about to be destroyed takes no index, so the remaining ones close the gap.
        if (slot->destroy_pending()) continue;
        const std::string name = name_prefix + std::to_string(index);
        if (slot->name() != name) slot->set_name(name);
        if (auto* rect = slot->get_component<platform::RectTransform>()) {
            const float col = static_cast<float>(index % columns);
            const float row = static_cast<float>(index / columns);
            const float width = 1.0f / static_cast<float>(columns);
            // Rows run downwards: with 3 columns and height 0.3, index 4 spans 0.41 to 0.69
            // vertically.
            const float top = 1.0f - row * row_height;
            rect->set_anchors({col * width + 0.01f, top - row_height + 0.01f},
                              {(col + 1.0f) * width - 0.01f, top - 0.01f});
            rect->set_size_delta({0.0f, 0.0f});
            rect->set_anchored_position({0.0f, 0.0f});
        }
        ++index;
    }
}

}  // namespace dojo::scene
