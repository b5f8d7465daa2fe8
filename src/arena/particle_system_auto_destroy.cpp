/*
 * Schedules the object's destruction once, after one emission cycle plus one particle lifetime: 10
 * seconds with the defaults.
 */
#include "arena/particle_system_auto_destroy.h"

#include "arena/particle_system.h"
#include "platform/core/scene.h"

namespace dojo {

void ParticleSystemAutoDestroy::on_first_frame() {
    if (auto* ps = game_object().get_component<ParticleSystem>())
        scene().destroy(game_object(), ps->duration + ps->startLifetime);
}

}  // namespace dojo
