#include "inventory/inventory_controller.h"

#include <algorithm>
#include <string>

#include "ads/analytics_events.h"
#include "game/gamemanager.h"
#include "platform/core/scene.h"
#include "platform/json/json_record.h"
#include "platform/log/log.h"
#include "platform/store/store_module.h"
#include "progress/player_preferences.h"

namespace dojo {

namespace {

constexpr std::string_view kIdsField = "myItemIds";
constexpr int kInventoryScreen = 9;
constexpr int kMainMenu = 0;

std::string CurrentKey(InventoryController::InventoryItemType type) {
    return "CURRENT_" + std::string(inventory_enums::InventoryItemTypeName(type));
}
std::string ListKey(InventoryController::InventoryItemType type) {
    return std::string(inventory_enums::InventoryItemTypeName(type)) + "List";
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
    if (characterItemController) AttachAllCurrentItems();
}

int InventoryController::GetItemIdByType(InventoryItemType itemType) {
    platform::KeyValueStore* kv = store();
    return kv ? kv->get_int(CurrentKey(itemType), 0) : 0;
}

void InventoryController::SetCurrentItemByType(InventoryItemType itemType, int id) {
    if (platform::KeyValueStore* kv = store()) kv->set_int(CurrentKey(itemType), id);
}

InventoryController::MyItems InventoryController::GetMyItemsByType(InventoryItemType itemType) {
    MyItems fresh;
    fresh.myItemIds.push_back(0);
    platform::KeyValueStore* kv = store();
    const std::string key = ListKey(itemType);
    if (kv == nullptr || !kv->has_key(key)) return fresh;

    auto ids = platform::read_int_list_record(kv->get_string(key), kIdsField);
    if (!ids) {
        // A damaged list must not lock the player out of the inventory: read it as the default,
        // and let the next acquisition write a sound one over it.
        platform::Log::warning("InventoryController: the stored \"" + key +
                               "\" is unreadable, read as the list holding 0: " + ids.error());
        return fresh;
    }
    MyItems items;
    items.myItemIds = std::move(*ids);
    return items;
}

void InventoryController::SetMyItemsByType(InventoryItemType itemType, int id) {
    // 1. The owned list of that kind.
    MyItems items = GetMyItemsByType(itemType);
    // 2. Owned already: nothing to record or report.
    if (std::find(items.myItemIds.begin(), items.myItemIds.end(), id) != items.myItemIds.end())
        return;
    // 3. Report the acquisition.
    SendEvent(scene(), itemType == HEAD ? kSetHeadItem : kSetWeaponItem, id);
    // 4. Record it and save at once: a bought item must survive a crash.
    items.myItemIds.push_back(id);
    platform::KeyValueStore* kv = store();
    if (kv == nullptr) return;
    kv->set_string(ListKey(itemType), platform::write_int_list_record(kIdsField, items.myItemIds));
    if (platform::Status saved = kv->flush(); !saved)
        platform::Log::error("InventoryController: the owned items were not saved: " +
                             saved.error());
}

void InventoryController::AttachAllCurrentItems() {
    characterItemController->Attach(GetItemIdByType(HEAD), HEAD);
    characterItemController->Attach(GetItemIdByType(WEAPON), WEAPON);
}

void InventoryController::WeaponGiveAndAttach(int id, InventoryItemType itemType) {
    inventoryPanel->SetItem(id, itemType);
    characterItemController->Attach(id, itemType);
}

void InventoryController::OpenInventoryPanel() {
    SendEvent(scene(), kOpenInventory, PlayerPreferences::instance->GetMissionLevel());
    Gamemanager::instance->MainState->change_state(kInventoryScreen);
}

void InventoryController::BackMenu() {
    Gamemanager::instance->MainState->change_state(kMainMenu);
}

const Inventory_Item& InventoryController::Catalogue(InventoryItemType itemType) const {
    return inventoryItems.at(static_cast<std::size_t>(itemType));
}

bool InventoryController::Owns(InventoryItemType itemType, int id) {
    const MyItems items = GetMyItemsByType(itemType);
    return std::find(items.myItemIds.begin(), items.myItemIds.end(), id) != items.myItemIds.end();
}

}  // namespace dojo
