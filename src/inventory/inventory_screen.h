#pragma once
// The inventory screen (screen 9): the hero on a display stand, a head page and a weapon page
// of slots, the pictures of the equipped items, the coin balance and a bottom bar with a price
// or advert button.

#include <array>
#include <string>

#include "inventory/inventory_enums.h"
#include "inventory/inventory_slot.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace dojo {

class InventoryScreen : public platform::Cloneable<InventoryScreen, platform::Behaviour> {
  public:
    using PriceKind = inventory_enums::PriceKind;
    using enum inventory_enums::PriceKind;
    using ItemKind = inventory_enums::ItemKind;

    platform::Ref<platform::GameObject> hero_stand;          // display stand for the hero
    platform::Ref<platform::GameObject> slot_parent;         // parent of the page's slots
    platform::Ref<InventorySlot> slot_template;              // slot template
    platform::Ref<platform::Image> equipped_head_picture;    // picture of the equipped head item
    platform::Ref<platform::Image> equipped_weapon_picture;  // picture of the equipped weapon
    platform::Ref<platform::Button> coin_button;             // price button of the bottom bar
    platform::Ref<platform::Text> price_text;                // price on the price button
    platform::Ref<platform::Button> advert_button;           // advert button of the bottom bar
    std::array<std::string, 2> weapon_tab_sprites;           // weapon tab: 0 inactive, 1 active
    platform::Ref<platform::Image> weapon_tab_image;
    std::array<std::string, 2> head_tab_sprites;  // head tab: 0 inactive, 1 active
    platform::Ref<platform::Image> head_tab_image;
    platform::Ref<platform::Text> balance_text;  // the coin balance while shopping; may be absent

    /// Tab control: shows page `pageId` (an ItemKind value).
    void show_page(int page_id);
    /// Rebuilds the slots for the items of `itemType`.
    void build_slots(ItemKind item_type);
    /// Shows the pictures of the two equipped items.
    void show_equipped_pictures();
    /// Acquires and equips the item.
    void acquire_and_equip(int item_id, ItemKind item_type);
    /// The bottom bar for a tapped item obtained by `buttonType`.
    void show_bottom_bar(PriceKind button_type, int item_id, ItemKind item_type);
    /// Whether the coin balance covers `coin`.
    bool can_afford(int coin);
    /// Buys the item with coins when it is not owned and the balance covers it.
    void buy_with_coins(int item_id, ItemKind item_type);
    /// The advert button: the game has no rewarded advert, so nothing happens.
    void buy_with_advert(int item_id, ItemKind item_type);

  protected:
    void on_enabled() override;
    void on_disabled() override;

  private:
    void set_camera_director_enabled(bool enabled);
    // Shows the coin balance, when the screen has a label for it.
    void show_balance();

    platform::Vec3 hero_scale_{1.0f};  // the hero's world scale when the screen opened
};

}  // namespace dojo
