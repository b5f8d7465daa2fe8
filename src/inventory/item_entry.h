#pragma once
// One entry of an item catalogue. The model and the picture are named: the scene owns the model
// templates (found by name when an item is attached) and the sprites.

#include <string>

#include "inventory/inventory_enums.h"

namespace dojo {

struct ItemEntry {
    std::string name = "New Item";  // display name
    int id = 0;                     // equals the entry's position in its catalogue
    inventory_enums::PriceKind price_kind = inventory_enums::Available;  // how it is obtained
    std::string model_template;  // name of the model template attached to the hero
    std::string sprite;          // the item's picture in the inventory screen
    int coin_price = 0;          // price in coins of a COIN item
    int weapon_number = 0;       // weapon number for the character animation; not read by the game
};

}  // namespace dojo
