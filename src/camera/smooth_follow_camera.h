#pragma once
// Keeps a target at a chosen viewport point of this object's camera, gliding there on a
// critically damped spring, and looks at it.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace dojo {

class SmoothFollowCamera : public platform::Cloneable<SmoothFollowCamera, platform::Behaviour> {
  public:
    float damp_time = 0.15f;                     // smoothing time of the spring, seconds
    platform::Ref<platform::GameObject> target;  // what the camera keeps in view; authored
    platform::Vec3 viewport_point{
        0.0f};  // viewport point (x, y fractions; z metres ahead) to hold it at

  protected:
    void on_update() override;

  private:
    platform::Vec3 velocity_{0.0f};  // the spring's speed, carried between frames
};

}  // namespace dojo
