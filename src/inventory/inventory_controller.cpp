#include "inventory/inventory_controller.h"

#include <algorithm>
#include <string>

#include "ads/analytics_events.h"
#include "game/game_manager.h"
#include "game/screen_states.h"
#include "platform/core/scene.h"
#include "platform/json/json_record.h"
#include "platform/log/log.h"
#include "platform/store/store_module.h"
#include "progress/progress_store.h"

namespace dojo {

namespace {

constexpr std::string_view kIdsField = "myItemIds";

std::string equipped_key(InventoryController::ItemKind type) {
    return "CURRENT_" + std::string(inventory_enums::item_kind_name(type));
}
std::string owned_key(InventoryController::ItemKind type) {
    return std::string(inventory_enums::item_kind_name(type)) + "List";
}

}  // namespace

platform::KeyValueStore* InventoryController::store() {
    if (auto* module = scene().module<platform::StoreModule>()) return &module->store();
    if (!missing_store_reported_) {
        platform::Log::error(
            "InventoryController: the scene has no save store; items are not kept");
        missing_store_reported_ = true;
    }
    return nullptr;
}

void InventoryController::on_first_frame() {
    // The hero wears what was equipped from the start, not only once the inventory has been
    // opened. An inventory with no hero to dress keeps its records alone.
    if (item_attacher) attach_equipped_items();
}

int InventoryController::equipped_item_id(ItemKind item_type) {
    platform::KeyValueStore* kv = store();
    return kv ? kv->get_int(equipped_key(item_type), 0) : 0;
}

void InventoryController::equip(ItemKind item_type, int id) {
    if (platform::KeyValueStore* kv = store()) kv->set_int(equipped_key(item_type), id);
}

InventoryController::OwnedItems InventoryController::owned_items(ItemKind item_type) {
    OwnedItems fresh;
    fresh.ids.push_back(0);
    platform::KeyValueStore* kv = store();
    const std::string key = owned_key(item_type);
    if (kv == nullptr || !kv->has_key(key)) return fresh;

    auto ids = platform::read_int_list_record(kv->get_string(key), kIdsField);
    if (!ids) {
        // A damaged list must not lock the player out of the inventory: read it as the default,
        // and let the next acquisition write a sound one over it.
        platform::Log::warning("InventoryController: the stored \"" + key +
                               "\" is unreadable, read as the list holding 0: " + ids.error());
        return fresh;
    }
    OwnedItems items;
    items.ids = std::move(*ids);
    return items;
}

void InventoryController::acquire(ItemKind item_type, int id) {
    // The owned list of that kind.
    OwnedItems items = owned_items(item_type);
    // Owned already: nothing to record or report.
    if (std::find(items.ids.begin(), items.ids.end(), id) != items.ids.end()) return;
    // Report the acquisition.
    send_event(scene(), item_type == Head ? kSetHeadItem : kSetWeaponItem, id);
    // Record it and save at once: a bought item must survive a crash.
    items.ids.push_back(id);
    platform::KeyValueStore* kv = store();
    if (kv == nullptr) return;
    kv->set_string(owned_key(item_type), platform::write_int_list_record(kIdsField, items.ids));
    if (platform::Status saved = kv->flush(); !saved)
        platform::Log::error("InventoryController: the owned items were not saved: " +
                             saved.error());
}

void InventoryController::attach_equipped_items() {
    item_attacher->attach(equipped_item_id(Head), Head);
    item_attacher->attach(equipped_item_id(Weapon), Weapon);
}

void InventoryController::equip_and_attach(int id, ItemKind item_type) {
    inventory_screen->acquire_and_equip(id, item_type);
    item_attacher->attach(id, item_type);
}

void InventoryController::open_inventory_screen() {
    send_event(scene(), kOpenInventory, ProgressStore::instance->get_stage());
    GameManager::instance->screens->change_state(kInventoryScreen);
}

void InventoryController::back_to_menu() {
    GameManager::instance->screens->change_state(kMainMenu);
}

const ItemCatalogue& InventoryController::catalogue(ItemKind item_type) const {
    return catalogues.at(static_cast<std::size_t>(item_type));
}

bool InventoryController::owns(ItemKind item_type, int id) {
    const OwnedItems items = owned_items(item_type);
    return std::find(items.ids.begin(), items.ids.end(), id) != items.ids.end();
}

}  // namespace dojo
