#include "platform/ui/sprite_colors.h"

#include <atomic>

namespace platform {

namespace {

// Set while a scene is built, read by the renderer, which may draw on a thread of its own.
std::atomic<SpriteColorHook> sprite_color_hook{nullptr};

}  // namespace

void set_sprite_color_hook(SpriteColorHook hook) {
    sprite_color_hook.store(hook);
}

std::optional<Color> sprite_color(std::string_view sprite) {
    const SpriteColorHook hook = sprite_color_hook.load();
    if (!hook) return std::nullopt;
    return hook(sprite);
}

}  // namespace platform
