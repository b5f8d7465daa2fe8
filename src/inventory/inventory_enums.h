#pragma once
// The two item enumerations, stored as 32-bit integers. They belong to InventoryController
// (InventoryItemType) and InventoryPanel (SlotType), which bring them in with `using enum`; they
// live here so that the catalogue records can use them without including those behaviours.

#include <cstdint>
#include <string_view>

namespace dojo::inventory_enums {

// The kind of an item. The member names are part of the stored keys ("CURRENT_HEAD", "HEADList").
enum InventoryItemType : std::int32_t {
    HEAD = 0,
    WEAPON = 1,
};

// How an item not yet owned is obtained.
enum SlotType : std::int32_t {
    AVAILABLE = 0,  // nothing to pay
    COIN = 1,       // bought with coins
    REWARDED = 2,   // shows an advert button with no action behind it
};

/// "HEAD" or "WEAPON"; empty for any other value.
constexpr std::string_view InventoryItemTypeName(InventoryItemType type) {
    switch (type) {
        case HEAD:
            return "HEAD";
        case WEAPON:
            return "WEAPON";
    }
    return {};
}

}  // namespace dojo::inventory_enums
