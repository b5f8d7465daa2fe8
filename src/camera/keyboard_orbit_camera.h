#pragma once
// A keyboard-steered follow camera on the object tagged "Player": Q and E turn the view about
// the player, F freezes the camera in place (it still looks at the player) and frees it again.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace dojo {

class KeyboardOrbitCamera : public platform::Cloneable<KeyboardOrbitCamera, platform::Behaviour> {
  public:
    float turn_speed = 0.0f;       // degrees per frame while Q or E is held; authored
    float offset_distance = 0.0f;  // metres behind the player; authored
    float offset_height = 0.0f;    // metres above the player; authored
    float smoothing = 0.0f;        // fraction of the way covered per second; authored

  protected:
    void on_first_frame() override;
    void on_update() override;
    void on_after_update() override;

  private:
    platform::Ref<platform::GameObject> target_;  // the object tagged "Player"
    float turn_input_ = 0.0f;                     // -1, 0 or +1 from the keys
    platform::Vec3 offset_{0.0f};
    platform::Vec3 last_position_{0.0f};  // the camera's position after the last frame
    bool following_ = true;
};

}  // namespace dojo
