#pragma once
// Exact building blocks of the portable functions: sums and products carried in two doubles
// (the rounding error of each operation kept beside its result), and powers of two built from
// their bits. Plain IEEE arithmetic only; they are exact only while nothing fuses or reorders
// the operations, which the build ensures.

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform::math::portable_detail {

/// The bits of `from` read as a `To` of the same size. The compilers' own builtin: the
/// browser build's standard library is older than std::bit_cast.
template <typename To, typename From>
constexpr To bits_as(From from) {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}

inline constexpr double kPiHi = 0x1.921fb54442d18p+1;   ///< π rounded to double
inline constexpr double kPiLo = 0x1.1a62633145c07p-53;  ///< π − kPiHi
inline constexpr double kHalfPiHi = 0x1.921fb54442d18p+0;
inline constexpr double kHalfPiLo = 0x1.1a62633145c07p-54;
inline constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
/// 1.5 · 2^52: adding and then subtracting it rounds a double below 2^51 to a whole number.
inline constexpr double kRoundToWhole = 0x1.8p52;

/// A value held as hi + lo with |lo| at most about an ulp of hi.
struct DoubleDouble {
    double hi;
    double lo;
};

/// a + b and its exact rounding error, for any a and b.
inline DoubleDouble two_sum(double a, double b) {
    const double s = a + b;
    const double b_part = s - a;
    const double a_part = s - b_part;
    return {s, (a - a_part) + (b - b_part)};
}

/// a + b and its exact rounding error, when |a| >= |b| (or a is 0).
inline DoubleDouble fast_two_sum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

/// a · b and its exact rounding error (Dekker's product: each factor split in two halves of
/// 26 bits whose products are exact), for products far from overflow.
inline DoubleDouble two_product(double a, double b) {
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    const double ca = kSplitter * a;
    const double a_hi = ca - (ca - a);
    const double a_lo = a - a_hi;
    const double cb = kSplitter * b;
    const double b_hi = cb - (cb - b);
    const double b_lo = b - b_hi;
    const double p = a * b;
    return {p, ((a_hi * b_hi - p) + a_hi * b_lo + a_lo * b_hi) + a_lo * b_lo};
}

/// c[0] + z·(c[1] + z·(c[2] + ...)): Horner's rule, from the last coefficient in.
template <std::size_t N>
double horner(double z, const std::array<double, N>& c) {
    double p = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) p = c[i] + z * p;
    return p;
}

/// 2^n for n in the normal range [-1022, 1023].
inline double power_of_two(int n) {
    return bits_as<double>(static_cast<std::uint64_t>(n + 1023) << 52);
}

/// The binary exponent e of a finite, non-zero `x` (|x| = m · 2^e with 1 <= m < 2), subnormals
/// included.
inline int binary_exponent(double x) {
    const auto biased = static_cast<int>((bits_as<std::uint64_t>(x) >> 52) & 0x7ff);
    if (biased == 0) return binary_exponent(x * 0x1p64) - 64;
    return biased - 1023;
}

}  // namespace platform::math::portable_detail
