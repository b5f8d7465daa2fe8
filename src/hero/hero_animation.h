#pragma once
// The hero's character animation: the weapon kind his animations are set for, and the switch
// from one weapon to another. A switch plays the draw motion ("WeaponSwitchTrigger", state
// "WeaponSwitch", from standing at rest); the new weapon is in his hands once the motion has
// played, so a switch asked in the middle of a strike waits for the strike to end.

#include <string_view>

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace dojo {

class HeroAnimation : public platform::Cloneable<HeroAnimation, platform::Behaviour> {
  public:
    // The weapon kind whose animations hold a staff.
    static constexpr int kStaffWeaponKind = 6;
    static constexpr std::string_view kSwitchTrigger = "WeaponSwitchTrigger";
    static constexpr std::string_view kSwitchState = "WeaponSwitch";

    platform::Ref<platform::Animator> animator;  // the hero's; authored
    int current_weapon_kind = 0;                 // the kind his animations are set for
    int weapon_in_hand = 0;                      // weapon number held; changes as a switch ends

    /// Switches to weapon number `weapon_number`, ending any switch still under way (the last one
    /// asked for is the one he holds).
    void switch_weapon(int weapon_id);
    /// The switch as a timed routine: the draw motion, then the weapon in hand.
    platform::Routine play_weapon_switch(int weapon_id);

  private:
    bool switch_pending_or_playing() const;
};

}  // namespace dojo
