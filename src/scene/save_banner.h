#pragma once
// The strip along the top of the screen that tells the player their progress is not being saved
// (the save cannot be written, or the disk is full), for as long as that lasts. It sits on a
// canvas of its own over every screen and takes no presses.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class Scene;
class Text;
}  // namespace platform

namespace dojo::scene {

/// Shows the save store's saving problem, when there is one, in `strip`'s label.
class SaveBanner : public platform::Cloneable<SaveBanner, platform::Behaviour> {
  public:
    platform::Ref<platform::GameObject> strip;
    platform::Ref<platform::Text> label;

  protected:
    void on_update() override;
};

/// Adds the banner over the screens of `scene`, which needs a save store module to report on.
platform::GameObject& add_save_banner(platform::Scene& scene);

/// A full screen that shows `message` (why the game cannot start) and nothing else.
platform::GameObject& add_message_screen(platform::Scene& scene, const std::string& message);

}  // namespace dojo::scene
