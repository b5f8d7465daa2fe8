/*
 * Looks up the particle system once, then polls it at each update; without one the object stays.
 */
#include "arena/destroy_when_empty.h"

#include "platform/core/scene.h"

namespace dojo {

void DestroyWhenEmpty::on_first_frame() {
    particles_ = game_object().get_component<platform::ParticleSystem>();
}

void DestroyWhenEmpty::on_update() {
    if (particles_ && !particles_->is_alive()) scene().destroy(game_object());
}

}  // namespace dojo
