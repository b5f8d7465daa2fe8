#pragma once
// Destroys its object a fixed time after its first frame.

#include "platform/core/behaviour.h"

namespace dojo {

class Destroyer : public platform::Cloneable<Destroyer, platform::Behaviour> {
  public:
    float lifeTime = 0.0f;  // seconds of game time; authored

  protected:
    void on_first_frame() override;
};

}  // namespace dojo
