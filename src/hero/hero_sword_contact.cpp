#include "hero/hero_sword_contact.h"

#include "hero/character.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"

namespace dojo {

void HeroSwordContact::on_trigger_enter(platform::Collider& other) {
    Character* hero =
        character ? character.get() : game_object().get_component_in_parent<Character>();
    if (hero) {
        hero->OnSwordTriggerEnter(other);
        return;
    }
    platform::Log::error("HeroSwordContact: no Character for '" + game_object().name() + "'");
}

}  // namespace dojo
