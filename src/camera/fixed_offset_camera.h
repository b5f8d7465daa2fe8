#pragma once
// Keeps the camera at the offset from the player it had on its first frame.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace dojo {

class FixedOffsetCamera : public platform::Cloneable<FixedOffsetCamera, platform::Behaviour> {
  public:
    platform::Ref<platform::GameObject> target;  // the followed figure; authored

  protected:
    void on_first_frame() override;
    void on_after_update() override;

  private:
    platform::Vec3 offset_{0.0f};  // camera minus player, taken on the first frame
};

}  // namespace dojo
