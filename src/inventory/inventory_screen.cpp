/*
 * Moves the hero between the arena and a display stand as the screen is enabled and disabled, and
 * fills a page with one slot per catalogue entry. Tapped slots call back into this class: an owned
 * item is equipped at once, and the bottom bar then offers a price button for a coin item. A
 * purchase takes coins from ProgressStore, acquires and equips the item through the controller,
 * then redraws the slots. GameManager::instance, its inventory and its hero_root are used without
 * a null test, so they must be set before the screen is enabled.
 */
#include "inventory/inventory_screen.h"

#include <algorithm>
#include <string>

#include "camera/camera_director.h"
#include "game/game_manager.h"
#include "game/tags.h"
#include "inventory/inventory_controller.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/vec.h"
#include "progress/progress_store.h"

namespace dojo {

namespace {

InventoryController& inventory_controller() {
    return *GameManager::instance->inventory;
}

// Hides or shows a control of the bottom bar.
void show_control(const platform::Ref<platform::Button>& button, bool shown) {
    button->game_object().set_active(shown);
}

}  // namespace

// A missing camera or director only logs a warning, so the screen still opens and closes without
// one.
void InventoryScreen::set_camera_director_enabled(bool enabled) {
    platform::GameObject* camera = scene().find_with_tag(kMainCameraTag);
    CameraDirector* director = camera ? camera->get_component<CameraDirector>() : nullptr;
    if (director == nullptr) {
        platform::Log::warning("InventoryScreen: no camera director on the \"MainCamera\" object");
        return;
    }
    director->set_enabled(enabled);
}

void InventoryScreen::on_enabled() {
    // The camera stays still while the hero is on show.
    set_camera_director_enabled(false);
    // The hero onto the display stand.
    platform::GameObject& hero = *GameManager::instance->hero_root;
    // Read before the hero is reparented and rescaled; on_disabled has no other record of his
    // arena size.
    hero_scale_ = hero.transform().lossy_scale();
    hero.set_parent(hero_stand.get(), false);
    hero.transform().set_local_scale(platform::Vec3(1.0f));
    hero.transform().set_local_position(platform::Vec3(0.0f));
    // The weapon page opens first.
    build_slots(ItemKind::Weapon);
    // The hero wears the equipped items.
    inventory_controller().attach_equipped_items();
    show_control(coin_button, false);
    show_equipped_pictures();
    show_balance();
}

void InventoryScreen::show_balance() {
    if (balance_text)
        balance_text->text = std::to_string(ProgressStore::instance->get_coin_balance());
}

void InventoryScreen::on_disabled() {
    // While the scene is being torn down nothing is put back: hero, camera and attached items are
    // left alone.
    if (scene().tearing_down()) return;
    // Back into the arena at the size he had there: his sword's reach and his colliders are
    // authored for it.
    platform::GameObject& hero = *GameManager::instance->hero_root;
    // Unparented first, so the local scale set next is also the world scale and hero_scale_ fits
    // without conversion.
    hero.set_parent(nullptr);
    hero.transform().set_local_scale(hero_scale_);
    hero.transform().set_position(platform::Vec3(0.0f));
    hero.transform().set_euler_angles(platform::Vec3(0.0f));
    set_camera_director_enabled(true);
    // Also takes off any previewed item that was not equipped.
    inventory_controller().attach_equipped_items();
}

void InventoryScreen::show_page(int page_id) {
    build_slots(static_cast<ItemKind>(page_id));
    inventory_controller().attach_equipped_items();
    // The price button is still bound to the item last tapped, perhaps on the other page, so it is
    // hidden until a new tap binds it again.
    show_control(coin_button, false);
    show_equipped_pictures();
}

void InventoryScreen::build_slots(ItemKind item_type) {
    InventoryController& inventory = inventory_controller();
    const bool weapons = item_type == ItemKind::Weapon;
    // Tab looks.
    weapon_tab_image->sprite = weapon_tab_sprites[weapons ? 1 : 0];
    // The index runs opposite to the weapon tab's, so one tab is active at a time: Weapon gives
    // weapon 1 and head 0.
    head_tab_image->sprite = head_tab_sprites[weapons ? 0 : 1];
    // Turn the hero so the chosen kind shows best.
    GameManager::instance->hero_root->transform().set_local_euler_angles(
        platform::Vec3(0.0f, weapons ? 160.0f : 140.0f, 0.0f));
    // Empty the page.
    for (platform::GameObject* child : slot_parent->children()) scene().destroy(*child);
    // One slot per catalogue entry.
    const InventoryController::OwnedItems owned = inventory.owned_items(item_type);
    for (const ItemEntry& item : inventory.catalogue(item_type).items) {
        platform::GameObject& copy = scene().spawn(
            slot_template->game_object(), platform::Vec3(0.0f), platform::identity_rotation());
        // Parented before the local values are set, so that they are relative to the page.
        copy.set_parent(slot_parent.get());
        copy.transform().set_local_scale(platform::Vec3(1.0f));
        copy.transform().set_local_position(platform::Vec3(0.0f));
        copy.transform().set_local_euler_angles(platform::Vec3(0.0f));
        bool is_owned = false;
        for (int id : owned.ids) is_owned = is_owned || id == item.id;
        // Ownership overrides the catalogue: with owned ids 0 and 3, a Coin entry with id 3
        // becomes Available, and tapping it brings up no price.
        const PriceKind type = is_owned ? Available : item.price_kind;
        copy.get_component<InventorySlot>()->init(item, item_type, type);
    }
}

// The equipped id serves directly as an index, which relies on each item's id being its position
// in the catalogue. With nothing worn the id is 0 and entry 0 supplies the picture. An id outside
// the list makes at() throw.
void InventoryScreen::show_equipped_pictures() {
    InventoryController& inventory = inventory_controller();
    const auto picture = [&](ItemKind type) {
        return inventory.catalogue(type)
            .items.at(static_cast<std::size_t>(inventory.equipped_item_id(type)))
            .sprite;
    };
    equipped_head_picture->sprite = picture(ItemKind::Head);
    equipped_weapon_picture->sprite = picture(ItemKind::Weapon);
}

void InventoryScreen::acquire_and_equip(int item_id, ItemKind item_type) {
    InventoryController& inventory = inventory_controller();
    inventory.acquire(item_type, item_id);
    // The pictures are looked up from the equipped ids, so they are refreshed only after this
    // call.
    inventory.equip(item_type, item_id);
    show_equipped_pictures();
}

void InventoryScreen::show_bottom_bar(PriceKind button_type, int item_id, ItemKind item_type) {
    // Both buttons start hidden, so an Available item, which matches neither branch below, leaves
    // the bar without a button.
    show_control(coin_button, false);
    show_control(advert_button, false);
    if (button_type == Rewarded) {
        show_control(advert_button, true);
        advert_button->remove_all_listeners();
        advert_button->add_listener([] {});
    } else if (button_type == Coin) {
        // One button serves all items. Without clearing it, a click would also run the purchase of
        // items tapped earlier.
        coin_button->remove_all_listeners();
        const int price = inventory_controller()
                              .catalogue(item_type)
                              .items.at(static_cast<std::size_t>(item_id))
                              .coin_price;
        price_text->text = std::to_string(price);
        if (can_afford(price)) {
            coin_button->set_interactable(true);
            platform::Ref<InventoryScreen> self = this;
            // The ids are captured by value because the click comes after this call has returned,
            // and the Ref is tested in case the screen is gone by then.
            coin_button->add_listener([self, item_id, item_type] {
                if (self) self->buy_with_coins(item_id, item_type);
            });
        } else {
            // The price stays visible, but the button is disabled and has no listener.
            coin_button->set_interactable(false);
        }
        show_control(coin_button, true);
    }
}

bool InventoryScreen::can_afford(int coin) {
    // A negative balance (from an imported save) buys as nothing.
    return std::max(0, ProgressStore::instance->get_coin_balance()) >= coin;
}

void InventoryScreen::buy_with_coins(int item_id, ItemKind item_type) {
    InventoryController& inventory = inventory_controller();
    const int price =
        inventory.catalogue(item_type).items.at(static_cast<std::size_t>(item_id)).coin_price;
    // Checked again: the balance may have changed since the button was offered.
    if (inventory.owns(item_type, item_id) || !can_afford(price)) return;

    ProgressStore& prefs = *ProgressStore::instance;
    // Uses the same clamp as can_afford, so the check above guarantees a result of 0 or more: 120
    // coins at a price of 50 leave 70.
    prefs.set_coin_balance(std::max(0, prefs.get_coin_balance()) - price);
    show_balance();
    acquire_and_equip(item_id, item_type);

    // From now on the slot is that of an owned item, so it is never charged again.
    for (platform::GameObject* child : slot_parent->children()) {
        // Slots replaced by build_slots can still be listed as children while they await
        // destruction, so they are skipped.
        auto* slot = child->destroy_pending() ? nullptr : child->get_component<InventorySlot>();
        if (slot == nullptr) continue;
        // The kind is compared too, because ids start at 0 in both catalogues and one id can name
        // a head and a weapon.
        if (slot->entry.id == item_id && slot->kind == item_type) slot->price_kind = Available;
        slot->draw_after_tap(item_id);
    }
    // Passing Available clears the price button now that the item is owned.
    show_bottom_bar(Available, item_id, item_type);
}

void InventoryScreen::buy_with_advert(int, ItemKind) {}

}  // namespace dojo
