/*
 * Forwards each trigger enter on the sword's object to a HeroStrike: a set reference wins, the
 * parents are searched only without one, and if neither exists the contact is logged and dropped.
 */
#include "hero/hero_sword_contact.h"

#include "hero/hero_strike.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"

namespace dojo {

void HeroSwordContact::on_trigger_enter(platform::Collider& other) {
    HeroStrike* hero =
        hero_strike ? hero_strike.get() : game_object().get_component_in_parent<HeroStrike>();
    if (hero) {
        hero->on_sword_trigger_enter(other);
        return;
    }
    platform::Log::error("HeroSwordContact: no HeroStrike for '" + game_object().name() + "'");
}

}  // namespace dojo
