// exp2, log2, cbrt and hypot.

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/math/portable_math.h"
#include "platform/math/portable_math_parts.h"

namespace platform::math {
namespace {

using portable_detail::binary_exponent;
using portable_detail::horner;
using portable_detail::kRoundToWhole;
using portable_detail::power_of_two;

constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;
constexpr double kCbrt2 = 0x1.428a2f98d728bp+0;
constexpr double kCbrt4 = 0x1.965fea53d6e3dp+0;
// 1/ln 2 as a part of 32 significant bits (its products with 21-bit numbers are exact) and
// what that part leaves out.
constexpr double kInvLn2Hi = 0x1.7154765200000p+0;
constexpr double kInvLn2Lo = 0x1.705fc2eefa200p-33;
constexpr std::uint64_t kMantissaBits = (std::uint64_t{1} << 52) - 1;

// Taylor coefficients of e^s (s^2 to s^13): for |s| <= ln2 / 2 the first term left out is
// below 2^-57 of the result.
constexpr std::array<double, 12> kExponentialSeries = {
    0x1.0000000000000p-1,  0x1.5555555555555p-3,  0x1.5555555555555p-5,  0x1.1111111111111p-7,
    0x1.6c16c16c16c17p-10, 0x1.a01a01a01a01ap-13, 0x1.a01a01a01a01ap-16, 0x1.71de3a556c734p-19,
    0x1.27e4fb7789f5cp-22, 0x1.ae64567f544e4p-26, 0x1.1eed8eff8d898p-29, 0x1.6124613a86d09p-33,
};

// 2/(2k + 1) for k = 1..11: ln((1 + s)/(1 − s)) = 2s + s·(these times s^2k), for |s| <= 0.172.
constexpr std::array<double, 11> kLogarithmSeries = {
    0x1.5555555555555p-1, 0x1.999999999999ap-2, 0x1.2492492492492p-2, 0x1.c71c71c71c71cp-3,
    0x1.745d1745d1746p-3, 0x1.3b13b13b13b14p-3, 0x1.1111111111111p-3, 0x1.e1e1e1e1e1e1ep-4,
    0x1.af286bca1af28p-4, 0x1.8618618618618p-4, 0x1.642c8590b2164p-4,
};

// x with its exponent replaced by `exponent` (x finite, normal, non-zero).
double with_exponent(double x, int exponent) {
    const auto raw = portable_detail::bits_as<std::uint64_t>(x);
    return portable_detail::bits_as<double>((raw & kMantissaBits) |
                                            (static_cast<std::uint64_t>(exponent + 1023) << 52));
}

}  // namespace

double exp2(double x) {
    if (std::isnan(x)) return x + x;
    if (x >= 1024.0) return std::numeric_limits<double>::infinity();
    if (x < -1075.0) return 0.0;
    const double k = (x + kRoundToWhole) - kRoundToWhole;
    const double r = x - k;  // exact, within [-1/2, 1/2]
    const double s = r * kLn2;
    const double p = horner(s, kExponentialSeries);
    const double e = 1.0 + (s + s * s * p);
    const int n = static_cast<int>(k);
    if (n > 1023) return e * power_of_two(1023) * power_of_two(n - 1023);
    if (n < -1022) return e * power_of_two(n + 60) * 0x1p-60;  // rounds once into the subnormals
    return e * power_of_two(n);
}

double log2(double x) {
    if (std::isnan(x)) return x + x;
    if (x < 0.0) return (x - x) / (x - x);
    if (x == 0.0) return -std::numeric_limits<double>::infinity();
    if (std::isinf(x)) return x;
    int e = binary_exponent(x);
    double m = std::abs(x) < 0x1p-1022 ? with_exponent(x * 0x1p64, 0) : with_exponent(x, 0);
    if (m > kSqrt2) {
        m *= 0.5;
        ++e;
    }
    const double f = m - 1.0;  // exact, within [-0.293, 0.415]
    if (f == 0.0) return e;
    const double s = f / (2.0 + f);
    const double z = s * s;
    const double r = z * horner(z, kLogarithmSeries);
    // ln(1 + f) = f − f²/2 + s·(f²/2 + r), split so that its leading part, cut to 21 bits,
    // multiplies by 1/ln 2's leading part exactly.
    const double half_f2 = 0.5 * f * f;
    const double hi = portable_detail::bits_as<double>(
        portable_detail::bits_as<std::uint64_t>(f - half_f2) & ~std::uint64_t{0xffffffff});
    const double lo = ((f - hi) - half_f2) + s * (half_f2 + r);
    const double value_hi = hi * kInvLn2Hi;
    double value_lo = (lo + hi) * kInvLn2Lo + lo * kInvLn2Hi;
    const double whole = e;
    const double w = whole + value_hi;
    value_lo += (whole - w) + value_hi;
    return value_lo + w;
}

double cbrt(double x) {
    if (x == 0.0 || !(std::abs(x) <= std::numeric_limits<double>::max())) return x + x;
    double a = std::abs(x);
    int scale = 0;
    if (a < 0x1p-1022) {
        a *= 0x1p54;
        scale = -18;
    }
    const int e = binary_exponent(a);
    const int q = (e >= 0 ? e : e - 2) / 3;   // floor(e / 3)
    const int rest = e - 3 * q;               // 0, 1 or 2
    const double m = with_exponent(a, rest);  // a / 2^(3q), in [1, 8)
    // The chord between the cube roots at the ends of m's octave is within 1.3% of the root;
    // two Halley steps take that to a few ulp, and a Newton step rounds it off.
    const double low_root = rest == 0 ? 1.0 : rest == 1 ? kCbrt2 : kCbrt4;
    const double high_root = rest == 0 ? kCbrt2 : rest == 1 ? kCbrt4 : 2.0;
    const double octave = rest == 0 ? 1.0 : rest == 1 ? 2.0 : 4.0;
    double y = low_root + (high_root - low_root) * ((m - octave) / octave);
    for (int i = 0; i < 2; ++i) {
        const double y3 = y * y * y;
        y = y * ((y3 + 2.0 * m) / (2.0 * y3 + m));
    }
    y -= (y * y * y - m) / (3.0 * y * y);
    const double root = y * power_of_two(q + scale);
    return x < 0.0 ? -root : root;
}

float hypot(float x, float y) {
    if (std::isinf(x) || std::isinf(y)) return std::numeric_limits<float>::infinity();
    // Squares of floats are exact in double and cannot overflow it: one rounding, then sqrt.
    const double dx = x, dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

float exp2(float x) {
    return static_cast<float>(exp2(static_cast<double>(x)));
}

float log2(float x) {
    return static_cast<float>(log2(static_cast<double>(x)));
}

float cbrt(float x) {
    return static_cast<float>(cbrt(static_cast<double>(x)));
}

}  // namespace platform::math
