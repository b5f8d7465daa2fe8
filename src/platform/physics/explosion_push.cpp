/*
 * Turns an explosion into one force acting at the body's nearest point: strength fades with the
 * real distance, while direction comes from the lowered point.
 */
#include "platform/physics/explosion_push.h"

#include "platform/math/math.h"

namespace platform {

std::optional<ExplosionPush> explosion_push(float force, Vec3 position, float radius,
                                            float upwards_modifier, Vec3 nearest, Vec3 centre) {
    const float distance = glm::length(nearest - position);
    if (radius > 0.0f && distance > radius) return std::nullopt;
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    const Vec3 from = position - vec3::up * upwards_modifier;
    Vec3 dir = math::normalized(nearest - from);
    // A lowered point exactly on the nearest point gives no direction.
    if (dir == Vec3(0.0f)) dir = math::normalized(centre - from);
    if (dir == Vec3(0.0f)) dir = vec3::up;
    return ExplosionPush{dir * (force * falloff), nearest};
}

}  // namespace platform
