#pragma once
// The bars of a melee character: health with a trailing white bar, and on the hero's bar the
// experience bar.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"

namespace dojo {

class HitController;

class HealthBars : public platform::Cloneable<HealthBars, platform::Behaviour> {
  public:
    // All authored.
    platform::Ref<platform::Image> health_bar;      // the health bar
    platform::Ref<platform::Image> trailing_bar;    // the white bar behind it
    platform::Ref<platform::Image> experience_bar;  // the experience bar (hero only)
    platform::Ref<HitController> hit_controller;    // whose health is shown (hero's bar too)

    /// Both health bars show health / max_health at once.
    void set_health_bar();
    /// Both health bars move to health / max_health over 0.2 s (the white one linearly).
    void update_health_bar();
    /// The experience bar shows the hero's exp / max_experience at once.
    void set_experience_bar();
    /// The experience bar moves to the hero's exp / max_experience over 0.2 s.
    void update_experience_bar();

  private:
    float health_fraction() const;
    float experience_fraction() const;
};

}  // namespace dojo

#include "melee/hit_controller.h"
