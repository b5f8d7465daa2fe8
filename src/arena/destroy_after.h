#pragma once
// Destroys its object a fixed time after its first frame.

#include "platform/core/behaviour.h"

namespace dojo {

class DestroyAfter : public platform::Cloneable<DestroyAfter, platform::Behaviour> {
  public:
    float seconds = 0.0f;  // seconds of game time; authored

  protected:
    void on_first_frame() override;
};

}  // namespace dojo
