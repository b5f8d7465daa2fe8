#pragma once
// Elementary functions that give the same bits on every build. The C library's sin, atan2, exp2
// and friends differ in their last bits between glibc, musl and the others, and a seeded run
// that turns on one such bit replays differently. These are written with IEEE +, -, *, / and
// sqrt alone, in one order, with fused multiply-add contraction off (see CMakeLists.txt), so
// every compiler and C library gets the same result from the same input. The engine's logic and
// the game use these; only drawing and sound synthesis may use <cmath>'s.
//
// The double forms are accurate to about one ulp over the whole range (sin, cos and tan reduce
// huge arguments exactly; pow's error grows with large powers of bases near one, to about a
// hundred ulps at the edge of the range); the float forms are computed through the double ones and
// rounded once, so they are nearly always the correctly rounded float.

namespace platform::math {

/// Sine of `x` radians.
double sin(double x);
/// Sine of `x` radians.
float sin(float x);
/// Cosine of `x` radians.
double cos(double x);
/// Cosine of `x` radians.
float cos(float x);
/// Tangent of `x` radians.
double tan(double x);
/// Tangent of `x` radians.
float tan(float x);

/// Arc sine of `x` in radians, in [-π/2, π/2]; NaN outside [-1, 1].
double asin(double x);
/// Arc sine of `x` in radians, in [-π/2, π/2]; NaN outside [-1, 1].
float asin(float x);
/// Arc cosine of `x` in radians, in [0, π]; NaN outside [-1, 1].
double acos(double x);
/// Arc cosine of `x` in radians, in [0, π]; NaN outside [-1, 1].
float acos(float x);
/// Arc tangent of `x` in radians, in [-π/2, π/2].
double atan(double x);
/// Arc tangent of `x` in radians, in [-π/2, π/2].
float atan(float x);
/// Angle of the point (x, y) in radians, in [-π, π], with the C library's special cases.
double atan2(double y, double x);
/// Angle of the point (x, y) in radians, in [-π, π], with the C library's special cases.
float atan2(float y, float x);

/// e raised to `x`.
double exp(double x);
/// e raised to `x`.
float exp(float x);
/// Natural logarithm of `x`; -inf at 0, NaN below it.
double log(double x);
/// Natural logarithm of `x`; -inf at 0, NaN below it.
float log(float x);
/// `x` raised to `y`, with the C library's special cases (NaN for a negative `x` and a `y`
/// that is not whole).
double pow(double x, double y);
/// `x` raised to `y`, with the C library's special cases (NaN for a negative `x` and a `y`
/// that is not whole).
float pow(float x, float y);
/// 2 raised to `x`; exact for whole `x`.
double exp2(double x);
/// 2 raised to `x`; exact for whole `x`.
float exp2(float x);
/// Base-2 logarithm of `x`; exact for powers of two, -inf at 0, NaN below it.
double log2(double x);
/// Base-2 logarithm of `x`; exact for powers of two, -inf at 0, NaN below it.
float log2(float x);
/// Cube root of `x` (negative for negative `x`).
double cbrt(double x);
/// Cube root of `x` (negative for negative `x`).
float cbrt(float x);
/// sqrt(x² + y²) without overflow or underflow on the way; inf when either is infinite.
float hypot(float x, float y);

}  // namespace platform::math
