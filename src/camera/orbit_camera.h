#pragma once
// Keeps the camera at a fixed offset from a target, optionally orbiting it about the world up
// axis at a steady angular speed.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace dojo {

class OrbitCamera : public platform::Cloneable<OrbitCamera, platform::Behaviour> {
  public:
    platform::Ref<platform::GameObject> target;  // the orbit's centre; authored
    float angular_speed = 0.0f;                  // degrees per second about world up; authored

  protected:
    void on_first_frame() override;
    void on_after_update() override;

  private:
    platform::Vec3 initial_offset_{0.0f};  // camera minus target on the first frame
    platform::Vec3 current_offset_{0.0f};  // camera minus target now
};

}  // namespace dojo
