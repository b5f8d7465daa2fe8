#pragma once
// The belt award screen (main state 4): presents the belt of the level just finished in front of
// the camera; on confirmation the belt flies onto the hero's waist and the game returns to the
// main menu.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/image.h"

namespace dojo {

class KameraScript;

class earnbelt : public platform::Cloneable<earnbelt, platform::Behaviour> {
  public:
    // Authored with the scene.
    platform::Ref<platform::GameObject> pelvis;    // the hero's waist bone; the belt goes under it
    platform::Ref<platform::GameObject> beltGo;    // the belt copy this screen made
    platform::Ref<platform::GameObject> bg;        // background of the award
    platform::Ref<platform::GameObject> shine;     // shine behind the belt
    platform::Ref<platform::GameObject> Okbutton;  // confirm button; its press calls clickbelt
    platform::Ref<platform::GameObject> anim2;     // effect destroyed on confirmation
    std::vector<platform::Ref<platform::GameObject>> particles;  // not read
    platform::Ref<platform::Image> reward;                       // not read
    float test = 0.011f;  // metres in front of the camera at which the belt is placed

    /// Finds the camera and starts presenting the belt; the boss's death calls it right after
    /// opening this screen.
    void giveBelt();
    /// Turns the camera to the award, then shows the belt of the last finished level.
    platform::Routine insBelt(float waitTime);
    /// Bound to Okbutton: the belt flies onto the hero, then the menu opens.
    void clickbelt();
    /// Returns to the main menu 1 s after the belt is on (no advert is shown).
    platform::Routine showAd();

  protected:
    void on_enabled() override;

  private:
    KameraScript& director() const;

    platform::Ref<platform::GameObject> cam;  // the object tagged "MainCamera"
};

}  // namespace dojo
