#pragma once
// The two item enumerations, stored as 32-bit integers. They belong to InventoryController
// (ItemKind) and InventoryScreen (PriceKind), which bring them in with `using enum`; they
// live here so that the catalogue records can use them without including those behaviours.

#include <cstdint>
#include <string_view>

namespace dojo::inventory_enums {

// The kind of an item. The member names are part of the stored keys ("CURRENT_HEAD", "HEADList").
enum ItemKind : std::int32_t {
    Head = 0,
    Weapon = 1,
};

// How an item not yet owned is obtained.
enum PriceKind : std::int32_t {
    Available = 0,  // nothing to pay
    Coin = 1,       // bought with coins
    Rewarded = 2,   // shows an advert button with no action behind it
};

/// "HEAD" or "WEAPON"; empty for any other value.
constexpr std::string_view item_kind_name(ItemKind type) {
    switch (type) {
        case Head:
            return "HEAD";
        case Weapon:
            return "WEAPON";
    }
    return {};
}

}  // namespace dojo::inventory_enums
