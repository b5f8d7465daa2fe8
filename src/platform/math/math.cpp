/*
 * Supplies scalar, vector, rotation and matrix arithmetic over GLM types, plus one number
 * formatter. The functions keep no state of their own: the velocity of the smooth_damp family
 * lives with the caller and is updated through a reference. Larger operations are built from
 * smaller ones, so decompose reads axes out of a matrix and hands them to look_rotation, which
 * turns to from_to_rotation when `up` gives no usable side axis. Degenerate directions become
 * exact zero vectors in normalized, and the rotation builders test for that value. Angle
 * extraction runs in double and narrows to float at the end.
 */
#include "platform/math/math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/math/portable_math.h"

namespace platform::math {

namespace {

constexpr double kRadToDeg = 57.29577951308232;
constexpr double kDegToRad = 0.017453292519943295;

// Zero counts as positive, so the result is never 0.
float sign_of(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

// Angle in degrees wrapped into [0, 360). Values a hair under 360 come from rounding noise of
// an angle that is really 0, so they read as 0 rather than 359.99999.
float wrap_360(double degrees) {
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330 on the next line. A tiny
    // negative value plus 360 can round to exactly 360, which the last test turns into 0.
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    if (r >= 360.0 - 1e-4) r = 0.0;
    return static_cast<float>(r) + 0.0f;  // + 0 turns -0 into 0
}

// A unit vector at right angles to unit `v`, preferring the one that keeps a turn about it
// horizontal (about world up) so that a half turn of a level direction stays level.
Vec3 perpendicular(Vec3 v) {
    // Removes from world up its part along `v`. When `v` is within about 0.001 radians of vertical
    // almost nothing is left to normalise, so world right takes over.
    Vec3 p = vec3::up - v * glm::dot(vec3::up, v);
    if (sqr_magnitude(p) < 1e-6f) p = vec3::right - v * glm::dot(vec3::right, v);
    return glm::normalize(p);
}

}  // namespace

// ---- Scalars ---------------------------------------------------------------------------------

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

float lerp_unclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float inverse_lerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    // Dividing by the signed span lets a > b work too: from 10 to 0, the value 2.5 gives -7.5 /
    // -10 = 0.75.
    return clamp01((v - a) / (b - a));
}

float move_towards(float current, float target, float max_delta) {
    // A negative `max_delta` fails this test, so the step below then leads away from the target.
    if (std::abs(target - current) <= max_delta) return target;
    return current + sign_of(target - current) * max_delta;
}

float repeat(float t, float length) {
    // Written as a negated comparison so that a NaN length is rejected along with zero and
    // negative ones.
    if (!(length > 0.0f)) return 0.0f;
    // floor rounds downwards, so negative input wraps up: -30 with length 360 gives -30 + 360 =
    // 330. The clamp absorbs rounding error, and a result equal to `length` becomes 0 to keep the
    // range half-open.
    const float r = std::clamp(t - std::floor(t / length) * length, 0.0f, length);
    return r >= length ? 0.0f : r;
}

float ping_pong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    // One full bounce is two lengths long. For t = 7 and length 5, r is 7 and the result is 5 - |7
    // - 5| = 3.
    const float r = repeat(t, length * 2.0f);
    return length - std::abs(r - length);
}

float delta_angle(float current_degrees, float target_degrees) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20. An exact half turn stays
    // +180 whichever way it is asked.
    float d = repeat(target_degrees - current_degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float lerp_angle(float a_degrees, float b_degrees, float t) {
    // The result is not wrapped: from 350 to 10 with t = 1 it is 370.
    return a_degrees + delta_angle(a_degrees, b_degrees) * clamp01(t);
}

float move_towards_angle(float current_degrees, float target_degrees, float max_delta) {
    const float d = delta_angle(current_degrees, target_degrees);
    // Within reach, the caller's own target value is returned. At exactly `max_delta` the last
    // line decides and may give an equivalent angle instead: 350 to 10 by 20 returns 370, by 30
    // returns 10.
    if (-max_delta < d && d < max_delta) return target_degrees;
    return move_towards(current_degrees, current_degrees + d, max_delta);
}

float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt,
                  float max_speed) {
    // The floor keeps omega finite when the caller passes zero.
    smooth_time = std::max(0.0001f, smooth_time);
    const float omega = 2.0f / smooth_time;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float original_target = target;
    const float max_change = max_speed * smooth_time;
    // The speed cap works by pulling the target nearer: the spring sees at most `max_change` of
    // offset. `max_speed` must not be negative, as std::clamp needs ordered bounds.
    const float change = std::clamp(current - target, -max_change, max_change);
    target = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // Landing on the far side of the target means we would have passed it: stop there.
    if ((original_target - current > 0.0f) == (result > original_target)) {
        result = original_target;
        // Speed left over here would carry the next call past the target.
        velocity = 0.0f;
    }
    return result;
}

float smooth_damp_angle(float current_degrees, float target_degrees, float& velocity,
                        float smooth_time, float dt, float max_speed) {
    // Restates the target within half a turn of `current`, so the plain spring takes the short
    // way. From 350 to 10 it aims at 370, and the result is not wrapped back.
    const float target = current_degrees + delta_angle(current_degrees, target_degrees);
    return smooth_damp(current_degrees, target, velocity, smooth_time, dt, max_speed);
}

// ---- Vectors ---------------------------------------------------------------------------------

float magnitude(Vec3 v) {
    return glm::length(v);
}

float sqr_magnitude(Vec3 v) {
    return glm::dot(v, v);
}

float distance(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}

Vec3 normalized(Vec3 v) {
    const float len = glm::length(v);
    // Returning exactly zero lets look_rotation and from_to_rotation detect a missing direction
    // with ==.
    if (len <= normalize_epsilon) return vec3::zero;
    return v / len;
}

Vec3 scale(Vec3 a, Vec3 b) {
    return a * b;
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}

Vec3 lerp_unclamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

Vec3 move_towards(Vec3 current, Vec3 target, float max_distance) {
    const Vec3 diff = target - current;
    const float sq = sqr_magnitude(diff);
    // Equal points must return here, or the division below would be by zero. The sign of
    // `max_distance` is checked first because squaring hides it: -5 would otherwise pass for 5.
    if (sq == 0.0f || (max_distance >= 0.0f && sq <= max_distance * max_distance)) return target;
    return current + diff / std::sqrt(sq) * max_distance;
}

Vec3 clamp_magnitude(Vec3 v, float max_length) {
    if (max_length <= 0.0f) return vec3::zero;
    const float sq = sqr_magnitude(v);
    // An infinite limit squares to infinity, so `v` comes back unchanged; the vector smooth_damp
    // relies on this for its default `max_speed`.
    if (sq <= max_length * max_length) return v;
    return v / std::sqrt(sq) * max_length;
}

Vec3 project(Vec3 v, Vec3 on_normal) {
    const float sq = sqr_magnitude(on_normal);
    if (sq < 1e-15f) return vec3::zero;
    // Dividing by the squared length means the normal need not be a unit vector: (3, 4, 0) on (0,
    // 2, 0) gives 8 / 4 times the normal, (0, 4, 0).
    return on_normal * (glm::dot(v, on_normal) / sq);
}

Vec3 project_on_plane(Vec3 v, Vec3 plane_normal) {
    const float sq = sqr_magnitude(plane_normal);
    if (sq < 1e-15f) return v;
    return v - plane_normal * (glm::dot(v, plane_normal) / sq);
}

float angle(Vec3 a, Vec3 b) {
    if (sqr_magnitude(a) < 1e-15f || sqr_magnitude(b) < 1e-15f) return 0.0f;
    // atan2 of |a×b| and a·b stays accurate near 0 and 180 where acos loses digits.
    const glm::dvec3 da(a), db(b);
    // Both arguments carry the same factor |a||b|, which cancels in the quotient, so neither
    // vector has to be normalised.
    const double rad = math::atan2(glm::length(glm::cross(da, db)), glm::dot(da, db));
    return static_cast<float>(rad * kRadToDeg);
}

float signed_angle(Vec3 from, Vec3 to, Vec3 axis) {
    const float unsigned_degrees = angle(from, to);
    // Only the sign of the dot product matters, so `axis` may have any length. An axis lying in
    // the plane of the two vectors gives 0 and leaves the angle positive.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -unsigned_degrees : unsigned_degrees;
}

Vec3 slerp_unclamped(Vec3 a, Vec3 b, float t) {
    const float la = magnitude(a), lb = magnitude(b);
    // A vector without a direction cannot be turned, so the blend is a straight line.
    if (la <= normalize_epsilon || lb <= normalize_epsilon) return lerp_unclamped(a, b, t);
    const Vec3 da = a / la, db = b / lb;
    const float length = la + (lb - la) * t;
    Vec3 axis = glm::cross(da, db);
    // The cross product of parallel or opposite vectors has no usable direction. Parallel ones
    // need only the length blend; opposite ones get a chosen axis, so forward to back at t = 0.5
    // turns about up and passes through right.
    if (sqr_magnitude(axis) < 1e-12f) {
        if (glm::dot(da, db) > 0.0f) return da * length;
        axis = perpendicular(da);
    }
    const float degrees = angle(da, db) * t;
    return rotate(angle_axis(degrees, axis), da) * length;
}

Vec3 slerp(Vec3 a, Vec3 b, float t) {
    return slerp_unclamped(a, b, clamp01(t));
}

Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float dt,
                 float max_speed) {
    smooth_time = std::max(0.0001f, smooth_time);
    const float omega = 2.0f / smooth_time;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 original_target = target;
    // Limits the length of the whole offset rather than each component, so the cap is the same in
    // every direction.
    const Vec3 change = clamp_magnitude(current - target, max_speed * smooth_time);
    target = current - change;
    const Vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    Vec3 result = target + (change + temp) * e;
    // Positive when the result lies beyond the target as seen from the start: going from 0 to 10
    // along x and landing on 11 gives 10 * 1.
    if (glm::dot(original_target - current, result - original_target) > 0.0f) {
        result = original_target;
        velocity = vec3::zero;
    }
    return result;
}

// ---- Rotations -------------------------------------------------------------------------------

Quat euler(Vec3 degrees) {
    const glm::dvec3 half = glm::dvec3(degrees) * (kDegToRad * 0.5);
    const glm::dquat qx(math::cos(half.x), math::sin(half.x), 0.0, 0.0);
    const glm::dquat qy(math::cos(half.y), 0.0, math::sin(half.y), 0.0);
    const glm::dquat qz(math::cos(half.z), 0.0, 0.0, math::sin(half.z));
    // q1 * q2 applies q2 first: z, then x, then y.
    return Quat(glm::normalize(qy * qx * qz));
}

Quat euler(float x_degrees, float y_degrees, float z_degrees) {
    return euler(Vec3(x_degrees, y_degrees, z_degrees));
}

Vec3 euler_angles(Quat q) {
    const glm::dquat d = glm::normalize(glm::dquat(q));
    const double w = d.w, x = d.x, y = d.y, z = d.z;
    // Entries (row, column) of R = Ry · Rx · Rz:
    //   m02 = sy·cx, m22 = cy·cx, m10 = cx·sz, m11 = cx·cz, m12 = −sx.
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);
    // This is |cos x|, so pitch is always read between -90 and 90. Steeper input returns as
    // another triple for the same rotation: (100, 0, 0) reads back as (80, 180, 180).
    const double cx = std::sqrt(m10 * m10 + m11 * m11);
    const double ax = math::atan2(-m12, cx);
    double ay = 0.0, az = 0.0;
    // The four entries used for yaw and roll all contain cos x as a factor, so near zero they hold
    // little but rounding noise.
    if (cx > 1e-6) {
        ay = math::atan2(m02, m22);
        az = math::atan2(m10, m11);
    } else {
        // Pitch of ±90: yaw and roll turn about the same axis, so all of it goes to yaw.
        ay = math::atan2(-m20, m00);
    }
    return {wrap_360(ax * kRadToDeg), wrap_360(ay * kRadToDeg), wrap_360(az * kRadToDeg)};
}

Quat angle_axis(float degrees, Vec3 axis) {
    const float len = magnitude(axis);
    if (len <= normalize_epsilon) return identity_rotation();
    // angle_axis_radians does not normalise; a longer axis would yield a quaternion that is not of
    // unit length.
    return angle_axis_radians(static_cast<float>(degrees * kDegToRad), axis / len);
}

Quat angle_axis_radians(float radians, Vec3 unit_axis) {
    const float half = radians * 0.5f;
    return Quat(math::cos(half), unit_axis * math::sin(half));
}

Vec3 rotate(Quat q, Vec3 v) {
    return q * v;
}

Quat look_rotation(Vec3 forward, Vec3 up) {
    const Vec3 f = normalized(forward);
    if (f == vec3::zero) return identity_rotation();
    const Vec3 r = glm::cross(up, f);
    // `r` grows with the length of `up`, so the tolerance does too. The floor of 1 also sends a
    // zero or very short `up` down this path.
    if (sqr_magnitude(r) < 1e-12f * std::max(1.0f, sqr_magnitude(up))) {
        return from_to_rotation(vec3::forward, f);
    }
    const Vec3 right = glm::normalize(r);
    const Vec3 true_up = glm::cross(f, right);
    // The columns are the images of +x, +y and +z. `true_up` needs no normalising, being the cross
    // product of two perpendicular unit vectors.
    return normalized(glm::quat_cast(glm::mat3(right, true_up, f)));
}

Quat from_to_rotation(Vec3 from, Vec3 to) {
    const Vec3 a = normalized(from), b = normalized(to);
    if (a == vec3::zero || b == vec3::zero) return identity_rotation();
    const float d = glm::dot(a, b);
    // Near opposite directions both 1 + d and the cross product approach zero, leaving nothing
    // reliable to normalise, so a half turn about a perpendicular axis is used.
    if (d < -1.0f + 1e-6f) return angle_axis(180.0f, perpendicular(a));
    // Half-way quaternion: (1 + cos θ, sin θ · axis) normalised is the rotation by θ.
    const Vec3 c = glm::cross(a, b);
    // For right to up, d = 0 and c = +z, giving (1, 0, 0, 1), which normalises to cos 45° and sin
    // 45° about z: a 90° turn.
    return normalized(Quat(1.0f + d, c.x, c.y, c.z));
}

float quat_angle(Quat a, Quat b) {
    const glm::dquat rel = glm::conjugate(glm::dquat(normalized(a))) * glm::dquat(normalized(b));
    const double s = glm::length(glm::dvec3(rel.x, rel.y, rel.z));
    // The absolute value treats q and -q as one rotation, holding the half angle to 90° and the
    // result to 180°.
    return static_cast<float>(2.0 * math::atan2(s, std::abs(rel.w)) * kRadToDeg);
}

Quat slerp_unclamped(Quat a, Quat b, float t) {
    const glm::dquat qa(normalized(a));
    glm::dquat qb(normalized(b));
    double c = glm::dot(qa, qb);
    // q and -q are the same rotation; pick the sign that makes the path short.
    if (c < 0.0) {
        qb = -qb;
        c = -c;
    }
    // For nearly equal rotations sin(theta) is close to zero and the weights below would divide by
    // it; a normalised straight blend replaces them.
    if (c > 1.0 - 1e-9) return normalized(Quat(glm::normalize(qa + (qb - qa) * double(t))));
    const double theta = math::acos(std::min(c, 1.0));
    const double s = math::sin(theta);
    // theta is half the rotation angle. For rotations 90° apart it is 45°, and t = 1/3 gives
    // weights sin 30° / sin 45° = 0.707 and sin 15° / sin 45° = 0.366.
    const double wa = math::sin((1.0 - t) * theta) / s;
    const double wb = math::sin(t * theta) / s;
    return normalized(Quat(glm::normalize(qa * wa + qb * wb)));
}

Quat slerp(Quat a, Quat b, float t) {
    return slerp_unclamped(a, b, clamp01(t));
}

Quat rotate_towards(Quat from, Quat to, float max_degrees) {
    const float total = quat_angle(from, to);
    if (total == 0.0f) return to;
    // With 90° to go and a limit of 30°, t is 1/3. A negative limit gives a negative t and turns
    // away from `to`.
    return slerp_unclamped(from, to, std::min(1.0f, max_degrees / total));
}

Quat normalized(Quat q) {
    const float len = glm::length(q);
    if (len <= 1e-12f) return identity_rotation();
    return q / len;
}

// ---- Transforms ------------------------------------------------------------------------------

Mat4 trs(Vec3 position, Quat rotation, Vec3 scale) {
    // Normalised first so that the quaternion's length cannot leak into the matrix as extra scale.
    const glm::mat3 r = glm::mat3_cast(normalized(rotation));
    Mat4 m(1.0f);
    m[0] = Vec4(r[0] * scale.x, 0.0f);
    m[1] = Vec4(r[1] * scale.y, 0.0f);
    m[2] = Vec4(r[2] * scale.z, 0.0f);
    m[3] = Vec4(position, 1.0f);
    return m;
}

void decompose(const Mat4& m, Vec3& position, Quat& rotation, Vec3& scale) {
    position = Vec3(m[3]);
    const Vec3 c0(m[0]), c1(m[1]), c2(m[2]);
    // Lengths lose their signs, so a mirror on any axis ends up on x. Scale (2, -3, 4) without
    // rotation returns as (-2, 3, 4) with a half turn about z, which composes to the same matrix.
    scale = Vec3(magnitude(c0), magnitude(c1), magnitude(c2));
    // A mirrored basis cannot be a rotation: fold the mirror into the x scale.
    if (glm::dot(c0, glm::cross(c1, c2)) < 0.0f) scale.x = -scale.x;

    // Only x needs the absolute value, since it alone may have been negated above.
    const bool has_x = std::abs(scale.x) > normalize_epsilon;
    const bool has_y = scale.y > normalize_epsilon;
    const bool has_z = scale.z > normalize_epsilon;
    // The fallback axes avoid a division by zero; the branches below read only axes whose flag is
    // set.
    const Vec3 x = has_x ? c0 / scale.x : vec3::right;
    const Vec3 y = has_y ? c1 / scale.y : vec3::up;
    const Vec3 z = has_z ? c2 / scale.z : vec3::forward;
    // A squashed axis is rebuilt from the other two so that the rotation still follows them.
    if (has_z && has_y) {
        rotation = look_rotation(z, y);
    } else if (has_z && has_x) {
        // Follows the basis order: z × x gives y here, and x × y gives z in the next branch.
        rotation = look_rotation(z, glm::cross(z, x));
    } else if (has_x && has_y) {
        rotation = look_rotation(glm::cross(x, y), y);
    } else if (has_z) {
        // One surviving axis leaves the turn about itself undetermined, so world up settles it
        // here and the shortest turn does so below.
        rotation = look_rotation(z, vec3::up);
    } else if (has_y) {
        rotation = from_to_rotation(vec3::up, y);
    } else if (has_x) {
        rotation = from_to_rotation(vec3::right, x);
    } else {
        rotation = identity_rotation();
    }
}

// ---- Text ------------------------------------------------------------------------------------

std::string format_00(double value) {
    // Spelled out by hand because C libraries differ in how they print NaN and infinity.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0.0 ? "Infinity" : "-Infinity";
    // Rounded before printing because %.0f may send halves to the even neighbour, turning 2.5 into
    // 2 rather than 3.
    const double rounded = std::round(value);  // halves away from zero
    // The largest double has 309 digits before the point, so the buffer holds any finite value.
    char digits[400];
    // The sign is left out because printf counts it in the width: -3 would print as "-3" instead
    // of "-03".
    std::snprintf(digits, sizeof digits, "%02.0f", std::abs(rounded));
    // A value that rounds to zero prints without a sign.
    return (rounded < 0.0 ? "-" : "") + std::string(digits);
}

}  // namespace platform::math
