#pragma once
// The inventory model: the two item catalogues, which items the player owns and which one of
// each kind is equipped. Both live in the save store and are read again at every query.

#include <vector>

#include "inventory/character_item_controller.h"
#include "inventory/inventory_enums.h"
#include "inventory/inventory_item.h"
#include "inventory/inventory_panel.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace platform {
class KeyValueStore;
}

namespace dojo {

class InventoryController : public platform::Cloneable<InventoryController, platform::Behaviour> {
  public:
    using InventoryItemType = inventory_enums::InventoryItemType;
    using enum inventory_enums::InventoryItemType;

    // The owned items of one kind, ids in the order acquired; stored as {"myItemIds":[...]}.
    struct MyItems {
        std::vector<int> myItemIds;
    };

    platform::Ref<InventoryPanel> inventoryPanel;  // the inventory screen; authored
    // Position 0 the head catalogue, position 1 the weapon catalogue; loaded from the assets.
    std::vector<Inventory_Item> inventoryItems;
    platform::Ref<CharacterItemController> characterItemController;  // on the hero; authored

    /// Id of the equipped item of that kind ("CURRENT_" + kind name), 0 when none is stored.
    int GetItemIdByType(InventoryItemType itemType);
    /// Equips item `id` of that kind (written out with the store's next commit).
    void SetCurrentItemByType(InventoryItemType itemType, int id);
    /// The owned items of that kind (kind name + "List"); the list holding 0 when none is stored
    /// or the stored text is unreadable.
    MyItems GetMyItemsByType(InventoryItemType itemType);
    /// Acquires item `id`: records it once, reports it and saves at once.
    void SetMyItemsByType(InventoryItemType itemType, int id);
    /// Puts the equipped head item, then the equipped weapon, onto the hero.
    void AttachAllCurrentItems();
    /// Equips item `id` through the inventory screen and puts it on the hero (no game caller).
    void WeaponGiveAndAttach(int id, InventoryItemType itemType);
    /// Reports the opening and opens the inventory screen.
    void OpenInventoryPanel();
    /// Back to the main menu.
    void BackMenu();

    /// The catalogue of that kind.
    const Inventory_Item& Catalogue(InventoryItemType itemType) const;
    /// Whether the owned list of that kind holds `id`.
    bool Owns(InventoryItemType itemType, int id);

  protected:
    void on_first_frame() override;

  private:
    // The scene's save store, or nullptr (said once in the log) without one.
    platform::KeyValueStore* store();
    bool missing_store_reported_ = false;
};

}  // namespace dojo
