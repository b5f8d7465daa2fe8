/*
 * Looks the particle system up once, then polls it every frame; without one the object is left
 * alone.
 */
#include "arena/particles_auto_destroy.h"

#include "platform/core/scene.h"

namespace dojo {

void ParticlesAutoDestroy::on_first_frame() {
    ps = game_object().get_component<platform::ParticleSystem>();
}

void ParticlesAutoDestroy::on_update() {
    if (ps && !ps->is_alive()) scene().destroy(game_object());
}

}  // namespace dojo
