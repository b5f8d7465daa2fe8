#pragma once
// The inventory screen (screen 9): the hero on a display stand, a head page and a weapon page
// of slots, the pictures of the equipped items, the coin balance and a bottom bar with a price
// or advert button.

#include <array>
#include <string>

#include "inventory/inventory_enums.h"
#include "inventory/inventory_slot_item.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace dojo {

class InventoryPanel : public platform::Cloneable<InventoryPanel, platform::Behaviour> {
  public:
    using SlotType = inventory_enums::SlotType;
    using enum inventory_enums::SlotType;
    using InventoryItemType = inventory_enums::InventoryItemType;

    platform::Ref<platform::GameObject> myCharacterTarget;  // display stand for the hero
    platform::Ref<platform::GameObject> scrollContent;      // parent of the page's slots
    platform::Ref<InventorySlotItem> emptySlot;             // slot template
    platform::Ref<platform::Image> currentHeadSlot;         // picture of the equipped head item
    platform::Ref<platform::Image> currentWeaponSlot;       // picture of the equipped weapon
    platform::Ref<platform::Button> coinButton;             // price button of the bottom bar
    platform::Ref<platform::Text> coinText;                 // price on the price button
    platform::Ref<platform::Button> rewardedButton;         // advert button of the bottom bar
    std::array<std::string, 2> weaponTapSprites;            // weapon tab: 0 inactive, 1 active
    platform::Ref<platform::Image> weaponTapImage;
    std::array<std::string, 2> headTapSprites;  // head tab: 0 inactive, 1 active
    platform::Ref<platform::Image> headTapImage;
    platform::Ref<platform::Text> balanceText;  // the coin balance while shopping; may be absent

    /// Tab control: shows page `pageId` (an InventoryItemType value).
    void SwitchItemPanel(int pageId);
    /// Rebuilds the slots for the items of `itemType`.
    void CreateItems(InventoryItemType itemType);
    /// Shows the pictures of the two equipped items.
    void UpdateMyItemUI();
    /// Acquires and equips the item.
    void SetItem(int ItemID, InventoryItemType itemType);
    /// The bottom bar for a tapped item obtained by `buttonType`.
    void ChangeBottomMenu(SlotType buttonType, int ItemID, InventoryItemType itemType);
    /// Whether the coin balance covers `coin`.
    bool CheckCoinButton(int coin);
    /// Buys the item with coins when it is not owned and the balance covers it.
    void OnClickCoinButton(int ItemID, InventoryItemType itemType);
    /// The advert button: the game has no rewarded advert, so nothing happens.
    void OnClickRewardedButton(int ItemID, InventoryItemType itemType);

  protected:
    void on_enabled() override;
    void on_disabled() override;

  private:
    void SetCameraDirectorEnabled(bool enabled);
    // Shows the coin balance, when the screen has a label for it.
    void ShowBalance();

    platform::Vec3 heroScale_{1.0f};  // the hero's world scale when the screen opened
};

}  // namespace dojo
