#pragma once
// Pictures for the interface's named sprites, drawn from shapes instead of image files: slot
// frames, tabs (their picture at the left end, where the tab's name leaves room), weapons,
// helmets, coins and the mission kinds. Each sits in the image's rectangle, tinted by its colour.

#include <string_view>

#include "platform/math/vec.h"
#include "render/ui/ui_batch.h"

namespace render {

/// Draws the sprite named `sprite` over `frame`; `corner` is the radius of a panel's corners
/// in pixels. A name with no picture of its own gets a panel of a colour of its own.
void draw_icon(UiBatch& batch, std::string_view sprite, const OrientedRect& frame,
               platform::Color tint, float corner);

/// The colour a sprite with no picture of its own is drawn in (the same for the same name).
platform::Color icon_color(std::string_view sprite);

}  // namespace render
