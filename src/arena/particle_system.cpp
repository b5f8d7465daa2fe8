#include "arena/particle_system.h"

#include "platform/core/scene.h"

namespace dojo {

void ParticleSystem::on_created() {
    if (playOnAwake) Play();
}

double ParticleSystem::now() const {
    return scene().time().time();
}

void ParticleSystem::Play() {
    played_at_ = now();
    stopped_at_ = -1.0;
}

void ParticleSystem::Stop() {
    if (isPlaying()) stopped_at_ = now();
}

bool ParticleSystem::isPlaying() const {
    if (played_at_ < 0.0 || stopped_at_ >= 0.0) return false;
    return loop || now() - played_at_ < duration;
}

bool ParticleSystem::IsAlive() const {
    if (played_at_ < 0.0) return false;
    if (isPlaying()) return true;
    // Emission ended at the stop, or at the end of the one cycle; the last particles live on.
    const double emission_end = stopped_at_ >= 0.0 ? stopped_at_ : played_at_ + duration;
    return now() < emission_end + startLifetime;
}

}  // namespace dojo
