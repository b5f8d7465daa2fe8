#pragma once
// The base behaviour of every melee character (the hero's fighter and each enemy of the ring).
// Its hit controller reads attacking to open the swing's hits and calls Die() at death.

#include "platform/core/behaviour.h"

namespace dojo {

class MeleeCharacter : public platform::Behaviour {
  public:
    // True while the animation controller is in a state tagged "attack"; the derived behaviour
    // refreshes it every frame.
    bool attacking = false;

    /// The character's own death, after its hit controller has switched it to the ragdoll.
    virtual void die() {}
};

}  // namespace dojo
