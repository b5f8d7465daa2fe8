/*
 * Adds the particle system's duration and start lifetime, say 2 + 1 = 3 s, as the delay before
 * destruction.
 */
#include "arena/destroy_after_cycle.h"

#include "platform/core/scene.h"
#include "platform/render/particle_system.h"

namespace dojo {

void DestroyAfterCycle::on_first_frame() {
    if (auto* ps = game_object().get_component<platform::ParticleSystem>())
        scene().destroy(game_object(), ps->duration + ps->start_lifetime);
}

}  // namespace dojo
