/*
 * Loads the item data, builds the hero's item points and two screens, and ties them to one
 * InventoryController. SetUp goes from data to users: catalogues and model templates first, then
 * camera, attacher and screens, and last the controller that links them, followed by two frames
 * that bring up the menu. Tests switch screens through open_inventory() and close_inventory() and
 * read the outcome with helpers for slots, attached models, button visibility and analytics
 * events. TearDown turns a logged error into a test failure.
 */
#pragma once
// The game scene of GameTest with the inventory authored: the shipped item catalogues, a model
// template for every item, the hero's attachment points, the main camera with its director,
// the inventory screen (9) with its slot template and bottom bar, and the weapon screen (5).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game/game_fixture.h"
#include "../shipped_camera_spots.h"
#include "camera/camera_director.h"
#include "inventory/hero_item_attacher.h"
#include "inventory/inventory_controller.h"
#include "inventory/inventory_screen.h"
#include "inventory/inventory_slot.h"
#include "inventory/item_catalogue_loader.h"
#include "inventory/weapon_shop_entry.h"
#include "inventory/weapon_shop_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace dojo::testing {

class InventoryTest : public GameTest {
  protected:
    using Type = inventory_enums::ItemKind;
    static constexpr Type kHead = inventory_enums::Head;
    static constexpr Type kWeapon = inventory_enums::Weapon;

    void SetUp() override {
        GameTest::SetUp();
        // The order matters: catalogues_ is later indexed by item kind, so heads have to be loaded
        // first and weapons second.
        for (const char* file : {"heads.json", "weapons.json"}) {
            const Type kind = std::string(file) == "heads.json" ? kHead : kWeapon;
            auto catalogue =
                load_item_catalogue_file(std::string(DOJO_SOURCE_DIR) + "/assets/" + file, kind);
            ASSERT_TRUE(catalogue) << catalogue.error();
            catalogues_.push_back(*catalogue);
            // Items without a model name get no template; the others get an empty one under that
            // name.
            for (const ItemEntry& item : catalogue->items)
                if (!item.model_template.empty()) scene_.create_template(item.model_template);
        }

        camera_ = &scene_.create("Main Camera");
        camera_->set_tag("MainCamera");
        director_ = &camera_->add_component<CameraDirector>();
        director_->spots = shipped_director_spots();
        director_->follow_target = hero_;
        manager_->camera_director = director_;

        // The three points are children of the hero, so that models attached to them follow it.
        head_ = &scene_.create("HeadTarget", hero_);
        right_ = &scene_.create("HandTarget_R", hero_);
        left_ = &scene_.create("HandTarget_L", hero_);
        items_ = &hero_->add_component<HeroItemAttacher>();
        items_->head_point = head_;
        items_->right_hand_point = right_;
        items_->left_hand_point = left_;

        build_inventory_screen();
        build_shop_screen();

        inventory_ = &scene_.create("InventoryController").add_component<InventoryController>();
        inventory_->inventory_screen = panel_;
        inventory_->catalogues = catalogues_;
        inventory_->item_attacher = items_;
        manager_->inventory = inventory_;
        // The controller has to be wired to the screen, the catalogues and the attacher before
        // these frames run its first update.
        frames(2);  // the menu is open
    }

    // A fault swallowed at a hook boundary would pass unseen otherwise.
    void TearDown() override {
        // Read before the base takes the fixture apart. A single error line fails the test, so a
        // test built on this fixture cannot provoke a logged error on purpose.
        for (const auto& line : log_->lines())
            EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
        GameTest::TearDown();
    }

    void build_inventory_screen() {
        platform::GameObject& screen = *screens_[9];
        stand_ = &scene_.create("Stand", &screen);
        // Away from the origin, so that a hero placed on the stand can be told from one at the
        // origin.
        stand_->transform().set_position({10.0f, 0.0f, 4.0f});
        content_slots_ = &scene_.create("ScrollContent", &screen);

        platform::GameObject& slot = scene_.create_template("Slot");
        slot.add_component<platform::Button>();
        auto& slot_item = slot.add_component<InventorySlot>();
        slot_item.frame = &slot.add_component<platform::Image>();
        slot_item.picture = &scene_.create("ItemImage", &slot).add_component<platform::Image>();
        slot_item.not_owned_sprite = "passive";
        slot_item.owned_sprite = "active";
        slot_item.selected_sprite = "selected";

        panel_ = &screen.add_component<InventoryScreen>();
        panel_->hero_stand = stand_;
        panel_->slot_parent = content_slots_;
        // Points at the InventorySlot inside the template, while the shop's entry_template takes
        // the template object itself.
        panel_->slot_template = &slot_item;
        panel_->equipped_head_picture =
            &scene_.create("CurrentHead", &screen).add_component<platform::Image>();
        panel_->equipped_weapon_picture =
            &scene_.create("CurrentWeapon", &screen).add_component<platform::Image>();
        platform::GameObject& coin = scene_.create("CoinButton", &screen);
        coin_button_ = &coin.add_component<platform::Button>();
        panel_->coin_button = coin_button_;
        // The price hangs under the coin button, so hiding the button hides the price too.
        panel_->price_text = &scene_.create("CoinText", &coin).add_component<platform::Text>();
        rewarded_button_ =
            &scene_.create("RewardedButton", &screen).add_component<platform::Button>();
        panel_->advert_button = rewarded_button_;
        // In both pairs index 0 is the sprite of a tab that is off and index 1 that of a tab that
        // is on.
        panel_->weapon_tab_sprites = {"weapon_off", "weapon_on"};
        panel_->head_tab_sprites = {"head_off", "head_on"};
        panel_->weapon_tab_image =
            &scene_.create("WeaponTab", &screen).add_component<platform::Image>();
        panel_->head_tab_image =
            &scene_.create("HeadTab", &screen).add_component<platform::Image>();
        panel_->balance_text = &scene_.create("Balance", &screen).add_component<platform::Text>();
    }

    void build_shop_screen() {
        platform::GameObject& screen = *screens_[5];
        shop_content_ = &scene_.create("Content", &screen);
        platform::GameObject& entry = scene_.create_template("ShopEntry");
        entry.add_component<platform::Button>();
        entry.add_component<WeaponShopEntry>();
        scene_.create("Label", &entry).add_component<platform::Text>();
        shop_ = &screen.add_component<WeaponShopScreen>();
        shop_->entry_parent = shop_content_;
        shop_->entry_template = &entry;
        for (int i = 0; i < 4; ++i)
            manager_->weapon_templates.push_back(
                &scene_.create_template("Weapon" + std::to_string(i)));
    }

    void open_inventory() {
        // The frame after the call lets the screen update before a test reads it.
        inventory_->open_inventory_screen();
        frames(1);
    }
    void close_inventory() {
        inventory_->back_to_menu();
        frames(1);
    }

    // The live slots of the open page, in order.
    std::vector<InventorySlot*> slots() const {
        std::vector<InventorySlot*> out;
        // The pointers hold only while these slots live, so take a new list after the page has
        // changed.
        for (platform::GameObject* c : live_children(*content_slots_))
            out.push_back(c->get_component<InventorySlot>());
        return out;
    }
    // The first catalogue entry of `kind` obtained by `type` (index > 0).
    int first_of(Type kind, inventory_enums::PriceKind type) const {
        const auto& list = catalogues_[kind].items;
        // Starts at 1, so a match never gives 0 and a result of 0 means failure. ADD_FAILURE
        // records that and lets the test run on, since a fatal assertion cannot be used in a
        // function that returns a value.
        for (std::size_t i = 1; i < list.size(); ++i)
            if (list[i].price_kind == type) return static_cast<int>(i);
        ADD_FAILURE() << "no such item in the catalogue";
        return 0;
    }
    // Names of the models now attached under `point`.
    static std::vector<std::string> models(const platform::GameObject& point) {
        // Names come in child order and repeats are kept, so a model attached twice shows up
        // twice.
        std::vector<std::string> out;
        for (platform::GameObject* c : live_children(point)) out.push_back(c->name());
        return out;
    }
    static bool shown(const platform::Button* button) {
        // Looks at the button's own flag only, so a button on a closed screen can still count as
        // shown.
        return button->game_object().active_self();
    }
    std::vector<nlohmann::json> events(std::string_view name) const {
        // Copies the matching lines in the order they are given. Each line needs a "name" key,
        // because reading a missing key from a const json object is undefined behaviour.
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& line : analytics_lines())
            if (line["name"] == name) out.push_back(line);
        return out;
    }

    std::vector<ItemCatalogue> catalogues_;
    platform::GameObject* camera_ = nullptr;
    CameraDirector* director_ = nullptr;
    platform::GameObject* head_ = nullptr;
    platform::GameObject* right_ = nullptr;
    platform::GameObject* left_ = nullptr;
    HeroItemAttacher* items_ = nullptr;
    platform::GameObject* stand_ = nullptr;
    platform::GameObject* content_slots_ = nullptr;
    InventoryScreen* panel_ = nullptr;
    platform::Button* coin_button_ = nullptr;
    platform::Button* rewarded_button_ = nullptr;
    platform::GameObject* shop_content_ = nullptr;
    WeaponShopScreen* shop_ = nullptr;
    InventoryController* inventory_ = nullptr;
};

}  // namespace dojo::testing
