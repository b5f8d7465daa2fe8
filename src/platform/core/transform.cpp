/*
 * Stores the local pose and derives world values from it through the chain of parents. Each world
 * getter computes its value on first use, sets its bit in cached_ and returns the stored copy
 * until a change here or above clears the bits. World setters convert to parent space and go
 * through the local setters, so invalidation happens in one place.
 */
#include "platform/core/transform.h"

#include "platform/core/game_object.h"
#include "platform/math/math.h"

namespace platform {

const Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

// The bits are dropped here and then below. A child with no bits set is skipped along with its
// whole subtree, which has nothing cached either.
void Transform::invalidate_world() {
    cached_ = 0;
    for (auto& c : owner_->children_)
        if (c->transform_.cached_) c->transform_.invalidate_world();
}

Vec3 Transform::local_euler_angles() const {
    return math::euler_angles(local_rotation_);
}
void Transform::set_local_euler_angles(Vec3 degrees) {
    const Quat r = math::euler(degrees);
    if (same(r, local_rotation_)) return;
    local_rotation_ = r;
    changed();
}

Mat4 Transform::local_to_world() const {
    if (!(cached_ & kMatrix)) {
        const Mat4 local = math::trs(local_position_, local_rotation_, local_scale_);
        const Transform* p = parent();
        // Asking the parent also fills its cache, and so on up to the root. invalidate_world
        // relies on this when it skips children without cached values.
        local_to_world_ = p ? p->local_to_world() * local : local;
        cached_ |= kMatrix;
    }
    return local_to_world_;
}

Mat4 Transform::world_to_local() const {
    if (!(cached_ & kInverse)) {
        world_to_local_ = glm::inverse(local_to_world());
        cached_ |= kInverse;
    }
    return world_to_local_;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return local_position_;
    // Physics and cameras ask for the same positions many times a step.
    if (!(cached_ & kPosition)) {
        world_position_ = Vec3(p->local_to_world() * Vec4(local_position_, 1.0f));
        cached_ |= kPosition;
    }
    return world_position_;
}

// Under an unrotated, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) is stored as
// local (2, 0, 0).
void Transform::set_position(Vec3 world) {
    const Transform* p = parent();
    set_local_position(p ? Vec3(p->world_to_local() * Vec4(world, 1.0f)) : world);
}

Quat Transform::rotation() const {
    if (!(cached_ & kRotation)) {
        const Transform* p = parent();
        // Normalised at each level so that rounding errors do not pile up down a deep hierarchy.
        world_rotation_ = p ? glm::normalize(p->rotation() * local_rotation_) : local_rotation_;
        cached_ |= kRotation;
    }
    return world_rotation_;
}

void Transform::set_rotation(Quat world) {
    const Transform* p = parent();
    // World rotation is parent * local, so the local one is the parent's inverse * world, in that
    // order.
    set_local_rotation(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::euler_angles() const {
    return math::euler_angles(rotation());
}
void Transform::set_euler_angles(Vec3 degrees) {
    set_rotation(math::euler(degrees));
}

Vec3 Transform::lossy_scale() const {
    if (!(cached_ & kScale)) {
        const Transform* p = parent();
        // Multiplied axis by axis: a parent scale of (2, 1, 1) and a local one of (3, 1, 1) give
        // (6, 1, 1).
        lossy_scale_ = p ? p->lossy_scale() * local_scale_ : local_scale_;
        cached_ |= kScale;
    }
    return lossy_scale_;
}

Vec3 Transform::forward() const {
    return rotation() * vec3::forward;
}
Vec3 Transform::right() const {
    return rotation() * vec3::right;
}
Vec3 Transform::up() const {
    return rotation() * vec3::up;
}

Vec3 Transform::transform_point(Vec3 local) const {
    return Vec3(local_to_world() * Vec4(local, 1.0f));
}
Vec3 Transform::inverse_transform_point(Vec3 world) const {
    return Vec3(world_to_local() * Vec4(world, 1.0f));
}
Vec3 Transform::transform_direction(Vec3 local) const {
    // Only the rotation applies, so the vector keeps its length whatever the scale or position.
    return rotation() * local;
}
Vec3 Transform::inverse_transform_direction(Vec3 world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::rotate(Vec3 euler_degrees) {
    // Multiplying on the right turns about the object's own axes; rotate_around_world_axis
    // multiplies on the left to turn about a world axis.
    set_local_rotation(local_rotation_ * math::euler(euler_degrees));
}

void Transform::rotate_around_world_axis(Vec3 axis, float degrees) {
    set_rotation(math::angle_axis(degrees, axis) * rotation());
}

void Transform::look_at(Vec3 target, Vec3 up) {
    const Vec3 dir = target - position();
    // A target this close gives no usable direction, so the rotation stays as it is.
    if (glm::length(dir) <= 1e-5f) return;
    set_rotation(math::look_rotation(dir, up));
}

}  // namespace platform
