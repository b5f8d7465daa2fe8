#include "platform/math/random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

Random& Random::global() {
    static Random generator;
    return generator;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Unsigned width so that the full int range does not overflow.
    const auto width = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    std::uniform_int_distribution<std::uint32_t> d(0, width - 1);
    return static_cast<int>(static_cast<std::int64_t>(min) + d(engine_));
}

float Random::range(float min, float max) {
    if (max < min) std::swap(min, max);
    // Draw on 24 bits and map so that both ends can come out exactly.
    const std::uint32_t bits = next() >> 8;
    const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    // Weighted form: exact at t = 0 and t = 1 and no overflow for far-apart ends; the clamp
    // keeps rounding in between from stepping outside.
    return std::clamp(min * (1.0f - t) + max * t, min, max);
}

Vec3 Random::on_unit_sphere() {
    const float z = range(-1.0f, 1.0f);
    const float a = range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Vec3 Random::inside_unit_sphere() {
    return on_unit_sphere() * std::cbrt(value());
}

Vec2 Random::inside_unit_circle() {
    const float a = range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float r = std::sqrt(value());
    return {r * std::cos(a), r * std::sin(a)};
}

Quat Random::rotation() {
    // Shoemake's method: uniform over the rotation group.
    const float u1 = value(), u2 = value(), u3 = value();
    const float two_pi = 2.0f * std::numbers::pi_v<float>;
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::normalize(Quat(b * std::cos(two_pi * u3), a * std::sin(two_pi * u2),
                               a * std::cos(two_pi * u2), b * std::sin(two_pi * u3)));
}

}  // namespace platform
