#pragma once
// Destroys its object once its particle system has nothing left to show.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/particle_system.h"

namespace dojo {

class ParticlesAutoDestroy : public platform::Cloneable<ParticlesAutoDestroy, platform::Behaviour> {
  protected:
    void on_first_frame() override;
    void on_update() override;

  private:
    platform::Ref<platform::ParticleSystem> ps;  // its own particle system
};

}  // namespace dojo
