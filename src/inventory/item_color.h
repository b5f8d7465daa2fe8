#pragma once
// The colour of an item, one and the same on its picture in the inventory and on its model on
// the hero: its tier, read from the number at the end of its sprite's name ("weapon_3" is tier
// 3), from plain to precious.

#include <string_view>

#include "platform/math/vec.h"

namespace dojo {

/// The colour of the item whose picture is the sprite `sprite` (tier 0, plain, without a
/// number; the tiers past the last take its colour).
platform::Color item_color(std::string_view item_sprite);

}  // namespace dojo
