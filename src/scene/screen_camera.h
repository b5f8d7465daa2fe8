#pragma once
// A screen that frames the hero its own way shows the view of its own camera while it is open:
// the camera is switched on with the screen and off when the screen closes, and, with a depth
// above the director's, its view is the one drawn.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"

namespace dojo::scene {

class ScreenCamera : public platform::Cloneable<ScreenCamera, platform::Behaviour> {
  public:
    platform::Ref<platform::Camera> camera;

  protected:
    void on_enabled() override;
    void on_disabled() override;
};

/// Gives `screen` the view of `camera` while it is open; the camera is off until then.
void show_camera_with(platform::GameObject& screen, platform::Camera& camera);

}  // namespace dojo::scene
