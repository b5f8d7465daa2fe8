#pragma once
// The push an explosion gives a body: how strong it is where the body stands and which way it
// points. Rigid bodies and debris bodies share it, so a blast moves both alike.

#include <optional>

#include "platform/math/vec.h"

namespace platform {

struct ExplosionPush {
    /// Newtons (or the force mode's unit), pointing away from the lowered explosion point.
    Vec3 force{0.0f};
    /// World point it acts at: the body's point nearest to the explosion (metres).
    Vec3 point{0.0f};
};

/// The push of an explosion of `force` at `position` (world, metres) falling off linearly to 0
/// at `radius` metres (radius 0: no fall-off), its direction taken from the explosion point
/// lowered by `upwards_modifier` metres. `nearest` is the body's point nearest to the explosion
/// and `centre` its centre of mass. None when the body lies beyond the radius.
std::optional<ExplosionPush> explosion_push(float force, Vec3 position, float radius,
                                            float upwards_modifier, Vec3 nearest, Vec3 centre);

}  // namespace platform
