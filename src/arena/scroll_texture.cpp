#include "arena/scroll_texture.h"

#include "platform/core/game_object.h"

namespace dojo {

void ScrollTexture::on_first_frame() {
    renderer = game_object().get_component<platform::MeshRenderer>();
}

void ScrollTexture::on_update() {
    // The renderer's own material, so other objects sharing the authored one stay still.
    renderer->material().texture_offset = {0.0f, static_cast<float>(time().time()) * speed};
}

}  // namespace dojo
