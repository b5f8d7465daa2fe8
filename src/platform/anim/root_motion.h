#pragma once
// How locomotion states move a character: a ground speed from the "velocity" parameter and a
// heading turned from the object's forward by the "direction" parameter.

#include "platform/math/vec.h"

namespace platform {

/// Ground speed in metres per second for `velocity` (clamped to 0–1): rising linearly from 0 to
/// `walk_speed` at 0.1, then blending to `run_speed` at 1.
float locomotion_speed(float velocity, float walk_speed, float run_speed);

/// Horizontal unit heading: `forward` turned about world up by `direction` (clamped to −1..1)
/// × 180 degrees, positive to the right; zero when `forward` is vertical.
Vec3 locomotion_heading(Vec3 forward, float direction);

}  // namespace platform
