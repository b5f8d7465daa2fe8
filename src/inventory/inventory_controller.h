#pragma once
// The inventory model: the two item catalogues, which items the player owns and which one of
// each kind is equipped. Both live in the save store and are read again at every query.

#include <vector>

#include "inventory/hero_item_attacher.h"
#include "inventory/inventory_enums.h"
#include "inventory/inventory_screen.h"
#include "inventory/item_catalogue.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace platform {
class KeyValueStore;
}

namespace dojo {

class InventoryController : public platform::Cloneable<InventoryController, platform::Behaviour> {
  public:
    using ItemKind = inventory_enums::ItemKind;
    using enum inventory_enums::ItemKind;

    // The owned items of one kind, ids in the order acquired; stored as {"myItemIds":[...]}.
    struct OwnedItems {
        std::vector<int> ids;
    };

    platform::Ref<InventoryScreen> inventory_screen;  // the inventory screen; authored
    // Position 0 the head catalogue, position 1 the weapon catalogue; loaded from the assets.
    std::vector<ItemCatalogue> catalogues;
    platform::Ref<HeroItemAttacher> item_attacher;  // on the hero; authored

    /// Id of the equipped item of that kind ("CURRENT_" + kind name), 0 when none is stored.
    int equipped_item_id(ItemKind item_type);
    /// Equips item `id` of that kind (written out with the store's next commit).
    void equip(ItemKind item_type, int id);
    /// The owned items of that kind (kind name + "List"); the list holding 0 when none is stored
    /// or the stored text is unreadable.
    OwnedItems owned_items(ItemKind item_type);
    /// Acquires item `id`: records it once, reports it and saves at once.
    void acquire(ItemKind item_type, int id);
    /// Puts the equipped head item, then the equipped weapon, onto the hero.
    void attach_equipped_items();
    /// Equips item `id` through the inventory screen and puts it on the hero (no game caller).
    void equip_and_attach(int id, ItemKind item_type);
    /// Reports the opening and opens the inventory screen.
    void open_inventory_screen();
    /// Back to the main menu.
    void back_to_menu();

    /// The catalogue of that kind.
    const ItemCatalogue& catalogue(ItemKind item_type) const;
    /// Whether the owned list of that kind holds `id`.
    bool owns(ItemKind item_type, int id);

  protected:
    void on_first_frame() override;

  private:
    // The scene's save store, or nullptr (said once in the log) without one.
    platform::KeyValueStore* store();
    bool missing_store_reported_ = false;
};

}  // namespace dojo
