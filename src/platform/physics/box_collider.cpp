/*
 * Turns a box's local size into a Bullet shape, world bounds, a volume and nearest points. Each of
 * these goes through half_extents(), which makes the scaled half size positive and at least
 * kMinHalfExtent, so a flat or mirrored box still has thickness.
 */
#include "platform/physics/box_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/physics/bullet_convert.h"

namespace platform {

namespace {
// Bullet keeps its collision margin inside the box, so thin boxes need a thinner margin.
constexpr float kDefaultMargin = 0.04f;

Vec3 half_extents(Vec3 size, Vec3 scale) {
    return glm::max(glm::abs(size * scale) * 0.5f, Vec3(BoxCollider::kMinHalfExtent));
}
}  // namespace

BoxCollider::BoxCollider(Vec3 size, Vec3 center) {
    set_size(size);
    set_center(center);
}

void BoxCollider::set_size(Vec3 size) {
    // The negated test also fails on NaN; the old size then stays.
    if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f)) {
        Log::error("BoxCollider: size must be zero or more on every axis");
        return;
    }
    size_ = size;
    shape_changed();
}

Vec3 BoxCollider::world_half_extents() const {
    return half_extents(size_, world_frame().scale);
}

Bounds BoxCollider::bounds() const {
    const ColliderFrame f = world_frame();
    const glm::mat3 r = glm::mat3_cast(f.rotation);
    const Vec3 h = half_extents(size_, f.scale);
    // Each world axis gets the sum of the box axes' reach along it.
    Vec3 reach(0.0f);
    // A unit cube turned 45 degrees about y reaches 0.354 + 0.354 = 0.707 along x.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(r[axis]) * h[axis];
    return {f.position, reach};
}

Vec3 BoxCollider::closest_point(Vec3 point) const {
    const ColliderFrame f = world_frame();
    const Vec3 h = half_extents(size_, f.scale);
    const Vec3 local = glm::inverse(f.rotation) * (point - f.position);
    const Vec3 clamped = glm::clamp(local, -h, h);
    // Handing back the input spares inside points the rounding of a trip to local space and back.
    if (clamped == local) return point;
    return f.position + f.rotation * clamped;
}

std::unique_ptr<btCollisionShape> BoxCollider::make_shape(Vec3 scale) const {
    const Vec3 h = half_extents(size_, scale);
    auto shape = std::make_unique<btBoxShape>(to_bt(h));
    const float smallest = std::min({h.x, h.y, h.z});
    // A smallest half extent of 0.02 gives a margin of 0.005; from 0.16 upwards kDefaultMargin
    // applies.
    shape->setMargin(std::min(kDefaultMargin, smallest * 0.25f));
    return shape;
}

float BoxCollider::volume(Vec3 scale) const {
    const Vec3 h = half_extents(size_, scale);
    return 8.0f * h.x * h.y * h.z;
}

}  // namespace platform
