#pragma once
// A brief shake of the view, for impacts. It sits on a camera's object and only changes what is
// drawn: the renderer draws from the shaken view, while the camera's transform, which game code
// reads (rays through taps, follow cameras), never moves. Each kick adds to a trauma that dies
// away within a fraction of a second; the view is offset by the square of it.

#include "platform/core/behaviour.h"
#include "platform/math/vec.h"

namespace platform {

class Camera;

class CameraShake : public Cloneable<CameraShake, Behaviour> {
  public:
    /// The player asked for less motion: kicks do nothing and the view holds still.
    bool reduce_motion = false;
    /// Metres the view moves sideways and up at full trauma.
    float max_offset = 0.14f;
    /// Degrees the view rolls at full trauma.
    float max_roll = 1.2f;
    /// Trauma lost per second of game time (1 is full).
    float decay_per_second = 3.0f;

    /// Adds `amount` (0..1) of trauma, up to full.
    void kick(float amount);
    /// The trauma now (0..1).
    float trauma() const { return trauma_; }
    /// The view's offset now in the camera's own axes (metres; x right, y up), and in z its
    /// roll in degrees. Zero while still or when motion is reduced.
    Vec3 offset() const;

    /// The view matrix to draw `camera` with: its own, shaken by the CameraShake on its
    /// object when there is one.
    static Mat4 shaken_view(const Camera& camera);

  protected:
    void on_update() override;

  private:
    float trauma_ = 0.0f;
    float phase_ = 0.0f;  // seconds of shaking, to walk along the wobble
};

}  // namespace platform
