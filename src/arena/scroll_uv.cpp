#include "arena/scroll_uv.h"

#include "platform/core/game_object.h"

namespace dojo {

void ScrollUV::on_first_frame() {
    rend = game_object().get_component<platform::MeshRenderer>();
}

void ScrollUV::on_update() {
    // The renderer's own material, so other objects sharing the authored one stay still.
    rend->material().texture_offset = {0.0f, static_cast<float>(time().time()) * scrollSpeed};
}

}  // namespace dojo
