/*
 * Turns a sprite name into a colour by parsing the digits after its last underscore and using
 * them, clamped, as an index into a fixed table.
 */
#include "inventory/item_color.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace dojo {

namespace {

// The number at the end of a name like "weapon_3" (0 when there is none).
int trailing_number(std::string_view name) {
    const std::size_t at = name.find_last_of('_');
    int n = 0;
    // from_chars leaves n at 0 when no digits follow or the number overflows an int.
    if (at != std::string_view::npos)
        std::from_chars(name.data() + at + 1, name.data() + name.size(), n);
    return n;
}

}  // namespace

platform::Color item_color(std::string_view item_sprite) {
    static constexpr std::array<platform::Color, 7> k_tiers = {{
        {0.75f, 0.75f, 0.78f, 1.0f},
        {0.55f, 0.8f, 0.35f, 1.0f},
        {0.3f, 0.65f, 0.95f, 1.0f},
        {0.7f, 0.4f, 0.95f, 1.0f},
        {0.95f, 0.45f, 0.25f, 1.0f},
        {0.95f, 0.25f, 0.35f, 1.0f},
        {1.0f, 0.84f, 0.2f, 1.0f},
    }};
    // "weapon_9" is held at index 6, and "weapon_-2" at 0.
    const int tier =
        std::clamp(trailing_number(item_sprite), 0, static_cast<int>(k_tiers.size()) - 1);
    return k_tiers[static_cast<std::size_t>(tier)];
}

}  // namespace dojo
