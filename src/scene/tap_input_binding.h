#pragma once
// The game screen's tap binding: every frame of a tap fight it hands the frame's taps to the game
// manager's tap handler of the running fight type (the side taps of a Normal fight, the enemy
// taps of a GuardSword one). The handlers check for a tap themselves.

#include "platform/core/behaviour.h"

namespace dojo::scene {

class TapInputBinding : public platform::Cloneable<TapInputBinding, platform::Behaviour> {
  protected:
    void on_update() override;
};

}  // namespace dojo::scene
