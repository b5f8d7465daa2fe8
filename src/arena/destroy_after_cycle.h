#pragma once
// Destroys its object once one cycle of its particle system and the last particle's life are
// over.

#include "platform/core/behaviour.h"

namespace dojo {

class DestroyAfterCycle : public platform::Cloneable<DestroyAfterCycle, platform::Behaviour> {
  protected:
    void on_first_frame() override;
};

}  // namespace dojo
