#include "inventory/inventory_slot_item.h"

#include "game/gamemanager.h"
#include "inventory/inventory_controller.h"
#include "platform/ui/button.h"

namespace dojo {

void InventorySlotItem::Init(const InventoryItems& item,
                             inventory_enums::InventoryItemType itemType,
                             inventory_enums::SlotType type) {
    itemInfo = item;
    ItemType = itemType;
    slotType = type;
    // The slot is a copy of the template, whose button would still call the template: point it
    // at this slot.
    if (auto* button = game_object().get_component<platform::Button>()) {
        button->remove_all_listeners();
        platform::Ref<InventorySlotItem> self = this;
        button->add_listener([self] {
            if (self) self->OnClick();
        });
    }
    CreateSlot();
}

void InventorySlotItem::ShowFrame(const std::string& sprite) {
    bg->sprite = sprite;
    bg->set_enabled(true);
    ItemImage->sprite = itemInfo.itemSprite;
}

void InventorySlotItem::CreateSlot() {
    InventoryController& inventory = *Gamemanager::instance->inventoryController;
    if (itemInfo.id == inventory.GetItemIdByType(ItemType))
        ShowFrame(selectedSlotSprite);
    else if (slotType != inventory_enums::AVAILABLE)
        ShowFrame(passiveSlotSprite);
    else
        ShowFrame(activeSlotSprite);
}

void InventorySlotItem::UpdateSlot(int selectedId) {
    InventoryController& inventory = *Gamemanager::instance->inventoryController;
    if (itemInfo.id == selectedId)
        ShowFrame(selectedSlotSprite);
    else if (inventory.Owns(ItemType, itemInfo.id))
        ShowFrame(activeSlotSprite);
    else
        ShowFrame(passiveSlotSprite);
}

void InventorySlotItem::OnClick() {
    InventoryController& inventory = *Gamemanager::instance->inventoryController;
    InventoryPanel& panel = *inventory.inventoryPanel;
    // 1. An owned item becomes equipped; one not owned is only previewed.
    if (inventory.Owns(ItemType, itemInfo.id)) panel.SetItem(itemInfo.id, ItemType);
    // 2. Redraw every slot of the page around the tapped one.
    for (platform::GameObject* child : panel.scrollContent->children())
        if (!child->destroy_pending())
            if (auto* slot = child->get_component<InventorySlotItem>())
                slot->UpdateSlot(itemInfo.id);
    // 3. Preview on the hero, owned or not.
    inventory.characterItemController->Attach(itemInfo.id, ItemType);
    // 4. The bottom bar for this item.
    panel.ChangeBottomMenu(slotType, itemInfo.id, ItemType);
}

}  // namespace dojo
