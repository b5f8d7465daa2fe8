/*
 * Turns two animation parameters into a ground speed and a flat heading, keeping no state between
 * calls.
 */
#include "platform/anim/root_motion.h"

#include <algorithm>

#include "platform/math/math.h"

namespace platform {

namespace {
constexpr float kWalkVelocity = 0.1f;  // velocity at which the walk reaches walk_speed
}

float locomotion_speed(float velocity, float walk_speed, float run_speed) {
    const float v = math::clamp01(velocity);
    if (v <= kWalkVelocity) return walk_speed * v / kWalkVelocity;
    // Velocity 0.55 gives (0.55 - 0.1) / 0.9 = 0.5, halfway between the speeds; 0.1 gives 0,
    // meeting the walk line at walk_speed.
    return math::lerp(walk_speed, run_speed, (v - kWalkVelocity) / (1.0f - kWalkVelocity));
}

Vec3 locomotion_heading(Vec3 forward, float direction) {
    const Vec3 flat = math::normalized(Vec3(forward.x, 0.0f, forward.z));
    const float degrees = std::clamp(direction, -1.0f, 1.0f) * 180.0f;
    const Vec3 turned = math::rotate(math::angle_axis(degrees, vec3::up), flat);
    return math::normalized(Vec3(turned.x, 0.0f, turned.z));
}

}  // namespace platform
