/*
 * Treats a capsule as a world-space segment between two cap centres, thickened by a radius.
 * scaled() turns the local radius and height into that radius and half segment, and bounds,
 * nearest points, volume and the Bullet shape all start from it, so a change to the scaling rule
 * belongs there alone. The setters refuse bad values and keep the old ones, and each accepted
 * change calls shape_changed().
 */
#include "platform/physics/capsule_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"

namespace platform {

namespace {
constexpr float kMinRadius = 0.0005f;

Vec3 axis_vector(int direction) {
    Vec3 v(0.0f);
    v[direction] = 1.0f;
    return v;
}

Vec3 closest_on_segment(Vec3 a, Vec3 b, Vec3 p) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A capsule shrunk to a sphere has both ends in one place; dividing by its zero length would
    // give NaN.
    if (len2 <= 1e-12f) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}
}  // namespace

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, Vec3 center) {
    set_radius(radius);
    set_height(height);
    set_direction(direction);
    set_center(center);
}

void CapsuleCollider::set_radius(float radius) {
    // The negated test also turns NaN away.
    if (!(radius >= 0.0f)) {
        Log::error("CapsuleCollider: radius must be zero or more");
        return;
    }
    radius_ = radius;
    shape_changed();
}

void CapsuleCollider::set_height(float height) {
    if (!(height >= 0.0f)) {
        Log::error("CapsuleCollider: height must be zero or more");
        return;
    }
    height_ = height;
    shape_changed();
}

void CapsuleCollider::set_direction(int axis) {
    if (axis < 0 || axis > 2) {
        Log::error("CapsuleCollider: direction must be 0 (x), 1 (y) or 2 (z), not " +
                   std::to_string(axis));
        return;
    }
    direction_ = axis;
    shape_changed();
}

// Example along y: radius 0.5, height 2 and scale (2, 1, 1) give r = 0.5 * 2 = 1 and half = max(2
// * 1 * 0.5 - 1, 0) = 0, a sphere of radius 1.
CapsuleCollider::Scaled CapsuleCollider::scaled(Vec3 scale) const {
    const float along = scale[direction_];
    const float across = std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
    const float r = std::max(radius_ * across, kMinRadius);
    // A height shorter than the two caps is a sphere.
    const float half = std::max(height_ * along * 0.5f - r, 0.0f);
    return {r, half};
}

float CapsuleCollider::world_radius() const {
    return scaled(world_frame().scale).radius;
}

void CapsuleCollider::world_segment(Vec3& a, Vec3& b) const {
    const ColliderFrame f = world_frame();
    const Scaled s = scaled(f.scale);
    const Vec3 axis = f.rotation * axis_vector(direction_);
    a = f.position - axis * s.half_segment;
    b = f.position + axis * s.half_segment;
}

Bounds CapsuleCollider::bounds() const {
    Vec3 a, b;
    world_segment(a, b);
    const float r = world_radius();
    return Bounds::from_min_max(glm::min(a, b) - Vec3(r), glm::max(a, b) + Vec3(r));
}

Vec3 CapsuleCollider::closest_point(Vec3 point) const {
    Vec3 a, b;
    world_segment(a, b);
    const float r = world_radius();
    const Vec3 q = closest_on_segment(a, b, point);
    const Vec3 d = point - q;
    const float len = glm::length(d);
    // The radius is at least kMinRadius, so a point on the segment (length zero) returns here and
    // never reaches the division.
    if (len <= r) return point;
    return q + d * (r / len);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::make_shape(Vec3 scale) const {
    const Scaled s = scaled(scale);
    // Bullet's capsule height runs between the cap centres, without the caps.
    const float cylinder = s.half_segment * 2.0f;
    switch (direction_) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(s.radius, cylinder);
    }
}

float CapsuleCollider::volume(Vec3 scale) const {
    const Scaled s = scaled(scale);
    const float r2 = s.radius * s.radius;
    // A cylinder plus two half spheres, 4.18879 being 4/3 of pi.
    return 3.14159265f * r2 * (s.half_segment * 2.0f) + 4.18879f * r2 * s.radius;
}

}  // namespace platform
