#include "platform/render/particle_system.h"

#include "platform/core/scene.h"

namespace platform {

void ParticleSystem::on_created() {
    if (play_on_awake) play();
}

double ParticleSystem::now() const {
    return scene().time().time();
}

void ParticleSystem::play() {
    played_at_ = now();
    stopped_at_ = -1.0;
}

void ParticleSystem::stop() {
    if (is_playing()) stopped_at_ = now();
}

bool ParticleSystem::is_playing() const {
    if (played_at_ < 0.0 || stopped_at_ >= 0.0) return false;
    return loop || now() - played_at_ < duration;
}

bool ParticleSystem::is_alive() const {
    if (played_at_ < 0.0) return false;
    if (is_playing()) return true;
    // Emission ended at the stop, or at the end of the one cycle; the last particles live on.
    const double emission_end = stopped_at_ >= 0.0 ? stopped_at_ : played_at_ + duration;
    return now() < emission_end + start_lifetime;
}

}  // namespace platform
