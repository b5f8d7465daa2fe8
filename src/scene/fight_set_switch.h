#pragma once
// On an ordinary enemy template, which carries both the tap set and the melee set: when a copy
// is created it keeps the set that fits the running fight and switches the other off (the tap
// set's parts are hidden in a melee copy and left to the walker otherwise). The link
// record stays; only a melee copy names its enemy controller there, so only melee copies join
// the ring. A melee copy's root body is dynamic and its own collider on; a walker's stays
// kinematic.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace dojo {
class TapEnemy;
class MeleeEnemy;
class MeleeLinks;
}  // namespace dojo

namespace dojo::scene {

class FightSetSwitch : public platform::Cloneable<FightSetSwitch, platform::Behaviour> {
  public:
    platform::Ref<TapEnemy> tap_enemy;
    platform::Ref<MeleeEnemy> melee_controller;
    platform::Ref<MeleeLinks> melee_links;
    std::vector<platform::Ref<platform::GameObject>>
        tap_parts;                                    // triggers, rope and the like of the tap set
    platform::Ref<platform::GameObject> health_bar;   // the melee world bar
    platform::Ref<platform::Collider> root_collider;  // the root's own, for its hit controller
    platform::Ref<platform::RigidBody> root_body;     // the root's: dynamic in a melee fight
    platform::Ref<platform::GameObject> rig;          // the melee rig, its parts with bodies

  protected:
    void on_created() override;
};

}  // namespace dojo::scene
