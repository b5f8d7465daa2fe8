#pragma once
// How a melee fighter, the hero or an enemy, turns to face where it is going.

#include "platform/math/vec.h"

namespace platform {
class Transform;
}

namespace dojo {

/// Turns `body` about the vertical axis towards `way` (its height is ignored) by this frame's
/// share of the turn.
void turn_to_face(platform::Transform& body, platform::Vec3 way, float delta_time);

}  // namespace dojo
