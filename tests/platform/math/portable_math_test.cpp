// The portable elementary functions: their error against the C library's long double functions
// over wide ranges, the standard's special values, exact reduction of huge arguments, and the
// bits that every build must give alike.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "../../table_case.h"
#include "platform/math/portable_math.h"

namespace platform::math {
namespace {

// Measures the portable functions in two ways. The table-driven suites and the atan2 test draw
// arguments from a seeded Samples, call the function and a std reference on the same argument, and
// turn the difference into ulps with ulps_off or float_ulps_off. The other tests mostly compare
// single results bit for bit through same_bits. Unqualified calls such as sin(x) mean the
// functions under test, while std:: marks the reference, so the qualifier must not be dropped or
// added casually.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A small generator of its own, so that the samples do not depend on the engine's.
struct Samples {
    // The whole state of the generator: equal seeds give equal sequences, and each test builds its
    // own Samples, so tests do not disturb one another.
    std::uint64_t state;
    // Steps the state by a fixed odd constant, then scrambles a copy with shifts and
    // multiplications. Unsigned arithmetic wraps, so overflow is part of the method.
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, which a double holds exactly, and scales them into [0, 1). The
    // largest result is 1 - 2^-53.
    double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }
    // Uniform in [lo, hi], or uniform in the exponent (lo > 0) when `by_exponent`.
    double in(double lo, double hi, bool by_exponent) {
        if (!by_exponent) return lo + (hi - lo) * unit();
        // Picks evenly between the logarithms and raises two to the result. From 1e-300 to 1e300,
        // even sampling would almost never land below 1e297; this reaches small and large sizes
        // alike.
        return std::exp2(std::log2(lo) + (std::log2(hi) - std::log2(lo)) * unit());
    }
};

// |got − reference| in ulps of the double nearest the reference.
double ulps_off(double got, long double reference) {
    // NaN minus NaN is NaN, so agreement on NaN needs its own answer.
    if (std::isnan(got) && std::isnan(reference)) return 0.0;
    int exponent = 0;
    // frexp writes the reference as m · 2^exponent with m in [0.5, 1), so the last of a double's
    // 53 bits is worth 2^(exponent - 53). For 1.0 the exponent is 1 and the ulp 2^-52.
    std::frexp(reference, &exponent);
    // Subnormals are all spaced 2^-1074 apart, so the ulp stops shrinking there.
    const long double ulp = std::ldexp(1.0L, std::max(exponent - 53, -1074));
    // The subtraction is done in long double so that, where that type is wider, fractions of an
    // ulp survive.
    return static_cast<double>(std::fabs(static_cast<long double>(got) - reference) / ulp);
}

// The same for a float result against a double reference.
double float_ulps_off(float got, double reference) {
    int exponent = 0;
    std::frexp(reference, &exponent);
    // A float has 24 significant bits and its subnormals are 2^-149 apart. For a reference of 1.0
    // the ulp is 2^-23.
    const double ulp = std::ldexp(1.0, std::max(exponent - 24, -149));
    return std::fabs(static_cast<double>(got) - reference) / ulp;
}

// One function in its double, float and reference forms, with the arguments to sample. The double
// form is held to max_ulps; the float form has one fixed bound for all rows.
struct AccuracyCase : test_tables::Named {
    double (*portable)(double);
    long double (*reference)(long double);
    float (*portable_float)(float);
    // With by_exponent, lo must be above zero, since its logarithm is taken.
    double lo, hi;
    bool by_exponent;  // samples spread over the exponents rather than evenly
    // Negates about half the samples, so lo and hi then act as sizes rather than as the ends of
    // the range.
    bool both_signs;
    double max_ulps;
};

class PortableMathAccuracy : public ::testing::TestWithParam<AccuracyCase> {};

// Keeps the largest error and its argument, and checks them after the loop, so a failure reports
// the worst sample instead of the first bad one. The hexfloat argument can be pasted back without
// loss.
TEST_P(PortableMathAccuracy, StaysWithinItsUlpsOfTheCLibrarysLongDoubleResult) {
    const AccuracyCase& c = GetParam();
    Samples samples{0x5eed};
    double worst = 0.0, worst_x = 0.0, worst_float = 0.0, worst_float_x = 0.0;
    for (int i = 0; i < 100000; ++i) {
        double x = samples.in(c.lo, c.hi, c.by_exponent);
        // The sign costs a second draw, made only for two-sided rows, so switching both_signs
        // changes the samples that follow too.
        if (c.both_signs && (samples.next() & 1u)) x = -x;
        const double off = ulps_off(c.portable(x), c.reference(x));
        if (off > worst) worst = off, worst_x = x;
        // The float form rounds the double result once: within half a float ulp and a hair.
        const auto xf = static_cast<float>(x);
        // The reference is taken at xf, not x. Rounding x to float moves it, and for a huge
        // argument that is a completely different angle.
        const auto float_reference = static_cast<double>(c.reference(xf));
        // Leaves out references a float cannot hold, such as exp(100). The negated comparison also
        // leaves out NaN, which the sine gives once an x like 1e300 has become an infinite float.
        // The double result has already been measured by then.
        if (!(std::abs(float_reference) <= std::numeric_limits<float>::max())) continue;
        const double f_off = float_ulps_off(c.portable_float(xf), float_reference);
        if (f_off > worst_float) worst_float = f_off, worst_float_x = xf;
    }
    EXPECT_LE(worst, c.max_ulps) << "at " << std::hexfloat << worst_x;
    // One double ulp is 2^-29 of a float ulp, so even the 2.5 ulps allowed to tan add only about
    // 5e-9 to the half ulp of the final rounding.
    EXPECT_LE(worst_float, 0.5001) << "at " << std::hexfloat << worst_float_x;
}

// The wrappers give each overloaded function a single signature, so that the table can hold plain
// function pointers. The d forms take the double overloads.
double dsin(double x) {
    return sin(x);
}
double dcos(double x) {
    return cos(x);
}
double dtan(double x) {
    return tan(x);
}
double dasin(double x) {
    return asin(x);
}
double dacos(double x) {
    return acos(x);
}
double datan(double x) {
    return atan(x);
}
double dexp2(double x) {
    return exp2(x);
}
double dlog2(double x) {
    return log2(x);
}
double dcbrt(double x) {
    return cbrt(x);
}
double dexp(double x) {
    return exp(x);
}
double dlog(double x) {
    return log(x);
}
// A float argument selects the float overload, whose rounding the 0.5001 bound measures.
float fsin(float x) {
    return sin(x);
}
float fcos(float x) {
    return cos(x);
}
float ftan(float x) {
    return tan(x);
}
float fasin(float x) {
    return asin(x);
}
float facos(float x) {
    return acos(x);
}
float fatan(float x) {
    return atan(x);
}
float fexp2(float x) {
    return exp2(x);
}
float flog2(float x) {
    return log2(x);
}
float fcbrt(float x) {
    return cbrt(x);
}
float fexp(float x) {
    return exp(x);
}
float flog(float x) {
    return log(x);
}
// The references need std:: here: an unqualified call would look in platform::math first and could
// compare a function with itself.
long double lsin(long double x) {
    return std::sin(x);
}
long double lcos(long double x) {
    return std::cos(x);
}
long double ltan(long double x) {
    return std::tan(x);
}
long double lasin(long double x) {
    return std::asin(x);
}
long double lacos(long double x) {
    return std::acos(x);
}
long double latan(long double x) {
    return std::atan(x);
}
long double lexp2(long double x) {
    return std::exp2(x);
}
long double llog2(long double x) {
    return std::log2(x);
}
long double lcbrt(long double x) {
    return std::cbrt(x);
}
long double lexp(long double x) {
    return std::exp(x);
}
long double llog(long double x) {
    return std::log(x);
}

// The limits follow the functions: exp overflows a little above 709.78, and exp(-745) is about the
// smallest subnormal. The logarithm rows are one-sided because negative arguments give NaN. The
// rows near one matter for log, log2 and acos, whose results pass through or reach zero there, so
// a small absolute error becomes a large relative one.
INSTANTIATE_TEST_SUITE_P(
    Table, PortableMathAccuracy,
    ::testing::Values(
        AccuracyCase{{"sin_turns"}, dsin, lsin, fsin, 0.0, 10.0, false, true, 1.0},
        AccuracyCase{{"sin_small_to_million"}, dsin, lsin, fsin, 1e-12, 1e6, true, true, 1.0},
        AccuracyCase{{"sin_huge"}, dsin, lsin, fsin, 1e6, 1e308, true, true, 1.0},
        AccuracyCase{{"cos_turns"}, dcos, lcos, fcos, 0.0, 10.0, false, true, 1.0},
        AccuracyCase{{"cos_small_to_million"}, dcos, lcos, fcos, 1e-12, 1e6, true, true, 1.0},
        AccuracyCase{{"cos_huge"}, dcos, lcos, fcos, 1e6, 1e308, true, true, 1.0},
        AccuracyCase{{"tan_turns"}, dtan, ltan, ftan, 0.0, 10.0, false, true, 2.5},
        AccuracyCase{{"tan_huge"}, dtan, ltan, ftan, 1e6, 1e308, true, true, 2.5},
        AccuracyCase{{"asin"}, dasin, lasin, fasin, 0.0, 1.0, false, true, 1.5},
        AccuracyCase{{"asin_small"}, dasin, lasin, fasin, 1e-10, 0.1, true, true, 1.5},
        AccuracyCase{{"acos"}, dacos, lacos, facos, 0.0, 1.0, false, true, 1.5},
        AccuracyCase{{"acos_near_one"}, dacos, lacos, facos, 0.999, 1.0, false, true, 1.5},
        AccuracyCase{{"atan"}, datan, latan, fatan, 0.0, 2.0, false, true, 1.5},
        AccuracyCase{{"atan_wide"}, datan, latan, fatan, 1e-30, 1e30, true, true, 1.5},
        AccuracyCase{{"exp2"}, dexp2, lexp2, fexp2, 0.0, 1.0, false, true, 1.0},
        AccuracyCase{{"exp2_wide"}, dexp2, lexp2, fexp2, 0.0, 1020.0, false, true, 1.0},
        AccuracyCase{{"log2_near_one"}, dlog2, llog2, flog2, 0.5, 2.0, false, false, 1.0},
        AccuracyCase{{"log2_wide"}, dlog2, llog2, flog2, 1e-300, 1e300, true, false, 1.0},
        AccuracyCase{{"cbrt"}, dcbrt, lcbrt, fcbrt, 1e-300, 1e300, true, true, 1.0},
        AccuracyCase{{"exp"}, dexp, lexp, fexp, 0.0, 1.0, false, true, 1.0},
        AccuracyCase{{"exp_wide"}, dexp, lexp, fexp, 0.0, 709.0, false, true, 1.0},
        AccuracyCase{
            {"exp_into_the_subnormals"}, dexp, lexp, fexp, -745.0, -708.0, false, false, 1.0},
        AccuracyCase{{"log_near_one"}, dlog, llog, flog, 0.5, 2.0, false, false, 1.0},
        AccuracyCase{{"log_wide"}, dlog, llog, flog, 1e-300, 1e300, true, false, 1.0}),
    ::testing::PrintToStringParamName());

// Drawing y and x evenly from both signs covers the four quadrants. Of each four pairs, two stay
// as drawn, one has y rescaled and one has both rescaled.
TEST(PortableMath, Atan2StaysWithinItsUlpsInEveryQuadrantAndAtFarApartScales) {
    Samples samples{0xa7a2};
    double worst = 0.0, worst_y = 0.0, worst_x = 0.0;
    for (int i = 0; i < 200000; ++i) {
        // Every fourth pair far apart in size, every fourth both huge or both tiny.
        double y = samples.in(-10.0, 10.0, false), x = samples.in(-10.0, 10.0, false);
        if (i % 4 == 1) y *= samples.in(1e-20, 1e20, true);
        if (i % 4 == 2) {
            // A common factor hardly changes the angle, but squaring such values would overflow or
            // vanish. Bit 3 of i switches between the two sizes: i = 2 and 6 are tiny, 10 and 14
            // huge. As floats the huge pairs become infinite and the tiny ones zero, so the float
            // check below meets those cases too.
            const double scale = (i & 8) ? 1e300 : 1e-300;
            y *= scale;
            x *= scale;
        }
        // One long double argument is enough to select the long double overload; x is widened
        // without loss.
        const double off = ulps_off(atan2(y, x), std::atan2(static_cast<long double>(y), x));
        if (off > worst) worst = off, worst_y = y, worst_x = x;
        const auto yf = static_cast<float>(y), xf = static_cast<float>(x);
        // No overflow check is needed, since an angle always fits a float. A double reference
        // suffices for judging 24 bits.
        ASSERT_LE(float_ulps_off(atan2(yf, xf), std::atan2(double{yf}, double{xf})), 0.5001)
            << std::hexfloat << yf << ", " << xf;
    }
    EXPECT_LE(worst, 1.5) << "at " << std::hexfloat << worst_y << ", " << worst_x;
}

// One range of bases and powers. x_lo must be above zero, as bases are sampled by exponent; the
// test itself makes some of them negative.
struct PowCase : test_tables::Named {
    double x_lo, x_hi, y_max;  // bases spread over the exponents, powers in [-y_max, y_max]
    double max_ulps;
};

class PortablePowAccuracy : public ::testing::TestWithParam<PowCase> {};

// The logarithm pow works through carries up to about 2^-58 in error, which the power y
// magnifies: the result is within an ulp or so while y is small, and its error grows with y
// for bases near one (about a hundred ulps where y·ln x nears the double's range). The float
// form, which the physics uses, stays correctly rounded.
TEST_P(PortablePowAccuracy, StaysWithinItsUlpsOfTheCLibrarysLongDoubleResult) {
    const PowCase& c = GetParam();
    Samples samples{0x9011};
    double worst = 0.0, worst_x = 0.0, worst_y = 0.0;
    for (int i = 0; i < 100000; ++i) {
        double x = samples.in(c.x_lo, c.x_hi, true);
        double y = samples.in(-c.y_max, c.y_max, false);
        if (i % 4 == 3) {  // a whole power of a negative base
            // A negative base has a real result only for a whole power, so y is rounded first.
            // Whether it is odd or even then decides the sign of the result.
            y = std::round(y);
            x = -x;
        }
        const long double reference = std::pow(static_cast<long double>(x), y);
        // Skips overflow: 0.7 to the power -2000 is about 10^310, beyond the largest double of
        // about 1.8 · 10^308. The float check is skipped along with it.
        if (!(std::abs(reference) <= std::numeric_limits<double>::max())) continue;
        const double off = ulps_off(pow(x, y), reference);
        if (off > worst) worst = off, worst_x = x, worst_y = y;
        // A whole y of at most 2000 stays whole as a float, so the negative bases keep a real
        // result.
        const auto xf = static_cast<float>(x), yf = static_cast<float>(y);
        const double float_reference = std::pow(double{xf}, double{yf});
        // Floats end near 3.4 · 10^38, so many pairs from the wide rows pass the double check and
        // stop here.
        if (!(std::abs(float_reference) <= std::numeric_limits<float>::max())) continue;
        ASSERT_LE(float_ulps_off(pow(xf, yf), float_reference), 0.5001)
            << std::hexfloat << xf << ", " << yf;
    }
    EXPECT_LE(worst, c.max_ulps) << "at " << std::hexfloat << worst_x << ", " << worst_y;
}

// The bounds grow with y_max. A logarithm error of 2^-58 times 2000, about 2^11, becomes 2^-47 in
// the result, up to some 64 ulps and within the 128 allowed. With powers up to 30 it adds about
// one ulp.
INSTANTIATE_TEST_SUITE_P(Table, PortablePowAccuracy,
                         ::testing::Values(PowCase{{"small_powers"}, 1e-3, 1e3, 4.0, 1.5},
                                           PowCase{{"wide_bases"}, 1e-10, 1e10, 30.0, 3.0},
                                           PowCase{
                                               {"near_one_large_powers"}, 0.7, 1.4, 2000.0, 128.0}),
                         ::testing::PrintToStringParamName());

// A bit-exact comparison that also tells the zeros apart and takes any NaN for NaN.
::testing::AssertionResult same_bits(double got, double expected) {
    // NaNs may differ in sign and payload, so they are matched before the bits are compared. A
    // single NaN falls through and fails.
    if (std::isnan(got) && std::isnan(expected)) return ::testing::AssertionSuccess();
    if (std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(expected))
        return ::testing::AssertionSuccess();
    // AssertionResult formats each piece separately, which would lose hexfloat, so the text is
    // built in one stream first.
    std::ostringstream s;
    s << std::hexfloat << got << " instead of " << expected;
    return ::testing::AssertionFailure() << s.str();
}

TEST(PortableMath, SpecialValuesAreTheStandardOnes) {
    // The expected angles are written as bits, so they owe nothing to the functions under test.
    // Halving π only lowers the exponent, while 3π/4 has digits of its own.
    const double pi = 0x1.921fb54442d18p+1, half_pi = 0x1.921fb54442d18p+0;
    const double quarter_pi = 0x1.921fb54442d18p-1, three_quarter_pi = 0x1.2d97c7f3321d2p+1;
    EXPECT_TRUE(same_bits(sin(0.0), 0.0));
    EXPECT_TRUE(same_bits(sin(-0.0), -0.0));
    // The next term of the sine, x³/6, is far too small to change the last bit, so the argument
    // itself must come back.
    EXPECT_TRUE(same_bits(sin(1e-300), 1e-300));
    EXPECT_TRUE(same_bits(sin(kInf), kNaN));
    EXPECT_TRUE(same_bits(sin(kNaN), kNaN));
    EXPECT_TRUE(same_bits(cos(-0.0), 1.0));
    EXPECT_TRUE(same_bits(cos(-kInf), kNaN));
    EXPECT_TRUE(same_bits(tan(-0.0), -0.0));
    EXPECT_TRUE(same_bits(tan(kInf), kNaN));
    EXPECT_TRUE(same_bits(asin(-0.0), -0.0));
    EXPECT_TRUE(same_bits(asin(1.0), half_pi));
    EXPECT_TRUE(same_bits(asin(-1.0), -half_pi));
    EXPECT_TRUE(same_bits(asin(1.0000001), kNaN));
    EXPECT_TRUE(same_bits(acos(1.0), 0.0));
    EXPECT_TRUE(same_bits(acos(-1.0), pi));
    EXPECT_TRUE(same_bits(acos(0.0), half_pi));
    EXPECT_TRUE(same_bits(acos(-kInf), kNaN));
    EXPECT_TRUE(same_bits(atan(-0.0), -0.0));
    EXPECT_TRUE(same_bits(atan(kInf), half_pi));
    EXPECT_TRUE(same_bits(atan(-kInf), -half_pi));
    EXPECT_TRUE(same_bits(atan(1.0), quarter_pi));
    EXPECT_TRUE(same_bits(atan(kNaN), kNaN));
    // atan2's zeros and infinities, as the C standard lists them.
    EXPECT_TRUE(same_bits(atan2(0.0, 0.0), 0.0));
    // With y zero, the sign of x, even of a zero x, chooses between 0 and π, and the sign of y
    // becomes the sign of the result.
    EXPECT_TRUE(same_bits(atan2(-0.0, 0.0), -0.0));
    EXPECT_TRUE(same_bits(atan2(0.0, -0.0), pi));
    EXPECT_TRUE(same_bits(atan2(-0.0, -0.0), -pi));
    EXPECT_TRUE(same_bits(atan2(0.0, -3.0), pi));
    EXPECT_TRUE(same_bits(atan2(-0.0, 3.0), -0.0));
    EXPECT_TRUE(same_bits(atan2(2.0, 0.0), half_pi));
    EXPECT_TRUE(same_bits(atan2(-2.0, -0.0), -half_pi));
    EXPECT_TRUE(same_bits(atan2(2.0, -kInf), pi));
    EXPECT_TRUE(same_bits(atan2(-2.0, kInf), -0.0));
    EXPECT_TRUE(same_bits(atan2(kInf, 5.0), half_pi));
    // Two infinities count as equal in size, so the angle lies on a diagonal: π/4 here, and -3π/4
    // when both are negative.
    EXPECT_TRUE(same_bits(atan2(kInf, kInf), quarter_pi));
    EXPECT_TRUE(same_bits(atan2(-kInf, -kInf), -three_quarter_pi));
    EXPECT_TRUE(same_bits(atan2(1.0, 1.0), quarter_pi));
    EXPECT_TRUE(same_bits(atan2(kNaN, 1.0), kNaN));
    // The quotient, 10^600, overflows a double, yet the angle is within 10^-600 of π/2 and must
    // round to it. The next line is the mirrored case, with a quotient that vanishes.
    EXPECT_TRUE(same_bits(atan2(1e300, 1e-300), half_pi));
    EXPECT_TRUE(same_bits(atan2(-1e-300, -1e300), -pi));
    EXPECT_TRUE(same_bits(exp2(-kInf), 0.0));
    EXPECT_TRUE(same_bits(exp2(kInf), kInf));
    // The largest double lies just below 2^1024, so this is the first whole power to overflow;
    // -1074 below is the last that does not vanish.
    EXPECT_TRUE(same_bits(exp2(1024.0), kInf));
    EXPECT_TRUE(same_bits(exp2(-1074.0), 0x1p-1074));
    EXPECT_TRUE(same_bits(exp2(-2000.0), 0.0));
    EXPECT_TRUE(same_bits(exp2(kNaN), kNaN));
    EXPECT_TRUE(same_bits(log2(0.0), -kInf));
    EXPECT_TRUE(same_bits(log2(-0.0), -kInf));
    EXPECT_TRUE(same_bits(log2(-1.0), kNaN));
    EXPECT_TRUE(same_bits(log2(kInf), kInf));
    // A subnormal has no exponent of its own to read, so its size must come from the position of
    // its leading bit.
    EXPECT_TRUE(same_bits(log2(0x1p-1074), -1074.0));
    EXPECT_TRUE(same_bits(exp(0.0), 1.0));
    EXPECT_TRUE(same_bits(exp(-kInf), 0.0));
    EXPECT_TRUE(same_bits(exp(kInf), kInf));
    // The largest double has a logarithm of about 709.78. On the other side, results below half
    // the smallest subnormal, from about -745.13 down, round to zero.
    EXPECT_TRUE(same_bits(exp(710.0), kInf));
    EXPECT_TRUE(same_bits(exp(-746.0), 0.0));
    EXPECT_TRUE(same_bits(exp(kNaN), kNaN));
    EXPECT_TRUE(same_bits(log(1.0), 0.0));
    EXPECT_TRUE(same_bits(log(0.0), -kInf));
    EXPECT_TRUE(same_bits(log(-0.0), -kInf));
    EXPECT_TRUE(same_bits(log(-1.0), kNaN));
    EXPECT_TRUE(same_bits(log(kInf), kInf));
    // pow's zeros, ones and infinities, as the C standard lists them.
    EXPECT_TRUE(same_bits(pow(kNaN, 0.0), 1.0));
    // A power of zero and a base of one give 1 even against NaN; otherwise NaN carries through, as
    // the next line checks.
    EXPECT_TRUE(same_bits(pow(1.0, kNaN), 1.0));
    EXPECT_TRUE(same_bits(pow(kNaN, 2.0), kNaN));
    // A negative zero passes its sign on only for odd whole powers: -3 gives -inf, while -2 gives
    // +inf. The same rule governs negative infinity further down.
    EXPECT_TRUE(same_bits(pow(-0.0, -3.0), -kInf));
    EXPECT_TRUE(same_bits(pow(-0.0, -2.0), kInf));
    EXPECT_TRUE(same_bits(pow(0.0, -0.5), kInf));
    EXPECT_TRUE(same_bits(pow(-0.0, 3.0), -0.0));
    EXPECT_TRUE(same_bits(pow(-0.0, 0.5), 0.0));
    // For an infinite power only the size of the base against one matters, and a base of -1 gives
    // 1.
    EXPECT_TRUE(same_bits(pow(-1.0, kInf), 1.0));
    EXPECT_TRUE(same_bits(pow(0.5, -kInf), kInf));
    EXPECT_TRUE(same_bits(pow(2.0, -kInf), 0.0));
    EXPECT_TRUE(same_bits(pow(-0.5, kInf), 0.0));
    EXPECT_TRUE(same_bits(pow(-2.0, kInf), kInf));
    EXPECT_TRUE(same_bits(pow(-kInf, -3.0), -0.0));
    EXPECT_TRUE(same_bits(pow(-kInf, -2.0), 0.0));
    EXPECT_TRUE(same_bits(pow(-kInf, 3.0), -kInf));
    EXPECT_TRUE(same_bits(pow(-kInf, 0.5), kInf));
    EXPECT_TRUE(same_bits(pow(kInf, -1.0), 0.0));
    // The double 1.0 / 3.0 is not a whole number, so a negative base gives NaN; cbrt is the
    // function that accepts negative arguments.
    EXPECT_TRUE(same_bits(pow(-8.0, 1.0 / 3.0), kNaN));
    EXPECT_TRUE(same_bits(pow(-2.0, 3.0), -8.0));
    // Doubles this large are all even, so the overflow is positive despite the negative base.
    EXPECT_TRUE(same_bits(pow(-2.0, 0x1p60), kInf));
    EXPECT_TRUE(same_bits(pow(10.0, 400.0), kInf));
    EXPECT_TRUE(same_bits(pow(10.0, -400.0), 0.0));
    EXPECT_TRUE(same_bits(cbrt(-0.0), -0.0));
    EXPECT_TRUE(same_bits(cbrt(-kInf), -kInf));
    EXPECT_TRUE(same_bits(cbrt(-27.0), -3.0));
    // The smallest subnormal has an exact cube root, as 1074 / 3 = 358.
    EXPECT_TRUE(same_bits(cbrt(0x1p-1074), 0x1p-358));
    EXPECT_EQ(hypot(3.0f, 4.0f), 5.0f);
    // An infinite side wins over NaN, whatever its sign.
    EXPECT_EQ(hypot(-std::numeric_limits<float>::infinity(), std::nanf("")),
              std::numeric_limits<float>::infinity());
    // 3e38 · √2 is about 4.2e38, above the largest float, so infinity is the right answer here.
    EXPECT_EQ(hypot(3e38f, 3e38f), std::numeric_limits<float>::infinity());
    // These sides are subnormal, and their squares, near 2^-277, would vanish in float arithmetic.
    // The exact answer is still a float.
    EXPECT_EQ(hypot(3.0f * 0x1p-140f, 4.0f * 0x1p-140f), 5.0f * 0x1p-140f);
}

TEST(PortableMath, WholePowersOfTwoAndCubesComeOutExactly) {
    // Covers each power of two a double can hold, including the subnormal ones below 2^-1022.
    for (int k = -1074; k <= 1023; ++k) {
        const double p = std::ldexp(1.0, k);
        ASSERT_TRUE(same_bits(exp2(static_cast<double>(k)), p)) << k;
        ASSERT_TRUE(same_bits(log2(p), k)) << k;
    }
    // Up to k = 2^17 the cube is at most 2^51, so it is held without rounding and its root must be
    // exactly k. The step of 7 only thins the samples.
    for (int k = 1; k <= 1 << 17; k += 7) {
        const double cube = static_cast<double>(k) * k * k;
        ASSERT_TRUE(same_bits(cbrt(cube), k)) << k;
        ASSERT_TRUE(same_bits(cbrt(-cube), -k)) << k;
    }
}

struct HugeArgumentCase : test_tables::Named {
    double x;
};

class PortableMathHugeArgument : public ::testing::TestWithParam<HugeArgumentCase> {};

// Widening to long double changes nothing, so both sides reduce the same number. The bounds match
// those of the accuracy table.
TEST_P(PortableMathHugeArgument, IsReducedExactly) {
    const double x = GetParam().x;
    const auto lx = static_cast<long double>(x);
    EXPECT_LE(ulps_off(sin(x), std::sin(lx)), 1.0) << std::hexfloat << sin(x);
    EXPECT_LE(ulps_off(cos(x), std::cos(lx)), 1.0) << std::hexfloat << cos(x);
    EXPECT_LE(ulps_off(tan(x), std::tan(lx)), 2.5) << std::hexfloat << tan(x);
}

// Near a multiple of π/2 the subtraction cancels most leading bits, and what remains depends on
// far digits of π. Two rows stand on either side of 2^20, and 1e22 is the largest power of ten
// that a double holds exactly.
INSTANTIATE_TEST_SUITE_P(
    Table, PortableMathHugeArgument,
    ::testing::Values(
        // The double closest to a multiple of π/2 of all: its sine is about 2^-60 of it.
        HugeArgumentCase{{"closest_to_a_quarter_turn"}, 0x1.6ac5b262ca1ffp+849},
        HugeArgumentCase{{"ten_to_the_22"}, 1e22},
        HugeArgumentCase{{"largest_double"}, std::numeric_limits<double>::max()},
        HugeArgumentCase{{"largest_float"}, std::numeric_limits<float>::max()},
        HugeArgumentCase{{"just_below_the_short_reduction"}, 0x1.fffffffffffffp+19},
        HugeArgumentCase{{"just_at_the_exact_reduction"}, 0x1p+20},
        // Doubles nearest to 113, 1000, 600,000 and 1,048,579 quarter turns.
        HugeArgumentCase{{"near_113_quarter_turns"}, 0x1.62fffe0642fcfp+7},
        HugeArgumentCase{{"near_1000_quarter_turns"}, 0x1.88b2f704a940ap+10},
        HugeArgumentCase{{"near_600000_quarter_turns"}, 0x1.cc31b9797657bp+19},
        HugeArgumentCase{{"near_1048579_quarter_turns"}, 0x1.922000aa34ce5p+20}),
    ::testing::PrintToStringParamName());

// These bits are what a seeded run's positions and angles are made of: a change to any of the
// functions changes every replay, so it must be made on purpose (and the replays re-recorded).
TEST(PortableMath, GivesTheSameBitsOnEveryBuild) {
    // A result that moves by its last bit can still pass the ulp bounds above, but fails here.
    EXPECT_TRUE(same_bits(sin(1.0), 0x1.aed548f090ceep-1));
    EXPECT_TRUE(same_bits(cos(1.0), 0x1.14a280fb5068cp-1));
    EXPECT_TRUE(same_bits(tan(1.0), 0x1.8eb245cbee3a5p+0));
    EXPECT_TRUE(same_bits(sin(1e22), -0x1.b453ab76bf397p-1));
    EXPECT_TRUE(same_bits(atan2(1.0, 3.0), 0x1.4978fa3269ee1p-2));
    EXPECT_TRUE(same_bits(asin(0.3), 0x1.380159e14f6ffp-2));
    EXPECT_TRUE(same_bits(acos(-0.7), 0x1.2c501446cd5f1p+1));
    EXPECT_TRUE(same_bits(exp2(0.3), 0x1.3b2c47bff8329p+0));
    EXPECT_TRUE(same_bits(log2(10.0), 0x1.a934f0979a371p+1));
    EXPECT_TRUE(same_bits(cbrt(10.0), 0x1.13c484138704fp+1));
    EXPECT_TRUE(same_bits(exp(1.0), 0x1.5bf0a8b14576ap+1));
    EXPECT_TRUE(same_bits(log(10.0), 0x1.26bb1bbb55516p+1));
    EXPECT_TRUE(same_bits(pow(1.5, 2.5), 0x1.60b9fd68a4554p+1));
    // Plain equality is enough for these floats, since neither is a zero or NaN.
    EXPECT_EQ(sin(0.5f), 0x1.eaee88p-2f);
    EXPECT_EQ(atan2(-2.0f, -1.0f), -0x1.0468a8p+1f);
}

// The portable functions are exact only if a product and a sum are rounded one after the other;
// a fused multiply-add (which compilers form by themselves on targets that have one) rounds
// once and gives other bits.
TEST(PortableMath, MultiplyThenAddIsRoundedTwice) {
    // volatile keeps the compiler from working out the answer itself, so the arithmetic happens at
    // run time.
    volatile double a = 1.0 + 0x1p-30, b = 1.0 - 0x1p-30, c = -1.0;
    const double x = a, y = b, z = c;
    // The true product is 1 - 2^-60, which rounds to 1 and leaves 0 after the sum. A fused
    // operation keeps the small part and gives -2^-60.
    EXPECT_EQ(x * y + z, 0.0)
        << "the build fuses multiplies and adds: build with -ffp-contract=off";
}

}  // namespace
}  // namespace platform::math
