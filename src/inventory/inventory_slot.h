#pragma once
// One slot of the inventory grid: the frame shows whether its item is owned, equipped or
// neither; a tap previews the item and equips it when owned.

#include <string>

#include "inventory/inventory_enums.h"
#include "inventory/item_entry.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"

namespace dojo {

class InventorySlot : public platform::Cloneable<InventorySlot, platform::Behaviour> {
  public:
    ItemEntry entry;  // the slot's catalogue entry
    inventory_enums::ItemKind kind = inventory_enums::Head;
    platform::Ref<platform::Image> frame;                                // the slot frame
    platform::Ref<platform::Image> picture;                              // the item picture
    inventory_enums::PriceKind price_kind = inventory_enums::Available;  // fixed when made
    std::string not_owned_sprite;  // frame of an item not owned
    std::string owned_sprite;      // frame of an owned item
    std::string selected_sprite;   // frame of the equipped or tapped item

    /// Stores the entry, its kind and slot type, binds the slot's button to tap and draws
    /// the slot.
    void init(const ItemEntry& item, inventory_enums::ItemKind item_type,
              inventory_enums::PriceKind type);
    /// Draws the frame for the stored state: selected when equipped, else owned or not.
    void draw();
    /// Draws the frame after a tap on item `selectedId`.
    void draw_after_tap(int selected_id);
    /// The slot was tapped.
    void tap();

  private:
    void show_frame(const std::string& sprite);
};

}  // namespace dojo
