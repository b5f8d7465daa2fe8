#pragma once
// The swings of a punch or a shake: the offset from the start value at the end of each swing.
// The last offset is always zero, so the value comes back exactly to where it started.
// Internal to the tween library.

#include <vector>

#include "platform/math/random.h"
#include "platform/math/vec.h"

namespace platform::detail {

/// Swings of a punch: out along `punch`, back past the start by `elasticity` (0–1) of it, each
/// swing smaller, `vibrato` swings a second over `duration` seconds.
std::vector<Vec3> punch_path(Vec3 punch, float duration, int vibrato, float elasticity);

/// Swings of a shake: each swing turns from the opposite of the last by up to
/// `randomness_degrees` (0–180), scaled per axis by `strength`, fading to nothing if `fade_out`.
std::vector<Vec3> shake_path(Vec3 strength, float duration, int vibrato, float randomness_degrees,
                             bool fade_out, Random& random);

}  // namespace platform::detail
