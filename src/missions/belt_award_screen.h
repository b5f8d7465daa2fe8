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

class CameraDirector;

class BeltAwardScreen : public platform::Cloneable<BeltAwardScreen, platform::Behaviour> {
  public:
    // Authored with the scene.
    platform::Ref<platform::GameObject> pelvis;  // the hero's waist bone; the belt goes under it
    platform::Ref<platform::GameObject> presented_belt;  // the belt copy this screen made
    platform::Ref<platform::GameObject> background;      // background of the award
    platform::Ref<platform::GameObject> shine;           // shine behind the belt
    platform::Ref<platform::GameObject> ok_button;     // confirm button; its press calls clickbelt
    platform::Ref<platform::GameObject> award_effect;  // effect destroyed on confirmation
    std::vector<platform::Ref<platform::GameObject>> particles;  // not read
    platform::Ref<platform::Image> reward_image;                 // not read
    float belt_distance = 0.011f;  // metres in front of the camera at which the belt is placed

    /// Finds the camera and starts presenting the belt; the boss's death calls it right after
    /// opening this screen.
    void present_belt();
    /// Turns the camera to the award, then shows the belt of the last finished level.
    platform::Routine show_belt_after(float wait_time);
    /// Bound to Okbutton: the belt flies onto the hero, then the menu opens.
    void confirm_belt();
    /// Returns to the main menu 1 s after the belt is on (no advert is shown).
    platform::Routine return_to_menu();

  protected:
    void on_enabled() override;

  private:
    CameraDirector& camera_director() const;

    platform::Ref<platform::GameObject> camera_;  // the object tagged "MainCamera"
};

}  // namespace dojo
