#pragma once
// Sits on the object of the hero's sword trigger (which has its own kinematic body, so that its
// contacts stay apart from the body trigger's) and hands every enter to the hero's Character.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace dojo {

class HeroStrike;

class HeroSwordContact : public platform::Cloneable<HeroSwordContact, platform::Behaviour> {
  public:
    // The hero whose sword this is; when left unset, the Character on an ancestor.
    platform::Ref<HeroStrike> hero_strike;

  protected:
    void on_trigger_enter(platform::Collider& other) override;
};

}  // namespace dojo
