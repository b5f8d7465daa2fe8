// sin, cos and tan: the argument is reduced to a remainder within about π/4 of a multiple of
// π/2, carried in two doubles, and the Taylor series of sine or cosine is summed on it.

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/math/portable_math.h"
#include "platform/math/portable_math_parts.h"

namespace platform::math {
namespace {

using portable_detail::DoubleDouble;
using portable_detail::fast_two_sum;
using portable_detail::horner;
using portable_detail::kHalfPiHi;
using portable_detail::kHalfPiLo;
using portable_detail::kQuarterPi;
using portable_detail::kRoundToWhole;
using portable_detail::power_of_two;
using portable_detail::two_product;
using portable_detail::two_sum;

// x = quadrant · π/2 + remainder.
struct QuarterTurns {
    int quadrant;  // taken mod 4
    DoubleDouble remainder;
};

constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// π/2 in four parts, the first three of 33 bits, so that a whole number of quarter turns below
// 2^20 times each of them is exact.
constexpr double kHalfPiPart1 = 0x1.921fb54400000p+0;
constexpr double kHalfPiPart2 = 0x1.0b4611a600000p-34;
constexpr double kHalfPiPart3 = 0x1.3198a2e000000p-69;
constexpr double kHalfPiPart4 = 0x1.b839a252049c1p-104;
// Below this the four-part reduction is used; above it the exact one.
constexpr double kShortReductionLimit = 0x1p20;

// The first 1280 bits of 2/π after the point, 32 to a word, most significant first: enough for
// the exact reduction of the largest double.
constexpr std::uint32_t kTwoOverPiBits[] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561,
    0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484,
    0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B,
    0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D,
};
constexpr int kTwoOverPiWords = sizeof kTwoOverPiBits / sizeof kTwoOverPiBits[0];

// Taylor coefficients of sine (x^3 to x^19) and cosine (x^4 to x^20): on |x| <= π/4 the first
// term left out is below 2^-70 of the result.
constexpr std::array<double, 9> kSineSeries = {
    -0x1.5555555555555p-3,  0x1.1111111111111p-7,   -0x1.a01a01a01a01ap-13,
    0x1.71de3a556c734p-19,  -0x1.ae64567f544e4p-26, 0x1.6124613a86d09p-33,
    -0x1.ae7f3e733b81fp-41, 0x1.952c77030ad4ap-49,  -0x1.2f49b46814157p-57,
};
constexpr std::array<double, 9> kCosineSeries = {
    0x1.5555555555555p-5,   -0x1.6c16c16c16c17p-10, 0x1.a01a01a01a01ap-16,
    -0x1.27e4fb7789f5cp-22, 0x1.1eed8eff8d898p-29,  -0x1.93974a8c07c9dp-37,
    0x1.ae7f3e733b81fp-45,  -0x1.6827863b97d97p-53, 0x1.e542ba4020225p-62,
};

// Bits [first_bit, first_bit + 32) of 2/π, bit 1 being the first after the point (bits at or
// before the point are 0).
std::uint32_t two_over_pi_word(int first_bit) {
    const int start = first_bit - 1;
    if (start <= -32) return 0;
    if (start < 0) return kTwoOverPiBits[0] >> -start;
    const int word = start / 32, shift = start % 32;
    const std::uint32_t high = word < kTwoOverPiWords ? kTwoOverPiBits[word] : 0u;
    if (shift == 0) return high;
    const std::uint32_t low = word + 1 < kTwoOverPiWords ? kTwoOverPiBits[word + 1] : 0u;
    return (high << shift) | (low >> (32 - shift));
}

// `count` (at most 64) bits of a little-endian limb number, starting at bit `lowest` (bits
// below bit 0 read as 0).
std::uint64_t bits_of(const std::uint32_t* limbs, int limb_count, int lowest, int count) {
    std::uint64_t out = 0;
    for (int i = count - 1; i >= 0; --i) {
        const int bit = lowest + i;
        const bool set =
            bit >= 0 && bit / 32 < limb_count && ((limbs[bit / 32] >> (bit % 32)) & 1u);
        out = (out << 1) | (set ? 1u : 0u);
    }
    return out;
}

// Payne and Hanek's exact reduction for |x| >= 2^20: x · 2/π is formed as a fixed-point number
// from the bits of 2/π that matter for x's exponent, with 192 bits after the point.
QuarterTurns reduce_exactly(double ax) {
    const auto raw = portable_detail::bits_as<std::uint64_t>(ax);
    const int exponent = static_cast<int>(raw >> 52) - 1075;  // ax = mantissa · 2^exponent
    const std::uint64_t mantissa =
        (raw & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    // A window of 224 bits of 2/π starting at bit exponent − 31: the bits before it only add
    // multiples of four quarter turns, those after it less than 2^-139 of one.
    std::uint32_t window[7];
    for (int i = 0; i < 7; ++i) window[6 - i] = two_over_pi_word(exponent - 31 + 32 * i);
    const std::uint32_t factor[2] = {static_cast<std::uint32_t>(mantissa),
                                     static_cast<std::uint32_t>(mantissa >> 32)};
    // product = mantissa · window; its point lies between limbs 5 and 6.
    std::uint32_t product[9] = {};
    for (int j = 0; j < 2; ++j) {
        std::uint64_t carry = 0;
        for (int i = 0; i < 7; ++i) {
            const std::uint64_t t = std::uint64_t{factor[j]} * window[i] + product[i + j] + carry;
            product[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        product[7 + j] = static_cast<std::uint32_t>(carry);
    }
    int quadrant = static_cast<int>(product[6] & 3u);
    std::uint32_t* fraction = product;  // limbs 0 to 5
    bool negative = false;
    if (fraction[5] & 0x80000000u) {
        // Past half a quarter turn: count the next one and take what is left as negative.
        ++quadrant;
        negative = true;
        std::uint64_t borrow = 0;
        for (int i = 0; i < 6; ++i) {
            const std::uint64_t t = std::uint64_t{0} - fraction[i] - borrow;
            fraction[i] = static_cast<std::uint32_t>(t);
            borrow = (t >> 32) & 1u;
        }
    }
    int top = 191;
    while (top >= 0 && !((fraction[top / 32] >> (top % 32)) & 1u)) --top;
    if (top < 0) return {quadrant, {0.0, 0.0}};
    // The fraction's leading 106 bits as two doubles; bit i weighs 2^(i − 192).
    const auto hi_bits = bits_of(fraction, 6, top - 52, 53);
    const auto lo_bits = bits_of(fraction, 6, top - 105, 53);
    const double hi = static_cast<double>(hi_bits) * power_of_two(top - 52 - 192);
    const double lo = static_cast<double>(lo_bits) * power_of_two(top - 105 - 192);
    // remainder = (hi + lo) · π/2, in quarter turns turned into radians.
    DoubleDouble r = two_product(hi, kHalfPiHi);
    r.lo += hi * kHalfPiLo + lo * kHalfPiHi;
    r = fast_two_sum(r.hi, r.lo);
    if (negative) r = {-r.hi, -r.lo};
    return {quadrant, r};
}

// Cody and Waite's reduction for |x| < 2^20: x − k·π/2 with π/2 in four parts.
QuarterTurns reduce_short(double ax) {
    const double k = (ax * kTwoOverPi + kRoundToWhole) - kRoundToWhole;
    const double t = ax - k * kHalfPiPart1;  // exact: k·part1 is, and lies within 2x of ax
    const DoubleDouble a = two_sum(t, -(k * kHalfPiPart2));
    const DoubleDouble b = two_sum(a.hi, -(k * kHalfPiPart3));
    const double lo = (a.lo + b.lo) - k * kHalfPiPart4;
    return {static_cast<int>(k), fast_two_sum(b.hi, lo)};
}

QuarterTurns reduce(double ax) {
    if (ax <= kQuarterPi) return {0, {ax, 0.0}};
    if (ax < kShortReductionLimit) return reduce_short(ax);
    return reduce_exactly(ax);
}

// sin(r + tail) for |r| <= about π/4 and |tail| at most an ulp of r.
double sin_kernel(DoubleDouble r) {
    const double x = r.hi;
    const double z = x * x;
    const double p = horner(z, kSineSeries);
    // The tail moves the sine by tail · cos(x).
    return x + (x * z * p + r.lo * (1.0 - 0.5 * z));
}

// cos(r + tail) for |r| <= about π/4 and |tail| at most an ulp of r.
double cos_kernel(DoubleDouble r) {
    const double x = r.hi;
    const double z = x * x;
    const double q = horner(z, kCosineSeries);
    const double half_z = 0.5 * z;
    const double w = 1.0 - half_z;
    // (1 − w) − z/2 is the rounding error of w, added back with the small terms; the tail moves
    // the cosine by −tail · sin(x).
    return w + (((1.0 - w) - half_z) + (z * z * q - x * r.lo));
}

bool finite_double(double x) {
    return std::abs(x) <= std::numeric_limits<double>::max();
}

}  // namespace

double sin(double x) {
    const double ax = std::abs(x);
    if (!finite_double(ax)) return x - x;  // NaN for NaN and the infinities
    if (ax < 0x1p-26) return x;            // x³/6 is below half an ulp of x
    const QuarterTurns q = reduce(ax);
    double s = 0.0;
    switch (q.quadrant & 3) {
        case 0:
            s = sin_kernel(q.remainder);
            break;
        case 1:
            s = cos_kernel(q.remainder);
            break;
        case 2:
            s = -sin_kernel(q.remainder);
            break;
        default:
            s = -cos_kernel(q.remainder);
            break;
    }
    return x < 0.0 ? -s : s;
}

double cos(double x) {
    const double ax = std::abs(x);
    if (!finite_double(ax)) return x - x;
    if (ax < 0x1p-27) return 1.0;  // x²/2 is below half an ulp of 1
    const QuarterTurns q = reduce(ax);
    switch (q.quadrant & 3) {
        case 0:
            return cos_kernel(q.remainder);
        case 1:
            return -sin_kernel(q.remainder);
        case 2:
            return -cos_kernel(q.remainder);
        default:
            return sin_kernel(q.remainder);
    }
}

double tan(double x) {
    const double ax = std::abs(x);
    if (!finite_double(ax)) return x - x;
    if (ax < 0x1p-27) return x;  // x³/3 is below half an ulp of x
    const QuarterTurns q = reduce(ax);
    const double s = sin_kernel(q.remainder), c = cos_kernel(q.remainder);
    const double t = (q.quadrant & 1) ? -c / s : s / c;
    return x < 0.0 ? -t : t;
}

float sin(float x) {
    return static_cast<float>(sin(static_cast<double>(x)));
}

float cos(float x) {
    return static_cast<float>(cos(static_cast<double>(x)));
}

float tan(float x) {
    return static_cast<float>(tan(static_cast<double>(x)));
}

}  // namespace platform::math
