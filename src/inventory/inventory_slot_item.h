#pragma once
// One slot of the inventory grid: the frame shows whether its item is owned, equipped or
// neither; a tap previews the item and equips it when owned.

#include <string>

#include "inventory/inventory_enums.h"
#include "inventory/inventory_items.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"

namespace dojo {

class InventorySlotItem : public platform::Cloneable<InventorySlotItem, platform::Behaviour> {
  public:
    InventoryItems itemInfo;  // the slot's catalogue entry
    inventory_enums::InventoryItemType ItemType = inventory_enums::HEAD;
    platform::Ref<platform::Image> bg;                                // the slot frame
    platform::Ref<platform::Image> ItemImage;                         // the item picture
    inventory_enums::SlotType slotType = inventory_enums::AVAILABLE;  // fixed when made
    std::string passiveSlotSprite;                                    // frame of an item not owned
    std::string activeSlotSprite;                                     // frame of an owned item
    std::string selectedSlotSprite;  // frame of the equipped or tapped item

    /// Stores the entry, its kind and slot type, binds the slot's button to OnClick and draws
    /// the slot.
    void Init(const InventoryItems& item, inventory_enums::InventoryItemType itemType,
              inventory_enums::SlotType type);
    /// Draws the frame for the stored state: selected when equipped, else owned or not.
    void CreateSlot();
    /// Draws the frame after a tap on item `selectedId`.
    void UpdateSlot(int selectedId);
    /// The slot was tapped.
    void OnClick();

  private:
    void ShowFrame(const std::string& sprite);
};

}  // namespace dojo
