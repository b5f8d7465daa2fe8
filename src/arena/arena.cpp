#include "arena/arena.h"

#include "game/tags.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/object_tweens.h"

namespace dojo {

void Arena::on_first_frame() {
    // The hero's own triggers look for walls, pieces, heals and enemies. The ground is none of
    // those, and they overlap it all fight long: told to ignore it, the world no longer works
    // that overlap out at every step for listeners that pass it over.
    auto* world = scene().module<platform::PhysicsWorld>();
    platform::GameObject* hero = scene().find_with_tag(kPlayerTag);
    auto* floor = ground ? ground->get_component<platform::Collider>() : nullptr;
    if (!world || !hero || !floor) return;
    for (platform::Collider* c : hero->get_components<platform::Collider>())
        if (c->is_trigger()) world->ignore_collision(*c, *floor);
}

void Arena::sink_center_piece_with(platform::GameObject& character) {
    // The hero goes down with the piece he stands on.
    character.set_parent(&*center_piece, true);
    platform::tweens::move_axis(*center_piece, 1, -5.0f, 1.0f);
}

}  // namespace dojo
