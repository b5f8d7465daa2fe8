/*
 * Drives the inventory page and the purchase of items. Enabling borrows the hero from the arena
 * and disabling returns him, with heroScale_ carrying his size between the two. CreateItems builds
 * the slots of one kind, ChangeBottomMenu sets up the button for a chosen item, and a click on the
 * coin button goes through OnClickCoinButton, which pays, records, equips and refreshes the slots.
 * Ownership and equipped ids are asked of InventoryController, coins of PlayerPreferences, so the
 * panel keeps no copy of either.
 */
#include "inventory/inventory_panel.h"

#include <algorithm>
#include <string>

#include "camera/kamera_script.h"
#include "game/gamemanager.h"
#include "inventory/inventory_controller.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/vec.h"
#include "progress/player_preferences.h"

namespace dojo {

namespace {

// Needs both the manager instance and its controller to be set before the panel is enabled.
InventoryController& Inventory() {
    return *Gamemanager::instance->inventoryController;
}

// Hides or shows a control of the bottom bar.
void Show(const platform::Ref<platform::Button>& button, bool shown) {
    button->game_object().set_active(shown);
}

}  // namespace

// A missing camera or director only gives a warning, so opening and closing the panel carry on
// without it.
void InventoryPanel::SetCameraDirectorEnabled(bool enabled) {
    platform::GameObject* camera = scene().find_with_tag("MainCamera");
    KameraScript* director = camera ? camera->get_component<KameraScript>() : nullptr;
    if (director == nullptr) {
        platform::Log::warning("InventoryPanel: no camera director on the \"MainCamera\" object");
        return;
    }
    director->set_enabled(enabled);
}

void InventoryPanel::on_enabled() {
    // 1. The camera stays still while the hero is on show.
    SetCameraDirectorEnabled(false);
    // 2. The hero onto the display stand.
    platform::GameObject& hero = *Gamemanager::instance->myCharacter;
    // Must be read before the reparenting below, while it still is his world scale in the arena;
    // afterwards it would include the stand's scale.
    heroScale_ = hero.transform().lossy_scale();
    hero.set_parent(myCharacterTarget.get(), false);
    hero.transform().set_local_scale(platform::Vec3(1.0f));
    hero.transform().set_local_position(platform::Vec3(0.0f));
    // 3. The weapon page opens first.
    CreateItems(InventoryItemType::WEAPON);
    // 4. The hero wears the equipped items.
    Inventory().AttachAllCurrentItems();
    // 5.-6.
    Show(coinButton, false);
    UpdateMyItemUI();
    ShowBalance();
}

void InventoryPanel::ShowBalance() {
    if (balanceText)
        balanceText->text = std::to_string(PlayerPreferences::instance->GetTotalCoin());
}

void InventoryPanel::on_disabled() {
    // While the scene is being torn down there is no arena to return to, so the hero and camera
    // are left alone.
    if (scene().tearing_down()) return;
    // Back into the arena at the size he had there: his sword's reach and his colliders are
    // authored for it.
    platform::GameObject& hero = *Gamemanager::instance->myCharacter;
    // Detach before scaling: without a parent, local scale equals world scale, so a hero saved at
    // 2 is 2 again whatever the stand's scale was.
    hero.set_parent(nullptr);
    hero.transform().set_local_scale(heroScale_);
    hero.transform().set_position(platform::Vec3(0.0f));
    hero.transform().set_euler_angles(platform::Vec3(0.0f));
    SetCameraDirectorEnabled(true);
    // Also takes off any previewed item that was not equipped.
    Inventory().AttachAllCurrentItems();
}

// pageId is cast directly to the item kind, so callers must pass one of its values. Attaching the
// equipped items again replaces a model previewed on the page being left. The coin button is
// hidden because it still belongs to the item chosen there.
void InventoryPanel::SwitchItemPanel(int pageId) {
    CreateItems(static_cast<InventoryItemType>(pageId));
    Inventory().AttachAllCurrentItems();
    Show(coinButton, false);
    UpdateMyItemUI();
}

void InventoryPanel::CreateItems(InventoryItemType itemType) {
    InventoryController& inventory = Inventory();
    const bool weapons = itemType == InventoryItemType::WEAPON;
    // 1. Tab looks.
    weaponTapImage->sprite = weaponTapSprites[weapons ? 1 : 0];
    // In both sprite pairs index 1 is the look of the open page and 0 that of the other, so the
    // weapon page uses weapon sprite 1 and head sprite 0.
    headTapImage->sprite = headTapSprites[weapons ? 0 : 1];
    // 2. Turn the hero so the chosen kind shows best.
    Gamemanager::instance->myCharacter->transform().set_local_euler_angles(
        platform::Vec3(0.0f, weapons ? 160.0f : 140.0f, 0.0f));
    // 3. Empty the page.
    for (platform::GameObject* child : scrollContent->children()) scene().destroy(*child);
    // 4. One slot per catalogue entry.
    const InventoryController::MyItems owned = inventory.GetMyItemsByType(itemType);
    for (const InventoryItems& item : inventory.Catalogue(itemType).itemList) {
        platform::GameObject& copy = scene().spawn(emptySlot->game_object(), platform::Vec3(0.0f),
                                                   platform::identity_rotation());
        copy.set_parent(scrollContent.get());
        copy.transform().set_local_scale(platform::Vec3(1.0f));
        copy.transform().set_local_position(platform::Vec3(0.0f));
        copy.transform().set_local_euler_angles(platform::Vec3(0.0f));
        bool is_owned = false;
        for (int id : owned.myItemIds) is_owned = is_owned || id == item.id;
        // Ownership overrides the catalogue's type: with owned ids 0 and 3, a COIN entry with id 3
        // gets an AVAILABLE slot, while one with id 4 stays COIN.
        const SlotType type = is_owned ? AVAILABLE : item.slotType;
        copy.get_component<InventorySlotItem>()->Init(item, itemType, type);
    }
}

void InventoryPanel::UpdateMyItemUI() {
    InventoryController& inventory = Inventory();
    // The equipped id serves as the list position, so a stored 2 shows the third entry's sprite,
    // and an id beyond the list makes at() throw.
    const auto picture = [&](InventoryItemType type) {
        return inventory.Catalogue(type)
            .itemList.at(static_cast<std::size_t>(inventory.GetItemIdByType(type)))
            .itemSprite;
    };
    currentHeadSlot->sprite = picture(InventoryItemType::HEAD);
    currentWeaponSlot->sprite = picture(InventoryItemType::WEAPON);
}

// Records ownership and equips, but takes no coins; payment has to be settled by the caller
// beforehand.
void InventoryPanel::SetItem(int ItemID, InventoryItemType itemType) {
    InventoryController& inventory = Inventory();
    inventory.SetMyItemsByType(itemType, ItemID);
    inventory.SetCurrentItemByType(itemType, ItemID);
    UpdateMyItemUI();
}

// Both buttons start hidden, and a type other than REWARDED or COIN leaves them so, which is how
// an owned item shows no offer.
void InventoryPanel::ChangeBottomMenu(SlotType buttonType, int ItemID, InventoryItemType itemType) {
    Show(coinButton, false);
    Show(rewardedButton, false);
    if (buttonType == REWARDED) {
        Show(rewardedButton, true);
        rewardedButton->remove_all_listeners();
        rewardedButton->add_listener([] {});
    } else if (buttonType == COIN) {
        // Earlier listeners must go first, or one click would also buy the items chosen before.
        // This happens even when the price is out of reach, so no old offer survives on the
        // disabled button.
        coinButton->remove_all_listeners();
        const int price =
            Inventory().Catalogue(itemType).itemList.at(static_cast<std::size_t>(ItemID)).coinVal;
        coinText->text = std::to_string(price);
        if (CheckCoinButton(price)) {
            coinButton->set_interactable(true);
            // The listener holds a Ref and tests it, so a click arriving after the panel is gone
            // does nothing.
            platform::Ref<InventoryPanel> self = this;
            coinButton->add_listener([self, ItemID, itemType] {
                if (self) self->OnClickCoinButton(ItemID, itemType);
            });
        } else {
            coinButton->set_interactable(false);
        }
        Show(coinButton, true);
    }
}

// With a balance of -5 the amount compared is 0: an item costing 0 can be had, one costing 10
// cannot.
bool InventoryPanel::CheckCoinButton(int coin) {
    // A negative balance (from an imported save) buys as nothing.
    return std::max(0, PlayerPreferences::instance->GetTotalCoin()) >= coin;
}

void InventoryPanel::OnClickCoinButton(int ItemID, InventoryItemType itemType) {
    InventoryController& inventory = Inventory();
    const int price =
        inventory.Catalogue(itemType).itemList.at(static_cast<std::size_t>(ItemID)).coinVal;
    // Checked again: the balance may have changed since the button was offered.
    if (inventory.Owns(itemType, ItemID) || !CheckCoinButton(price)) return;

    PlayerPreferences& prefs = *PlayerPreferences::instance;
    // Uses the same floor at zero as the check above, so the result cannot be negative: 50 coins
    // less 30 leaves 20, and -5 with a price of 0 leaves 0.
    prefs.SetTotalCoin(std::max(0, prefs.GetTotalCoin()) - price);
    ShowBalance();
    SetItem(ItemID, itemType);

    // From now on the slot is that of an owned item, so it is never charged again.
    for (platform::GameObject* child : scrollContent->children()) {
        // Slots emptied out by CreateItems can still be listed while their destruction is pending,
        // so they are skipped.
        auto* slot = child->destroy_pending() ? nullptr : child->get_component<InventorySlotItem>();
        if (slot == nullptr) continue;
        // Both id and kind are compared, since a head and a weapon can share an id. The type
        // changes before UpdateSlot runs, so the slot refreshes as an owned one.
        if (slot->itemInfo.id == ItemID && slot->ItemType == itemType) slot->slotType = AVAILABLE;
        slot->UpdateSlot(ItemID);
    }
    // AVAILABLE hides the coin button, which withdraws the offer just used.
    ChangeBottomMenu(AVAILABLE, ItemID, itemType);
}

void InventoryPanel::OnClickRewardedButton(int, InventoryItemType) {}

}  // namespace dojo
