// atan, atan2, asin and acos: all through one arc tangent, which takes the nearest sixteenth c
// of its argument from a table, atan(a) = atan(c) + atan((a − c) / (1 + a·c)), and sums the
// Taylor series on what is left (at most 1/32).

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/portable_math.h"
#include "platform/math/portable_math_parts.h"

namespace platform::math {
namespace {

using portable_detail::binary_exponent;
using portable_detail::DoubleDouble;
using portable_detail::horner;
using portable_detail::kHalfPiHi;
using portable_detail::kHalfPiLo;
using portable_detail::kPiHi;
using portable_detail::kPiLo;
using portable_detail::kQuarterPi;
using portable_detail::two_product;
using portable_detail::two_sum;

constexpr double kThreeQuarterPi = 0x1.2d97c7f3321d2p+1;

// atan(k/16) for k = 0..16, each as the nearest double and what it leaves out.
constexpr DoubleDouble kAtanOfSixteenths[17] = {
    {0.0, 0.0},
    {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.0657e94db30d0p-1, -0x1.d5b495f6349e6p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

// Taylor coefficients of atan (t^3 to t^13): for |t| <= 1/32 the first term left out is below
// 2^-70 of the result.
constexpr std::array<double, 6> kArcTangentSeries = {
    -0x1.5555555555555p-2, 0x1.999999999999ap-3,  -0x1.2492492492492p-3,
    0x1.c71c71c71c71cp-4,  -0x1.745d1745d1746p-4, 0x1.3b13b13b13b14p-4,
};

double atan_series(double t) {
    const double u = t * t;
    return t + t * u * horner(u, kArcTangentSeries);
}

// atan(a) for 0 <= a.hi + a.lo <= 1, as hi + lo. The reduced argument t is carried with the
// rounding error of its division, which would otherwise cost up to two ulps near 1/16.
DoubleDouble atan_up_to_one(DoubleDouble a) {
    const int k = static_cast<int>(a.hi * 16.0 + 0.5);
    if (k == 0) return {0.0, atan_series(a.hi) + a.lo};
    const double c = k * 0.0625;
    // a − c is exact: the two lie within a factor of two of each other.
    const double numerator = a.hi - c;
    const DoubleDouble ac = two_product(a.hi, c);
    const DoubleDouble one_plus = two_sum(1.0, ac.hi);
    const double denominator = one_plus.hi;
    const double denominator_lo = one_plus.lo + ac.lo + a.lo * c;
    const double t = numerator / denominator;
    const DoubleDouble back = two_product(t, denominator);
    const double t_lo =
        (((numerator - back.hi) - back.lo) + a.lo - t * denominator_lo) / denominator;
    const DoubleDouble base = kAtanOfSixteenths[k];
    return {base.hi, base.lo + (atan_series(t) + t_lo * (1.0 - t * t))};
}

// 1 / a as hi + lo, for a far from overflow and underflow.
DoubleDouble reciprocal(double a) {
    const double inverse = 1.0 / a;
    const DoubleDouble back = two_product(inverse, a);
    return {inverse, ((1.0 - back.hi) - back.lo) / a};
}

// atan(a) for finite a >= 0 given as hi + lo; above 1 it is π/2 − atan(1/a).
DoubleDouble atan_parts(DoubleDouble a) {
    if (a.hi <= 1.0) return atan_up_to_one(a);
    DoubleDouble inverse = reciprocal(a.hi);
    inverse.lo -= inverse.hi * inverse.hi * a.lo;  // 1/(a + lo) = 1/a − lo/a²
    const DoubleDouble inner = atan_up_to_one(inverse);
    const DoubleDouble s = two_sum(kHalfPiHi, -inner.hi);
    return {s.hi, s.lo + (kHalfPiLo - inner.lo)};
}

// y / x as hi + lo, for quotients within 2^±62 and operands far from overflow and underflow.
DoubleDouble quotient(DoubleDouble y, double x) {
    const double q = y.hi / x;
    const DoubleDouble back = two_product(q, x);
    return {q, (((y.hi - back.hi) - back.lo) + y.lo) / x};
}

// y / x for x given as hi + lo, under the same conditions.
DoubleDouble quotient(double y, DoubleDouble x) {
    const double q = y / x.hi;
    const DoubleDouble back = two_product(q, x.hi);
    return {q, (((y - back.hi) - back.lo) - q * x.lo) / x.hi};
}

// sqrt(1 − x²) for 2^-27 <= |x| < 1, as hi + lo: the cosine of an angle whose sine is x.
DoubleDouble cosine_from_sine(double ax) {
    DoubleDouble radicand{0.0, 0.0};
    if (ax < 0.5) {
        const DoubleDouble square = two_product(ax, ax);
        radicand = two_sum(1.0, -square.hi);
        radicand.lo -= square.lo;
    } else {
        // (1 − x)(1 + x), where 1 − x is exact.
        const double below = 1.0 - ax;
        const DoubleDouble above = two_sum(1.0, ax);
        radicand = two_product(below, above.hi);
        radicand.lo += below * above.lo;
    }
    const double root = std::sqrt(radicand.hi);
    const DoubleDouble square = two_product(root, root);
    return {root, (((radicand.hi - square.hi) - square.lo) + radicand.lo) / (2.0 * root)};
}

// π − a for an angle a in [0, π], rounded once.
double pi_minus(DoubleDouble a) {
    const DoubleDouble s = two_sum(kPiHi, -a.hi);
    return s.hi + (s.lo + (kPiLo - a.lo));
}

}  // namespace

double atan(double x) {
    const double ax = std::abs(x);
    if (std::isnan(x)) return x + x;
    if (ax < 0x1p-27) return x;                           // x³/3 is below half an ulp of x
    if (ax > 0x1p66) return std::copysign(kHalfPiHi, x);  // 1/x is below half an ulp of π/2
    const DoubleDouble r = atan_parts({ax, 0.0});
    const double v = r.hi + r.lo;
    return x < 0.0 ? -v : v;
}

double atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const double ax = std::abs(x), ay = std::abs(y);
    const bool x_negative = std::signbit(x);
    double r = 0.0;  // the angle for |y|; y's sign is given to it at the end
    if (ay == 0.0) {
        r = x_negative ? kPiHi : 0.0;
    } else if (ax == 0.0) {
        r = kHalfPiHi;
    } else if (std::isinf(ax)) {
        if (std::isinf(ay)) {
            r = x_negative ? kThreeQuarterPi : kQuarterPi;
        } else {
            r = x_negative ? kPiHi : 0.0;
        }
    } else if (std::isinf(ay)) {
        r = kHalfPiHi;
    } else {
        // Exponents far apart: the quotient could overflow or vanish, and the angle is as good
        // as π/2 or the quotient itself.
        const int ey = binary_exponent(ay), ex = binary_exponent(ax);
        DoubleDouble a{0.0, 0.0};
        if (ey - ex > 60) {
            a = {kHalfPiHi, kHalfPiLo};
        } else if (ey - ex < -60) {
            a = {0.0, ay / ax};
        } else {
            // The angle does not change when both are scaled alike: keep the exact division
            // away from overflow and underflow.
            const double scale = std::max(ey, ex) > 500    ? 0x1p-600
                                 : std::max(ey, ex) < -500 ? 0x1p600
                                                           : 1.0;
            a = atan_parts(quotient(DoubleDouble{ay * scale, 0.0}, ax * scale));
        }
        r = x_negative ? pi_minus(a) : a.hi + a.lo;
    }
    return std::signbit(y) ? -r : r;
}

double asin(double x) {
    const double ax = std::abs(x);
    if (!(ax <= 1.0)) return (x - x) / (x - x);  // NaN outside [-1, 1] and for NaN
    if (ax < 0x1p-26) return x;                  // x³/6 is below half an ulp of x
    if (ax == 1.0) return std::copysign(kHalfPiHi, x);
    const DoubleDouble a = atan_parts(quotient(ax, cosine_from_sine(ax)));
    const double r = a.hi + a.lo;
    return x < 0.0 ? -r : r;
}

double acos(double x) {
    const double ax = std::abs(x);
    if (!(ax <= 1.0)) return (x - x) / (x - x);
    if (ax < 0x1p-60) return kHalfPiHi + (kHalfPiLo - x);
    if (x == 1.0) return 0.0;
    if (x == -1.0) return kPiHi;
    const DoubleDouble a = atan_parts(quotient(cosine_from_sine(ax), ax));
    return x < 0.0 ? pi_minus(a) : a.hi + a.lo;
}

float atan(float x) {
    return static_cast<float>(atan(static_cast<double>(x)));
}

float atan2(float y, float x) {
    return static_cast<float>(atan2(static_cast<double>(y), static_cast<double>(x)));
}

float asin(float x) {
    return static_cast<float>(asin(static_cast<double>(x)));
}

float acos(float x) {
    return static_cast<float>(acos(static_cast<double>(x)));
}

}  // namespace platform::math
