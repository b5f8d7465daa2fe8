#pragma once
// The engine's maths on top of GLM. Left-handed axes (+x right, +y up, +z forward), angles in
// degrees at every function here. GLM's matrix and cross-product formulas are used unchanged:
// only their reading is left-handed, so glm::angleAxis about +y by a already sends forward
// (0, 0, 1) to (sin a, 0, cos a), and `q * v` rotates a vector by a rotation. GLM's own
// trigonometric functions (angleAxis, slerp, rotate, eulerAngles) call the C library's, which
// differ between builds: logic uses these instead, built on the portable functions.

#include <cstdint>
#include <limits>
#include <string>

#include "platform/math/vec.h"

namespace platform::math {

inline constexpr float infinity = std::numeric_limits<float>::infinity();
/// Lengths at or below this count as zero when normalising (metres).
inline constexpr float normalize_epsilon = 0.00001f;

// ---- Scalars ---------------------------------------------------------------------------------

/// `v` held to the 32-bit integer range: a count that would overflow stops at its end.
constexpr int saturate_to_int(std::int64_t v) {
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    return static_cast<int>(v < lowest ? lowest : v > highest ? highest : v);
}
/// a + b, stopping at the ends of the 32-bit range instead of overflowing.
constexpr int saturating_add(int a, int b) {
    return saturate_to_int(std::int64_t{a} + b);
}

/// `v` clamped to [0, 1].
float clamp01(float v);
/// a + (b − a)·t with t clamped to [0, 1].
float lerp(float a, float b, float t);
/// a + (b − a)·t for any t.
float lerp_unclamped(float a, float b, float t);
/// Where `v` lies between a and b as a fraction in [0, 1]; 0 when a == b.
float inverse_lerp(float a, float b, float v);
/// Moves `current` towards `target` by at most `max_delta`, never past it.
float move_towards(float current, float target, float max_delta);
/// `t` wrapped into [0, length).
float repeat(float t, float length);
/// `t` bouncing back and forth between 0 and `length`.
float ping_pong(float t, float length);
/// Shortest signed difference target − current in degrees, in [-180, 180].
float delta_angle(float current_degrees, float target_degrees);
/// Interpolates between two angles (degrees) the short way round; t clamped to [0, 1].
float lerp_angle(float a_degrees, float b_degrees, float t);
/// Moves an angle (degrees) towards a target angle the short way, by at most `max_delta` degrees.
float move_towards_angle(float current_degrees, float target_degrees, float max_delta);

/// Critically damped spring towards `target` over about `smooth_time` seconds, stepped by `dt`
/// seconds. `velocity` (units per second) is carried between calls. Never overshoots the target;
/// the speed is capped at `max_speed` units per second.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt,
                  float max_speed = infinity);
/// smooth_damp for angles in degrees, going the shortest way round.
float smooth_damp_angle(float current_degrees, float target_degrees, float& velocity,
                        float smooth_time, float dt, float max_speed = infinity);

// ---- Vectors ---------------------------------------------------------------------------------

/// Length of `v` (metres).
float magnitude(Vec3 v);
/// Squared length of `v` (square metres).
float sqr_magnitude(Vec3 v);
/// Distance between two points (metres).
float distance(Vec3 a, Vec3 b);
/// `v` scaled to length 1, or the zero vector when its length is at most 0.00001.
Vec3 normalized(Vec3 v);
/// Component-wise product.
Vec3 scale(Vec3 a, Vec3 b);
/// a + (b − a)·t with t clamped to [0, 1].
Vec3 lerp(Vec3 a, Vec3 b, float t);
/// a + (b − a)·t for any t.
Vec3 lerp_unclamped(Vec3 a, Vec3 b, float t);
/// Moves `current` towards `target` by at most `max_distance` metres, never past it.
Vec3 move_towards(Vec3 current, Vec3 target, float max_distance);
/// `v` shortened to at most `max_length`.
Vec3 clamp_magnitude(Vec3 v, float max_length);
/// The part of `v` along `on_normal` (zero for a zero normal).
Vec3 project(Vec3 v, Vec3 on_normal);
/// `v` with its part along the plane normal removed (`v` unchanged for a zero normal).
Vec3 project_on_plane(Vec3 v, Vec3 plane_normal);
/// Unsigned angle between two directions in degrees, 0–180; 0 if either is zero.
float angle(Vec3 a, Vec3 b);
/// angle(from, to) with the sign of dot(axis, cross(from, to)): about up, forward → right is +90.
float signed_angle(Vec3 from, Vec3 to, Vec3 axis);
/// Rotates direction a towards b by t of the angle between them, length interpolated linearly;
/// t clamped to [0, 1].
Vec3 slerp(Vec3 a, Vec3 b, float t);
/// Vector slerp for any t.
Vec3 slerp_unclamped(Vec3 a, Vec3 b, float t);
/// Vector smooth_damp (see the float form); no overshoot past the target, speed capped by
/// `max_speed` metres per second.
Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float dt,
                 float max_speed = infinity);

// ---- Rotations -------------------------------------------------------------------------------

/// Rotation from Euler angles in degrees: z first, then x, then y (R = Ry · Rx · Rz).
Quat euler(Vec3 degrees);
/// Euler form of the rotation that applies z first, then x, then y (degrees).
Quat euler(float x_degrees, float y_degrees, float z_degrees);
/// Euler angles of `q` in degrees, each in [0, 360); at x = ±90 the roll is reported as 0.
Vec3 euler_angles(Quat q);
/// Rotation by `degrees` about `axis` (normalised here; identity for a zero axis).
Quat angle_axis(float degrees, Vec3 axis);
/// Rotation by `radians` about `unit_axis` (taken as it is); glm::angleAxis with the portable
/// sine and cosine.
Quat angle_axis_radians(float radians, Vec3 unit_axis);
/// `v` rotated by `q` (the same as glm's q * v).
Vec3 rotate(Quat q, Vec3 v);
/// The rotation whose +z is `forward` and whose +y is as close to `up` as possible; identity for
/// a zero forward. When forward is parallel to up, the shortest turn from +z to forward.
Quat look_rotation(Vec3 forward, Vec3 up = vec3::up);
/// The shortest rotation that turns direction `from` onto direction `to`.
Quat from_to_rotation(Vec3 from, Vec3 to);
/// Angle between two rotations in degrees, 0–180.
float quat_angle(Quat a, Quat b);
/// Spherical interpolation the short way round, t clamped to [0, 1].
Quat slerp(Quat a, Quat b, float t);
/// Spherical interpolation the short way round for any t.
Quat slerp_unclamped(Quat a, Quat b, float t);
/// Turns `from` towards `to` by at most `max_degrees`, never past it.
Quat rotate_towards(Quat from, Quat to, float max_degrees);
/// `q` scaled to unit length; identity for a zero quaternion.
Quat normalized(Quat q);

// ---- Transforms ------------------------------------------------------------------------------

/// Matrix that scales, then rotates, then translates (position in metres).
Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
/// Splits a matrix into position, rotation and scale. Keeps +z (then +y) of the matrix as the
/// rotation's forward (then up); a mirrored matrix gets a negative x scale. Sheared matrices
/// come back with their column lengths as scale (a lossy reading).
void decompose(const Mat4& m, Vec3& position, Quat& rotation, Vec3& scale);

// ---- Text ------------------------------------------------------------------------------------

/// `value` rounded to the nearest integer (halves away from zero), at least two digits:
/// 9.4 → "09", 9.5 → "10", -3 → "-03".
std::string format_00(double value);

}  // namespace platform::math
