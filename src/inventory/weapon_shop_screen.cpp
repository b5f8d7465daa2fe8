/*
 * Keeps the weapon list in step with the game manager by throwing the old entries away and
 * spawning new ones each time the screen is enabled. The number of entries follows
 * weapon_templates, while their look comes from the single entry_template. Both that template and
 * entry_parent have to be set beforehand, since list_weapons dereferences them directly.
 */
#include "inventory/weapon_shop_screen.h"

#include <string>

#include "game/game_manager.h"
#include "inventory/weapon_shop_entry.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace dojo {

void WeaponShopScreen::on_created() {
    instance = this;
}

void WeaponShopScreen::on_enabled() {
    list_weapons();
}

void WeaponShopScreen::list_weapons() {
    // The list is rebuilt at every opening, so it must not keep the entries of the last one.
    for (platform::GameObject* old : entry_parent->children()) scene().destroy(*old);

    const int count = static_cast<int>(GameManager::instance->weapon_templates.size());
    for (int i = 0; i < count; ++i) {
        platform::GameObject& entry = scene().spawn(*entry_template, entry_parent.get());
        // A missing first child counts as a missing label, so both end in the same error.
        platform::Text* label =
            entry.child_count() > 0 ? entry.child(0).get_component<platform::Text>() : nullptr;
        auto* item = entry.get_component<WeaponShopEntry>();
        auto* button = entry.get_component<platform::Button>();
        // The check comes before any field is written; on failure the loop stops, as later copies
        // of the same template would lack the same part.
        if (label == nullptr || item == nullptr || button == nullptr) {
            platform::Log::error(
                "WeaponShopScreen: the entry template \"" + entry_template->name() +
                "\" needs a Button, a WeaponShopEntry and a first child with a Text");
            return;
        }
        // The visible number starts at 0 and equals both the id and the position in
        // weapon_templates.
        label->text = std::to_string(i);
        item->id = i;
        button->add_listener([] {});
    }
}

void WeaponShopScreen::update_button(int) {}
void WeaponShopScreen::change_item(int) {}
void WeaponShopScreen::press_use_button(int) {}
void WeaponShopScreen::press_purchase_button(int) {}
void WeaponShopScreen::close_shop() {}

}  // namespace dojo
