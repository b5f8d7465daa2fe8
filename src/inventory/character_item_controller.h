#pragma once
// Puts the chosen items' models onto the hero: the head item on the head, the weapon in the
// right hand. A model takes its place and size only from its attachment point.

#include "hero/character_animation.h"
#include "inventory/inventory_enums.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace dojo {

class CharacterItemController
    : public platform::Cloneable<CharacterItemController, platform::Behaviour> {
  public:
    platform::Ref<platform::GameObject> HeadTarget;        // attachment point on the head; authored
    platform::Ref<platform::GameObject> HandTarget_R;      // right hand; authored
    platform::Ref<platform::GameObject> HandTarget_L;      // left hand, only ever cleared; authored
    platform::Ref<CharacterAnimation> characterAnimation;  // the hero's; authored

    /// Replaces the model of that kind with catalogue entry `ItemID`; item 0 only removes it.
    void Attach(int ItemID, inventory_enums::InventoryItemType itemType);
    /// Sets the hero's animation to the staff kind with weapon number `weaponID` and starts his
    /// weapon switch (no caller in the game).
    void AttachWeapon(int weaponID);

  private:
    void DestroyChildren(platform::GameObject& target);
};

}  // namespace dojo
