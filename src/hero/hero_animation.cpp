#include "hero/hero_animation.h"

namespace dojo {

namespace {
constexpr const char* kSwitchRoutine = "WeaponSwitch";
}  // namespace

void HeroAnimation::switch_weapon(int weapon_id) {
    stop_routine(kSwitchRoutine);
    start_routine(play_weapon_switch(weapon_id), kSwitchRoutine);
}

bool HeroAnimation::switch_pending_or_playing() const {
    const platform::Animator& a = *animator;
    // The trigger stays set until the motion starts; then the state plays, cross-fades included.
    if (a.has_parameter(kSwitchTrigger) && a.get_bool(kSwitchTrigger)) return true;
    return a.current_state(0).is_name(kSwitchState) ||
           (a.in_transition(0) && a.next_state(0).is_name(kSwitchState));
}

platform::Routine HeroAnimation::play_weapon_switch(int weapon_id) {
    animator->set_trigger(kSwitchTrigger);
    // The motion starts at the animation pass of this frame at the soonest.
    co_await platform::NextFrame{};
    while (switch_pending_or_playing()) co_await platform::NextFrame{};
    weapon_in_hand = weapon_id;
}

}  // namespace dojo
