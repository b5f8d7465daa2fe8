#pragma once
// The on-screen joystick of the melee fights. A touch on the left half of the screen places the
// ring under the finger, dragging moves the knob, releasing puts both back at rest. The player
// fighter reads `Horizontal` and `Vertical` every frame.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/tween/sequence.h"
#include "platform/ui/rect_transform.h"

namespace platform {
struct Touch;
}

namespace dojo {

class MobileInputController
    : public platform::Cloneable<MobileInputController, platform::Behaviour> {
  private:
    platform::Vec2 firstPressPos{0.0f};  // where the current touch began, in `rect`'s space
    [[maybe_unused]] platform::Vec2 secondPressPos{0.0f};  // not used
    [[maybe_unused]] platform::Vec2 currentSwipe{0.0f};    // not used

  public:
    platform::Ref<platform::GameObject> character;      // authored; not used
    platform::Ref<platform::RectTransform> Background;  // the joystick ring; authored
    platform::Ref<platform::RectTransform> Knob;        // the joystick knob; authored
    // The output, each in -1..1, the pair of length at most 1.
    float Horizontal = 0.0f;
    float Vertical = 0.0f;
    platform::Ref<platform::RectTransform> rect;  // touches are placed in its space; authored

  private:
    platform::Sequence mySequence;  // made on the first frame; nothing fills it

  public:
    float offset = 1.0f;  // knob travel factor; authored

  private:
    platform::Vec2 PointPosition{0.0f};  // the current deflection, length at most 1
    platform::Vec3 defaultPos{0.0f};     // the ring's resting anchored position

  public:
    /// The output pair (`Horizontal`, `Vertical`).
    platform::Vec2 Coordinate() const;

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
    int driverId_ = -1;
    bool travelReported_ = false;  // the misauthored-size error is logged once
};

}  // namespace dojo
