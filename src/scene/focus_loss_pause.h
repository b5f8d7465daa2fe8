#pragma once
// On the game screen: when the window loses focus during a fight (the player switched away), the
// mission screen opens as its MISSIONS button opens it, pausing the fight until the player comes
// back and leaves it.

#include "platform/core/behaviour.h"

namespace dojo::scene {

class FocusLossPause : public platform::Cloneable<FocusLossPause, platform::Behaviour> {
  protected:
    void on_update() override;
};

}  // namespace dojo::scene
