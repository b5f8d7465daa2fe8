#pragma once
// The on-screen joystick of the melee fights. A touch on the left half of the screen places the
// ring under the finger, dragging moves the knob, releasing puts both back at rest. The player
// fighter reads `Horizontal` and `Vertical` every frame.

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/tween/sequence.h"
#include "platform/ui/on_screen_stick.h"
#include "platform/ui/rect_transform.h"

namespace platform {
struct Touch;
}

namespace dojo {

// Its ring and knob (`ring_rect`, `knob_rect`, authored) come with the on-screen stick.
class TouchJoystick : public platform::Cloneable<TouchJoystick, platform::OnScreenStick> {
  private:
    platform::Vec2 first_press_position_{0.0f};  // where the current touch began, in `rect`'s space
    [[maybe_unused]] platform::Vec2 second_press_position_{0.0f};  // not used
    [[maybe_unused]] platform::Vec2 current_swipe_{0.0f};          // not used

  public:
    platform::Ref<platform::GameObject> character;  // authored; not used
    // The output, each in -1..1, the pair of length at most 1.
    float horizontal = 0.0f;
    float vertical = 0.0f;
    platform::Ref<platform::RectTransform> touch_area;  // touches are placed in its space; authored

  private:
    platform::Sequence sequence_;  // made on the first frame; nothing fills it

  public:
    float knob_travel_scale = 1.0f;  // knob travel factor; authored

  private:
    platform::Vec2 deflection_{0.0f};     // the current deflection, length at most 1
    platform::Vec3 rest_position_{0.0f};  // the ring's resting anchored position

  public:
    /// The output pair (`Horizontal`, `Vertical`).
    platform::Vec2 axes() const;

  protected:
    void on_created() override;
    void on_first_frame() override;
    void on_update() override;
    void on_after_update() override;
    void on_disabled() override;

  private:
    void press(const platform::Touch& touch);
    void drag(const platform::Touch& touch);
    void release();

    // The finger that placed the ring: its release puts the joystick at rest wherever it ends.
    int driver_id_ = -1;
    bool travel_reported_ = false;  // the misauthored-size error is logged once
};

}  // namespace dojo
