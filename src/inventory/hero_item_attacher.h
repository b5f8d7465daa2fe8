#pragma once
// Puts the chosen items' models onto the hero: the head item on the head, the weapon in the
// right hand. A model takes its place and size only from its attachment point.

#include "hero/hero_animation.h"
#include "inventory/inventory_enums.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace dojo {

class HeroItemAttacher : public platform::Cloneable<HeroItemAttacher, platform::Behaviour> {
  public:
    platform::Ref<platform::GameObject> head_point;        // attachment point on the head; authored
    platform::Ref<platform::GameObject> right_hand_point;  // right hand; authored
    platform::Ref<platform::GameObject> left_hand_point;   // left hand, only ever cleared; authored
    platform::Ref<HeroAnimation> character_animation;      // the hero's; authored

    /// Replaces the model of that kind with catalogue entry `ItemID`; item 0 only removes it.
    void attach(int item_id, inventory_enums::ItemKind item_type);
    /// Sets the hero's animation to the staff kind with weapon number `weapon_number` and starts
    /// his weapon switch (no caller in the game).
    void switch_weapon_animation(int weapon_id);

  private:
    void destroy_children(platform::GameObject& target);
};

}  // namespace dojo
