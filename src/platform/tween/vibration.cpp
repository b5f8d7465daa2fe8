/*
 * Builds the list of offsets that a punch or a shake passes through, one for the end of each
 * swing. Both builders size the list with swing_count, fill it with zeros and write all but the
 * last entry. A shake also draws from the caller's Random, so the number and order of its draws
 * are part of the result.
 */
#include "platform/tween/vibration.h"

#include <algorithm>
#include <cmath>

#include "platform/math/math.h"
#include "platform/math/portable_math.h"

namespace platform::detail {
namespace {

// The fraction is dropped: 10 swings a second over 0.35 seconds gives 3. The floor of 2 keeps n -
// 1 at 1 or more, which the fades divide by.
int swing_count(float duration, int vibrato) {
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

// A unit vector at right angles to `v` (unit), turned at random about it.
Vec3 perpendicular(Vec3 v, Random& random) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const Vec3 c = glm::cross(v, random.on_unit_sphere());
        const float len = glm::length(c);
        // A draw almost parallel to `v` leaves a cross product too short to divide by, so another
        // is tried.
        if (len > 1e-3f) return c / len;
    }
    const Vec3 other = std::abs(v.x) < 0.9f ? vec3::right : vec3::up;
    return glm::normalize(glm::cross(v, other));
}

}  // namespace

std::vector<Vec3> punch_path(Vec3 punch, float duration, int vibrato, float elasticity) {
    const int n = swing_count(duration, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vec3> path(static_cast<std::size_t>(n), vec3::zero);
    for (int i = 0; i < n - 1; ++i) {
        // With n = 5 and elasticity 0.5 the multiples of `punch` are 1, -0.375, 0.5, -0.125 and
        // the closing 0.
        const float decay = 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);
        path[static_cast<std::size_t>(i)] =
            i % 2 == 0 ? punch * decay : -punch * (decay * elasticity);
    }
    return path;
}

std::vector<Vec3> shake_path(Vec3 strength, float duration, int vibrato, float randomness_degrees,
                             bool fade_out, Random& random) {
    const int n = swing_count(duration, vibrato);
    const float spread = glm::radians(std::clamp(randomness_degrees, 0.0f, 180.0f));
    std::vector<Vec3> path(static_cast<std::size_t>(n), vec3::zero);
    Vec3 direction = random.on_unit_sphere();
    for (int i = 0; i < n - 1; ++i) {
        if (i > 0) {
            const float angle = random.range(-spread, spread);
            // The axis is at right angles to the reversed direction too, so the swing turns by the
            // whole angle.
            direction =
                math::angle_axis_radians(angle, perpendicular(direction, random)) * -direction;
        }
        const float fade =
            fade_out ? 1.0f - static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
        path[static_cast<std::size_t>(i)] = direction * strength * fade;
    }
    return path;
}

}  // namespace platform::detail
