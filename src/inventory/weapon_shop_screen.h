#pragma once
// The weapon screen (screen 5): one numbered entry per weapon template of the game manager.
// Its buttons have no action.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace dojo {

class WeaponShopScreen : public platform::Cloneable<WeaponShopScreen, platform::Behaviour> {
  public:
    // The last one created.
    static inline platform::Ref<WeaponShopScreen> instance;

    platform::Ref<platform::GameObject> entry_parent;  // parent of the entries; authored
    platform::Ref<platform::GameObject>
        entry_template;  // entry template: a button whose first
                         // child holds a text label, with a WeaponShopEntry

    /// Fills Content with one entry per weapon template, replacing the previous entries.
    void list_weapons();
    // Entry and shop actions; the shop sells nothing, so they do nothing.
    void update_button(int id);
    void change_item(int id);
    void press_use_button(int id);
    void press_purchase_button(int id);
    void close_shop();

  protected:
    void on_created() override;
    void on_enabled() override;
};

}  // namespace dojo
