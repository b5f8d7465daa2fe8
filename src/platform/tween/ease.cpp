/*
 * Turns a time fraction into a progress fraction by picking one formula per curve, and translates
 * curves to and from their names. Both name lookups share one table indexed by the enum's value,
 * so its order must follow the order of Ease. The in-out curves are written as two halves that
 * meet at t = 0.5. Nothing here keeps state between calls.
 */
#include "platform/tween/ease.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "platform/math/portable_math.h"

namespace platform {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
// Sets how far the Back curves overshoot: with this value InBack dips to about -0.1 near t = 0.42.
constexpr float back_overshoot = 1.70158f;
// Elastic: amplitude 1, period 0.3 (0.45 for InOut, Penner's choice), written in the
// phase form that the period and the quarter-period shift reduce to.
constexpr float elastic_phase = 2.0f * pi / 3.0f;
// The in-out formula multiplies t by 20, so this phase gives a period of 4.5 / 20 = 0.225 of the
// whole time, which is 0.45 of each half.
constexpr float elastic_phase_in_out = 2.0f * pi / 4.5f;

// Four parabolas of equal steepness. Since n is d squared, the first reaches 1 exactly at t = 1/d;
// the others are shifted to their own low points at 0.75, 0.9375 and 0.984375. For t = 0.5 the
// second applies: 0.5 - 0.5455 = -0.0455, giving about 0.0156 + 0.75 = 0.7656.
float out_bounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// v to a whole power by repeated products, which come out the same on every build (the C
// library's pow does not).
float power(float v, int n) {
    float p = v;
    for (int i = 1; i < n; ++i) p *= v;
    return p;
}

float in_out_power(float t, int n) {
    return t < 0.5f ? power(2.0f, n - 1) * power(t, n) : 1.0f - power(-2.0f * t + 2.0f, n) / 2.0f;
}

constexpr std::array<std::string_view, 31> names = {
    "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
    "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
    "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
    "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
    "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
    "InOutBounce",
};
// Catches a curve added to only one of the two lists, but not two names in the wrong order,
// because it compares counts alone.
static_assert(static_cast<std::size_t>(Ease::InOutBounce) + 1 == names.size());

// Folds ASCII letters by hand, so the result does not depend on the locale.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

// A NaN fails the test t > 0 and therefore gives 0 as well.
float evaluate(Ease ease, float t) {
    // The ends are pinned so that every curve lands exactly, whatever its rounding.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - math::cos(t * pi / 2.0f);
        case Ease::OutSine:
            return math::sin(t * pi / 2.0f);
        case Ease::InOutSine:
            return -(math::cos(pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return in_out_power(t, 2);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - power(1.0f - t, 3);
        case Ease::InOutCubic:
            return in_out_power(t, 3);
        case Ease::InQuart:
            return power(t, 4);
        case Ease::OutQuart:
            return 1.0f - power(1.0f - t, 4);
        case Ease::InOutQuart:
            return in_out_power(t, 4);
        case Ease::InQuint:
            return power(t, 5);
        case Ease::OutQuint:
            return 1.0f - power(1.0f - t, 5);
        case Ease::InOutQuint:
            return in_out_power(t, 5);
        case Ease::InExpo:
            // At t = 0 this formula would give 2^-10, about 0.001, and not 0; the pinned ends
            // above hide that small jump.
            return math::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - math::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? math::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - math::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - power(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
        case Ease::InBack: {
            constexpr float c = back_overshoot;
            return (c + 1.0f) * t * t * t - c * t * t;
        }
        case Ease::OutBack: {
            constexpr float c = back_overshoot;
            // u runs from -1 to 0, which makes this InBack mirrored: 1 - InBack(1 - t), peaking
            // near 1.1.
            const float u = t - 1.0f;
            return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
        }
        case Ease::InOutBack: {
            // Each half is scaled down by two, so the larger constant is needed to keep the
            // overshoot at about 0.1.
            constexpr float c = back_overshoot * 1.525f;
            if (t < 0.5f) return (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f;
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            return -math::exp2(10.0f * t - 10.0f) * math::sin((10.0f * t - 10.75f) * elastic_phase);
        case Ease::OutElastic:
            return math::exp2(-10.0f * t) * math::sin((10.0f * t - 0.75f) * elastic_phase) + 1.0f;
        case Ease::InOutElastic: {
            // Both halves share this sine. At t = 0.5 the angle is -1.125 * 2π / 4.5 = -π/2, so s
            // is -1 and either branch gives 0.5.
            const float s = math::sin((20.0f * t - 11.125f) * elastic_phase_in_out);
            return t < 0.5f ? -(math::exp2(20.0f * t - 10.0f) * s) / 2.0f
                            : (math::exp2(-20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - out_bounce(1.0f - t);
        case Ease::OutBounce:
            return out_bounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - out_bounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + out_bounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only when `ease` holds a number outside the enumerators, for instance after a cast;
    // it then acts as Linear.
    return t;
}

std::optional<Ease> ease_from_name(std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (same_name(names[i], name)) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

std::string_view ease_name(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    // The range check covers values cast from elsewhere. "Unknown" is not in the table, so
    // ease_from_name gives nothing for it.
    return i < names.size() ? names[i] : std::string_view("Unknown");
}

}  // namespace platform
