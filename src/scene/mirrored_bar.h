#pragma once
// A second view of a character's health bars: every frame, once the bars' tweens have moved, its
// own health and white bars take the fills of the source's. The hero's bar over his head shows
// what his bar on the HUD shows.

#include "melee/health_bars.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"

namespace dojo::scene {

class MirroredBar : public platform::Cloneable<MirroredBar, platform::Behaviour> {
  public:
    platform::Ref<HealthBars> source;
    platform::Ref<platform::Image> slider;
    platform::Ref<platform::Image> white_slider;

  protected:
    void on_after_update() override;
};

}  // namespace dojo::scene
