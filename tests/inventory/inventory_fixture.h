#pragma once
// The game scene of GameTest with the inventory authored: the shipped item catalogues, a model
// template for every item, the hero's attachment points, the main camera with its director,
// the inventory screen (9) with its slot template and bottom bar, and the weapon screen (5).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game/game_fixture.h"
#include "camera/kamera_script.h"
#include "inventory/character_item_controller.h"
#include "inventory/inventory_controller.h"
#include "inventory/inventory_panel.h"
#include "inventory/inventory_slot_item.h"
#include "inventory/item_catalogue_loader.h"
#include "inventory/shop_item.h"
#include "inventory/shop_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace dojo::testing {

class InventoryTest : public GameTest {
  protected:
    using Type = inventory_enums::InventoryItemType;
    static constexpr Type kHead = inventory_enums::HEAD;
    static constexpr Type kWeapon = inventory_enums::WEAPON;

    void SetUp() override {
        GameTest::SetUp();
        for (const char* file : {"heads.json", "weapons.json"}) {
            const Type kind = std::string(file) == "heads.json" ? kHead : kWeapon;
            auto catalogue =
                load_item_catalogue_file(std::string(DOJO_SOURCE_DIR) + "/assets/" + file, kind);
            ASSERT_TRUE(catalogue) << catalogue.error();
            catalogues_.push_back(*catalogue);
            for (const InventoryItems& item : catalogue->itemList)
                if (!item.prefab.empty()) scene_.create_template(item.prefab);
        }

        camera_ = &scene_.create("Main Camera");
        camera_->set_tag("MainCamera");
        director_ = &camera_->add_component<KameraScript>();
        director_->araba = hero_;
        manager_->cam = director_;

        head_ = &scene_.create("HeadTarget", hero_);
        right_ = &scene_.create("HandTarget_R", hero_);
        left_ = &scene_.create("HandTarget_L", hero_);
        items_ = &hero_->add_component<CharacterItemController>();
        items_->HeadTarget = head_;
        items_->HandTarget_R = right_;
        items_->HandTarget_L = left_;

        BuildInventoryScreen();
        BuildShopScreen();

        inventory_ = &scene_.create("InventoryController").add_component<InventoryController>();
        inventory_->inventoryPanel = panel_;
        inventory_->inventoryItems = catalogues_;
        inventory_->characterItemController = items_;
        manager_->inventoryController = inventory_;
        frames(2);  // the menu is open
    }

    // A fault swallowed at a hook boundary would pass unseen otherwise.
    void TearDown() override {
        for (const auto& line : log_->lines())
            EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
        GameTest::TearDown();
    }

    void BuildInventoryScreen() {
        platform::GameObject& screen = *screens_[9];
        stand_ = &scene_.create("Stand", &screen);
        stand_->transform().set_position({10.0f, 0.0f, 4.0f});
        content_slots_ = &scene_.create("ScrollContent", &screen);

        platform::GameObject& slot = scene_.create_template("Slot");
        slot.add_component<platform::Button>();
        auto& slot_item = slot.add_component<InventorySlotItem>();
        slot_item.bg = &slot.add_component<platform::Image>();
        slot_item.ItemImage = &scene_.create("ItemImage", &slot).add_component<platform::Image>();
        slot_item.passiveSlotSprite = "passive";
        slot_item.activeSlotSprite = "active";
        slot_item.selectedSlotSprite = "selected";

        panel_ = &screen.add_component<InventoryPanel>();
        panel_->myCharacterTarget = stand_;
        panel_->scrollContent = content_slots_;
        panel_->emptySlot = &slot_item;
        panel_->currentHeadSlot =
            &scene_.create("CurrentHead", &screen).add_component<platform::Image>();
        panel_->currentWeaponSlot =
            &scene_.create("CurrentWeapon", &screen).add_component<platform::Image>();
        platform::GameObject& coin = scene_.create("CoinButton", &screen);
        coin_button_ = &coin.add_component<platform::Button>();
        panel_->coinButton = coin_button_;
        panel_->coinText = &scene_.create("CoinText", &coin).add_component<platform::Text>();
        rewarded_button_ =
            &scene_.create("RewardedButton", &screen).add_component<platform::Button>();
        panel_->rewardedButton = rewarded_button_;
        panel_->weaponTapSprites = {"weapon_off", "weapon_on"};
        panel_->headTapSprites = {"head_off", "head_on"};
        panel_->weaponTapImage =
            &scene_.create("WeaponTab", &screen).add_component<platform::Image>();
        panel_->headTapImage = &scene_.create("HeadTab", &screen).add_component<platform::Image>();
        panel_->balanceText = &scene_.create("Balance", &screen).add_component<platform::Text>();
    }

    void BuildShopScreen() {
        platform::GameObject& screen = *screens_[5];
        shop_content_ = &scene_.create("Content", &screen);
        platform::GameObject& entry = scene_.create_template("ShopEntry");
        entry.add_component<platform::Button>();
        entry.add_component<ShopItem>();
        scene_.create("Label", &entry).add_component<platform::Text>();
        shop_ = &screen.add_component<shopManager>();
        shop_->Content = shop_content_;
        shop_->shopItem = &entry;
        for (int i = 0; i < 4; ++i)
            manager_->weapons.push_back(&scene_.create_template("Weapon" + std::to_string(i)));
    }

    void OpenInventory() {
        inventory_->OpenInventoryPanel();
        frames(1);
    }
    void CloseInventory() {
        inventory_->BackMenu();
        frames(1);
    }

    // The live slots of the open page, in order.
    std::vector<InventorySlotItem*> slots() const {
        std::vector<InventorySlotItem*> out;
        for (platform::GameObject* c : live_children(*content_slots_))
            out.push_back(c->get_component<InventorySlotItem>());
        return out;
    }
    // The first catalogue entry of `kind` obtained by `type` (index > 0).
    int FirstOf(Type kind, inventory_enums::SlotType type) const {
        const auto& list = catalogues_[kind].itemList;
        for (std::size_t i = 1; i < list.size(); ++i)
            if (list[i].slotType == type) return static_cast<int>(i);
        ADD_FAILURE() << "no such item in the catalogue";
        return 0;
    }
    // Names of the models now attached under `point`.
    static std::vector<std::string> models(const platform::GameObject& point) {
        std::vector<std::string> out;
        for (platform::GameObject* c : live_children(point)) out.push_back(c->name());
        return out;
    }
    static bool shown(const platform::Button* button) {
        return button->game_object().active_self();
    }
    std::vector<nlohmann::json> events(std::string_view name) const {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& line : analytics_lines())
            if (line["name"] == name) out.push_back(line);
        return out;
    }

    std::vector<Inventory_Item> catalogues_;
    platform::GameObject* camera_ = nullptr;
    KameraScript* director_ = nullptr;
    platform::GameObject* head_ = nullptr;
    platform::GameObject* right_ = nullptr;
    platform::GameObject* left_ = nullptr;
    CharacterItemController* items_ = nullptr;
    platform::GameObject* stand_ = nullptr;
    platform::GameObject* content_slots_ = nullptr;
    InventoryPanel* panel_ = nullptr;
    platform::Button* coin_button_ = nullptr;
    platform::Button* rewarded_button_ = nullptr;
    platform::GameObject* shop_content_ = nullptr;
    shopManager* shop_ = nullptr;
    InventoryController* inventory_ = nullptr;
};

}  // namespace dojo::testing
