#pragma once
// The bars of a melee character: health with a trailing white bar, and on the hero's bar the
// experience bar.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"

namespace dojo {

class HitController;

class ProgressBarHealth : public platform::Cloneable<ProgressBarHealth, platform::Behaviour> {
  public:
    // All authored.
    platform::Ref<platform::Image> slider;       // the health bar
    platform::Ref<platform::Image> whiteSlider;  // the white bar behind it
    platform::Ref<platform::Image> expSlider;    // the experience bar (hero only)
    platform::Ref<HitController> enemyMovement;  // whose health is shown (hero's bar too)

    /// Both health bars show health / totalHealth at once.
    void SetHealthBar();
    /// Both health bars move to health / totalHealth over 0.2 s (the white one linearly).
    void UpdateHealthBar();
    /// The experience bar shows the hero's exp / totalExp at once.
    void SetExpBar();
    /// The experience bar moves to the hero's exp / totalExp over 0.2 s.
    void UpdateExpBar();

  private:
    float HealthFraction() const;
    float ExpFraction() const;
};

}  // namespace dojo

#include "melee/hit_controller.h"
