#pragma once
// An item catalogue (assets/heads.json, assets/weapons.json): the items of one kind in order.
// Entry 0 stands for nothing worn; it is owned from the start.

#include <vector>

#include "inventory/inventory_enums.h"
#include "inventory/inventory_items.h"

namespace dojo {

struct Inventory_Item {
    std::vector<InventoryItems> itemList;
    inventory_enums::InventoryItemType ItemType = inventory_enums::HEAD;
};

}  // namespace dojo
