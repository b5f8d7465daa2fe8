#pragma once
// The colours a game gives the pictures of some of its sprites. The game sets the hook while it
// builds its scene; renderers that draw sprites from shapes ask it before falling back on a
// colour of their own.

#include <optional>
#include <string_view>

#include "platform/math/vec.h"

namespace platform {

/// The colour of the picture of the sprite named `sprite`, or nullopt for one of no set colour.
using SpriteColorHook = std::optional<Color> (*)(std::string_view sprite);

/// Sets the hook `sprite_color` asks (nullptr for none); it stays for the process.
void set_sprite_color_hook(SpriteColorHook hook);

/// The hook's colour for the picture of `sprite`, or nullopt when no hook is set or it gives none.
std::optional<Color> sprite_color(std::string_view sprite);

}  // namespace platform
