#include "inventory/inventory_slot.h"

#include "game/game_manager.h"
#include "inventory/inventory_controller.h"
#include "platform/ui/button.h"

namespace dojo {

void InventorySlot::init(const ItemEntry& item, inventory_enums::ItemKind item_type,
                         inventory_enums::PriceKind type) {
    entry = item;
    kind = item_type;
    price_kind = type;
    // The slot is a copy of the template, whose button would still call the template: point it
    // at this slot.
    if (auto* button = game_object().get_component<platform::Button>()) {
        button->remove_all_listeners();
        platform::Ref<InventorySlot> self = this;
        button->add_listener([self] {
            if (self) self->tap();
        });
    }
    draw();
}

void InventorySlot::show_frame(const std::string& sprite) {
    frame->sprite = sprite;
    frame->set_enabled(true);
    picture->sprite = entry.sprite;
}

void InventorySlot::draw() {
    InventoryController& inventory = *GameManager::instance->inventory;
    if (entry.id == inventory.equipped_item_id(kind))
        show_frame(selected_sprite);
    else if (price_kind != inventory_enums::Available)
        show_frame(not_owned_sprite);
    else
        show_frame(owned_sprite);
}

void InventorySlot::draw_after_tap(int selected_id) {
    InventoryController& inventory = *GameManager::instance->inventory;
    if (entry.id == selected_id)
        show_frame(selected_sprite);
    else if (inventory.owns(kind, entry.id))
        show_frame(owned_sprite);
    else
        show_frame(not_owned_sprite);
}

void InventorySlot::tap() {
    InventoryController& inventory = *GameManager::instance->inventory;
    InventoryScreen& panel = *inventory.inventory_screen;
    // An owned item becomes equipped; one not owned is only previewed.
    if (inventory.owns(kind, entry.id)) panel.acquire_and_equip(entry.id, kind);
    // Redraw every slot of the page around the tapped one.
    for (platform::GameObject* child : panel.slot_parent->children())
        if (!child->destroy_pending())
            if (auto* slot = child->get_component<InventorySlot>()) slot->draw_after_tap(entry.id);
    // Preview on the hero, owned or not.
    inventory.item_attacher->attach(entry.id, kind);
    // The bottom bar for this item.
    panel.show_bottom_bar(price_kind, entry.id, kind);
}

}  // namespace dojo
