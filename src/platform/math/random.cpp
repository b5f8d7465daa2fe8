#include "platform/math/random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/math/portable_math.h"

namespace platform {

Random& Random::global() {
    static Random generator;
    return generator;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Unsigned width so that the full int range does not overflow.
    const auto width = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + below(width));
}

std::uint32_t Random::below(std::uint32_t width) {
    // Lemire's multiply-and-reject: the high half of draw · width is uniform in [0, width) once
    // the few draws whose low half falls under 2^32 mod width are thrown away. Written here
    // rather than taken from <random>, whose distributions differ between standard libraries.
    std::uint64_t product = std::uint64_t{next()} * width;
    auto low = static_cast<std::uint32_t>(product);
    if (low < width) {
        const std::uint32_t threshold = (0u - width) % width;
        while (low < threshold) {
            product = std::uint64_t{next()} * width;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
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
    return {r * math::cos(a), r * math::sin(a), z};
}

Vec3 Random::inside_unit_sphere() {
    // Two statements: the operands of one expression are drawn in an order each compiler picks.
    const Vec3 direction = on_unit_sphere();
    const float radius = math::cbrt(value());
    return direction * radius;
}

Vec2 Random::inside_unit_circle() {
    const float a = range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float r = std::sqrt(value());
    return {r * math::cos(a), r * math::sin(a)};
}

Quat Random::rotation() {
    // Shoemake's method: uniform over the rotation group.
    const float u1 = value(), u2 = value(), u3 = value();
    const float two_pi = 2.0f * std::numbers::pi_v<float>;
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::normalize(Quat(b * math::cos(two_pi * u3), a * math::sin(two_pi * u2),
                               a * math::cos(two_pi * u2), b * math::sin(two_pi * u3)));
}

}  // namespace platform
