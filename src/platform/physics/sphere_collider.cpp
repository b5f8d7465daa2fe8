/*
 * Implements a sphere whose scaled radius comes from one shared helper, so that bounds, closest
 * point, volume and the Bullet shape agree on its size.
 */
#include "platform/physics/sphere_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/log/log.h"
#include "platform/math/math.h"

namespace platform {

namespace {
constexpr float kMinRadius = 0.0005f;

// A radius of 0.5 with scale (1, 3, 2) gives 1.5. The floor keeps the result above zero even for a
// zero radius or scale.
float scaled_radius(float radius, Vec3 scale) {
    return std::max(radius * std::max({scale.x, scale.y, scale.z}), kMinRadius);
}
}  // namespace

SphereCollider::SphereCollider(float radius, Vec3 center) {
    set_radius(radius);
    set_center(center);
}

void SphereCollider::set_radius(float radius) {
    // Also refuses NaN; the previous radius stays, which in the constructor is the default 0.5.
    if (!(radius >= 0.0f)) {
        Log::error("SphereCollider: radius must be zero or more");
        return;
    }
    radius_ = radius;
    shape_changed();
}

float SphereCollider::world_radius() const {
    return scaled_radius(radius_, world_frame().scale);
}

Bounds SphereCollider::bounds() const {
    const ColliderFrame f = world_frame();
    return {f.position, Vec3(scaled_radius(radius_, f.scale))};
}

Vec3 SphereCollider::closest_point(Vec3 point) const {
    const ColliderFrame f = world_frame();
    const float r = scaled_radius(radius_, f.scale);
    const Vec3 d = point - f.position;
    const float len = glm::length(d);
    // Points inside are returned unchanged. As r is above zero, this also keeps a point at the
    // centre from dividing by zero below.
    if (len <= r) return point;
    return f.position + d * (r / len);
}

std::unique_ptr<btCollisionShape> SphereCollider::make_shape(Vec3 scale) const {
    return std::make_unique<btSphereShape>(scaled_radius(radius_, scale));
}

float SphereCollider::volume(Vec3 scale) const {
    const float r = scaled_radius(radius_, scale);
    return 4.18879f * r * r * r;  // 4/3 π r³
}

}  // namespace platform
