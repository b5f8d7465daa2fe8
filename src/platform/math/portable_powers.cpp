// exp, exp2, log, log2, pow, cbrt and hypot.

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/math/portable_math.h"
#include "platform/math/portable_math_parts.h"

namespace platform::math {
namespace {

using portable_detail::binary_exponent;
using portable_detail::DoubleDouble;
using portable_detail::fast_two_sum;
using portable_detail::horner;
using portable_detail::kRoundToWhole;
using portable_detail::power_of_two;
using portable_detail::two_product;
using portable_detail::two_sum;

constexpr double kLn2 = 0x1.62e42fefa39efp-1;
// ln 2 as a part with its low 32 bits clear (its products with whole numbers below 2^20 are
// exact) and what that part leaves out; 1/ln 2.
constexpr double kLn2Hi = 0x1.62e42fee00000p-1;
constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
// The largest x whose e^x is finite, and the x below which e^x rounds to zero.
constexpr double kExpOverflow = 0x1.62e42fefa39efp+9;
constexpr double kExpUnderflow = -0x1.74910d52d3052p+9;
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

// e^s for |s| <= ln2 / 2 (a little beyond is as good).
double exp_near_zero(double s) {
    return 1.0 + (s + s * s * horner(s, kExponentialSeries));
}

// e · 2^n, rounded once also where it falls into the subnormals.
double scaled_by_power_of_two(double e, int n) {
    if (n > 1023) return e * power_of_two(1023) * power_of_two(n - 1023);
    if (n < -1022) return e * power_of_two(n + 60) * 0x1p-60;
    return e * power_of_two(n);
}

// e^(hi + lo) for |lo| far below an ulp of 1 and hi within the finite results' range.
double exp_of_sum(double hi, double lo) {
    const double k = (hi * kInvLn2 + kRoundToWhole) - kRoundToWhole;
    // hi − k·ln 2 in two steps, the first exact; within about [-0.35, 0.35].
    const double r = ((hi - k * kLn2Hi) - k * kLn2Lo) + lo;
    return scaled_by_power_of_two(exp_near_zero(r), static_cast<int>(k));
}

// The logarithm's value where it is not an ordinary number: NaN, negative, zero, infinite.
bool log_special_case(double x, double& value) {
    if (std::isnan(x)) {
        value = x + x;
    } else if (x < 0.0) {
        value = (x - x) / (x - x);
    } else if (x == 0.0) {
        value = -std::numeric_limits<double>::infinity();
    } else if (std::isinf(x)) {
        value = x;
    } else {
        return false;
    }
    return true;
}

// A finite positive x as 2^exponent · (1 + f), f within [-0.293, 0.415], with
// ln(1 + f) = f − half_f2 + tail.
struct LogParts {
    int exponent;
    double f;
    double half_f2;
    double tail;
};

LogParts log_parts(double x) {
    int e = binary_exponent(x);
    double m = x < 0x1p-1022 ? with_exponent(x * 0x1p64, 0) : with_exponent(x, 0);
    if (m > kSqrt2) {
        m *= 0.5;
        ++e;
    }
    const double f = m - 1.0;  // exact
    const double s = f / (2.0 + f);
    const double z = s * s;
    const double r = z * horner(z, kLogarithmSeries);
    const double half_f2 = 0.5 * f * f;
    return {e, f, half_f2, s * (half_f2 + r)};
}

}  // namespace

double exp2(double x) {
    if (std::isnan(x)) return x + x;
    if (x >= 1024.0) return std::numeric_limits<double>::infinity();
    if (x < -1075.0) return 0.0;
    const double k = (x + kRoundToWhole) - kRoundToWhole;
    const double r = x - k;  // exact, within [-1/2, 1/2]
    return scaled_by_power_of_two(exp_near_zero(r * kLn2), static_cast<int>(k));
}

double exp(double x) {
    if (std::isnan(x)) return x + x;
    if (x > kExpOverflow) return std::numeric_limits<double>::infinity();
    if (x < kExpUnderflow) return 0.0;
    return exp_of_sum(x, 0.0);
}

double log2(double x) {
    double special = 0.0;
    if (log_special_case(x, special)) return special;
    const LogParts p = log_parts(x);
    if (p.f == 0.0) return p.exponent;
    // ln(1 + f) split so that its leading part, cut to 21 bits, multiplies by 1/ln 2's leading
    // part exactly.
    const double hi = portable_detail::bits_as<double>(
        portable_detail::bits_as<std::uint64_t>(p.f - p.half_f2) & ~std::uint64_t{0xffffffff});
    const double lo = ((p.f - hi) - p.half_f2) + p.tail;
    const double value_hi = hi * kInvLn2Hi;
    double value_lo = (lo + hi) * kInvLn2Lo + lo * kInvLn2Hi;
    const double whole = p.exponent;
    const double w = whole + value_hi;
    value_lo += (whole - w) + value_hi;
    return value_lo + w;
}

double log(double x) {
    double special = 0.0;
    if (log_special_case(x, special)) return special;
    const LogParts p = log_parts(x);
    const double k = p.exponent;
    // The small terms first, then f and the exact k·ln 2's leading part.
    return k * kLn2Hi - ((p.half_f2 - (p.tail + k * kLn2Lo)) - p.f);
}

namespace {

// ln x for a finite positive x as a sum of two doubles, good to about 2^-70 of ln x's size:
// what pow needs, whose result magnifies the logarithm's error by y.
DoubleDouble log_as_sum(double x) {
    const LogParts p = log_parts(x);
    const double k = p.exponent;
    const DoubleDouble f2 = two_product(p.f, p.f);  // f² exactly: half of it is exact too
    DoubleDouble sum = two_sum(p.f, -0.5 * f2.hi);
    sum.lo += -0.5 * f2.lo + p.tail;
    sum = fast_two_sum(sum.hi, sum.lo);
    const DoubleDouble whole = two_sum(k * kLn2Hi, sum.hi);  // k·kLn2Hi is exact
    return fast_two_sum(whole.hi, whole.lo + sum.lo + k * kLn2Lo);
}

// Whether a finite y is a whole number, and an odd one.
bool is_whole(double y) {
    return std::abs(y) >= 0x1p52 || ((y + kRoundToWhole) - kRoundToWhole) == y;
}
bool is_odd_whole(double y) {
    if (std::abs(y) >= 0x1p53 || !is_whole(y)) return false;
    const double half = 0.5 * y;
    return !is_whole(half);
}

}  // namespace

double pow(double x, double y) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    if (y == 0.0 || x == 1.0) return 1.0;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (std::isinf(y)) {
        if (x == -1.0) return 1.0;
        return (std::abs(x) < 1.0) == (y < 0.0) ? kInf : 0.0;
    }
    const bool odd = is_odd_whole(y);
    if (x == 0.0 || std::isinf(x)) {
        // 0^y and inf^y: zero or infinity, with x's sign for odd whole y.
        const bool big = (x == 0.0) == (y < 0.0);
        const double magnitude = big ? kInf : 0.0;
        return odd && std::signbit(x) ? -magnitude : magnitude;
    }
    if (x < 0.0 && !is_whole(y)) return (x - x) / (x - x);
    const DoubleDouble ln = log_as_sum(std::abs(x));
    const DoubleDouble product = two_product(y, ln.hi);
    const double hi = product.hi;
    const double lo = product.lo + y * ln.lo;
    double magnitude = 0.0;
    if (hi + lo > kExpOverflow)
        magnitude = kInf;
    else if (hi + lo >= kExpUnderflow)
        magnitude = exp_of_sum(hi, lo);
    return x < 0.0 && odd ? -magnitude : magnitude;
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

float exp(float x) {
    return static_cast<float>(exp(static_cast<double>(x)));
}

float log(float x) {
    return static_cast<float>(log(static_cast<double>(x)));
}

float pow(float x, float y) {
    return static_cast<float>(pow(static_cast<double>(x), static_cast<double>(y)));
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
