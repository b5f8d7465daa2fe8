/*
 * Rebuilds a list of numbered buttons under Content whenever the component is enabled.
 * SpawnWeapons clears the old children, then spawns one copy of shopItem per element of the game
 * manager's weapons and writes the index into it. Gamemanager::instance must be set before the
 * first enabling, because it is read without a test.
 */
#include "inventory/shop_manager.h"

#include <string>

#include "game/gamemanager.h"
#include "inventory/shop_item.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace dojo {

void shopManager::on_created() {
    instance = this;
}

void shopManager::on_enabled() {
    SpawnWeapons();
}

void shopManager::SpawnWeapons() {
    // The list is rebuilt at every opening, so it must not keep the entries of the last one.
    for (platform::GameObject* old : Content->children()) scene().destroy(*old);

    const int count = static_cast<int>(Gamemanager::instance->weapons.size());
    for (int i = 0; i < count; ++i) {
        platform::GameObject& entry = scene().spawn(*shopItem, Content.get());
        // The child count is tested first so that a template without children reaches the error
        // below.
        platform::Text* label =
            entry.child_count() > 0 ? entry.child(0).get_component<platform::Text>() : nullptr;
        auto* item = entry.get_component<ShopItem>();
        auto* button = entry.get_component<platform::Button>();
        // Every entry comes from the same template, so one lacking a part ends the whole list.
        if (label == nullptr || item == nullptr || button == nullptr) {
            platform::Log::error("shopManager: the entry template \"" + shopItem->name() +
                                 "\" needs a Button, a ShopItem and a first child with a Text");
            return;
        }
        // Label and id share the zero-based index: three weapons give 0, 1 and 2.
        label->text = std::to_string(i);
        item->id = i;
        button->add_listener([] {});
    }
}

void shopManager::updateButton(int) {}
void shopManager::changeItem(int) {}
void shopManager::useButtonClick(int) {}
void shopManager::purchaseButtonClick(int) {}
void shopManager::closeShop() {}

}  // namespace dojo
