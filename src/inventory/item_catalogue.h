#pragma once
// An item catalogue (assets/heads.json, assets/weapons.json): the items of one kind in order.
// Entry 0 stands for nothing worn; it is owned from the start.

#include <vector>

#include "inventory/inventory_enums.h"
#include "inventory/item_entry.h"

namespace dojo {

struct ItemCatalogue {
    std::vector<ItemEntry> items;
    inventory_enums::ItemKind kind = inventory_enums::Head;
};

}  // namespace dojo
