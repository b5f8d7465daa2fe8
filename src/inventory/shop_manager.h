#pragma once
// The weapon screen (screen 5): one numbered entry per weapon template of the game manager.
// Its buttons have no action.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace dojo {

class shopManager : public platform::Cloneable<shopManager, platform::Behaviour> {
  public:
    // The last one created.
    static inline platform::Ref<shopManager> instance;

    platform::Ref<platform::GameObject> Content;   // parent of the entries; authored
    platform::Ref<platform::GameObject> shopItem;  // entry template: a button whose first
                                                   // child holds a text label, with a ShopItem

    /// Fills Content with one entry per weapon template, replacing the previous entries.
    void SpawnWeapons();
    // Entry and shop actions; the shop sells nothing, so they do nothing.
    void updateButton(int id);
    void changeItem(int id);
    void useButtonClick(int id);
    void purchaseButtonClick(int id);
    void closeShop();

  protected:
    void on_created() override;
    void on_enabled() override;
};

}  // namespace dojo
