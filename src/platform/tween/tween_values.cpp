/*
 * Converts between the typed values game code gets and sets and the four packed floats a record
 * stores, and works out the value for a given loop and fraction. read_start() has to run before
 * write_any(), which relies on the start, end and change it leaves in the record. Numbers are
 * blended, rotations follow an arc, and paths add an offset to the start.
 */
#include "platform/tween/tween_values.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/math/math.h"
#include "platform/math/portable_math.h"

namespace platform::detail {
namespace {

Vec4 pack(float v) {
    return {v, 0.0f, 0.0f, 0.0f};
}
Vec4 pack(Vec2 v) {
    return {v.x, v.y, 0.0f, 0.0f};
}
Vec4 pack(Vec3 v) {
    return {v.x, v.y, v.z, 0.0f};
}
Vec4 pack(Vec4 v) {
    return v;
}
Vec4 pack(Quat q) {
    return {q.x, q.y, q.z, q.w};
}

// The constructor takes w first, while the packed form keeps it last.
Quat as_quat(Vec4 v) {
    return Quat(v.w, v.x, v.y, v.z);
}

template <typename T>
T unpack(Vec4 v) {
    if constexpr (std::is_same_v<T, float>) return v.x;
    if constexpr (std::is_same_v<T, Vec2>) return Vec2(v.x, v.y);
    if constexpr (std::is_same_v<T, Vec3>) return Vec3(v.x, v.y, v.z);
    if constexpr (std::is_same_v<T, Vec4>) return v;
    if constexpr (std::is_same_v<T, Quat>) return as_quat(v);
}

// a·(1−e) + b·e lands exactly on a at 0 and on b at 1, unlike a + (b−a)·e.
Vec4 blend(Vec4 a, Vec4 b, float e) {
    return a * (1.0f - e) + b * e;
}

Quat rotation_by(Vec4 axis_angle, double times) {
    return math::angle_axis_radians(static_cast<float>(axis_angle.w * times), Vec3(axis_angle));
}

// Step 0 uses the stored end directly, so it lands exactly. Later steps turn the start by whole
// multiples of the change: with a change of 90 degrees, step 2 runs from 180 to 270 degrees past
// the start.
Vec4 rotation_value(const Record& r, std::int64_t step, float e) {
    const Quat start = as_quat(r.start);
    Quat a = start;
    Quat b = as_quat(r.end);
    if (step > 0) {
        a = rotation_by(r.change, static_cast<double>(step)) * start;
        b = rotation_by(r.change, static_cast<double>(step + 1)) * start;
    }
    if (e == 0.0f) return pack(a);
    if (e == 1.0f) return pack(b);
    // Unclamped, so that Back and Elastic swing past the end rotation and back.
    return pack(math::slerp_unclamped(a, b, e));
}

// Finds the swing that `p` falls in and eases within that swing, not over the whole path. With 4
// points and p = 0.625, s is 2.5, so the value lies halfway in time between path[1] and path[2].
// The first swing leaves from zero offset.
Vec4 path_offset(const Record& r, float p) {
    const auto n = r.path.size();
    if (n == 0 || p <= 0.0f) return Vec4(0.0f);
    if (p >= 1.0f) return Vec4(r.path.back(), 0.0f);
    const float s = p * static_cast<float>(n);
    // Rounding can lift s to n although p is below 1; the clamp keeps the index in range.
    const auto i = std::min(static_cast<std::size_t>(s), n - 1);
    const float u = s - static_cast<float>(i);
    const Vec4 from = i == 0 ? Vec4(0.0f) : Vec4(r.path[i - 1], 0.0f);
    const Vec4 to = Vec4(r.path[i], 0.0f);
    // Swing ends are pinned so the path passes each point, and the last (zero) exactly.
    if (u <= 0.0f) return from;
    if (u >= 1.0f) return to;
    return blend(from, to, eased(r, u));
}

template <typename T>
void set_as(Record& r, Vec4 v) {
    (*std::get_if<TweenSetter<T>>(&r.set))(unpack<T>(v));
}

// The case numbers follow the order of types in AnySetter and must change with it, since set_as()
// dereferences the result of get_if unchecked.
void write(Record& r, Vec4 v) {
    switch (r.set.index()) {
        case 0:
            return set_as<float>(r, v);
        case 1:
            return set_as<Vec2>(r, v);
        case 2:
            return set_as<Vec3>(r, v);
        case 3:
            return set_as<Vec4>(r, v);
        default:
            return set_as<Quat>(r, v);
    }
}

bool is_rotation(const Record& r) {
    return std::holds_alternative<TweenSetter<Quat>>(r.set);
}

}  // namespace

// Call once per start: a relative end is replaced by the absolute one, so a second call would add
// the start again.
void read_start(Record& r) {
    r.start = std::visit([](auto& get) { return pack(get()); }, r.get);
    if (r.kind == RecordKind::Path) return;
    if (is_rotation(r)) {
        const Quat start = as_quat(r.start);
        if (r.relative) r.end = pack(start * as_quat(r.end));
        Quat delta = glm::normalize(as_quat(r.end) * glm::conjugate(start));
        // Both signs describe the same rotation. A 270 degree turn has w near -0.71; negated, it
        // becomes 90 degrees the other way.
        if (delta.w < 0.0f) delta = -delta;  // the short way round
        // Rounding can leave w just above 1, where acos has no result.
        const float angle = 2.0f * math::acos(std::min(1.0f, delta.w));
        const Vec3 axis(delta.x, delta.y, delta.z);
        const float len = glm::length(axis);
        // With almost no turn the axis can't be normalized, so any unit axis with angle 0 serves.
        r.change = len > 1e-6f ? Vec4(axis / len, angle) : Vec4(0.0f, 0.0f, 1.0f, 0.0f);
        return;
    }
    if (r.relative) r.end = r.start + r.end;
    r.change = r.end - r.start;
}

void write_any(Record& r, std::int64_t loop, float p) {
    if (r.kind == RecordKind::Path) {
        write(r, r.start + path_offset(r, p));
        return;
    }
    const float e = eased(r, p);
    // Only incremental loops move on; the others replay step 0.
    const std::int64_t step = r.loop_type == LoopType::Incremental ? loop : 0;
    if (is_rotation(r)) {
        write(r, rotation_value(r, step, e));
        return;
    }
    if (step == 0) {
        write(r, blend(r.start, r.end, e));
        return;
    }
    // Going from 2 to 5, loop 2 runs from 8 to 11.
    const auto k = static_cast<float>(step);
    write(r, blend(r.start + r.change * k, r.start + r.change * (k + 1.0f), e));
}

}  // namespace platform::detail
