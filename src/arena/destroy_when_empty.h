#pragma once
// Destroys its object once its particle system has nothing left to show.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/particle_system.h"

namespace dojo {

class DestroyWhenEmpty : public platform::Cloneable<DestroyWhenEmpty, platform::Behaviour> {
  protected:
    void on_first_frame() override;
    void on_update() override;

  private:
    platform::Ref<platform::ParticleSystem> particles_;  // its own particle system
};

}  // namespace dojo
