#pragma once
// Sits on the limp bodies ordinary enemies leave behind: each one that appears in a story fight
// charges the hero's rage gauge by one kill.

#include "platform/core/behaviour.h"

namespace dojo::scene {

class RageCharge : public platform::Cloneable<RageCharge, platform::Behaviour> {
  protected:
    void on_first_frame() override;
};

}  // namespace dojo::scene
