#include "platform/core/transform.h"

#include "platform/core/game_object.h"
#include "platform/math/math.h"

namespace platform {

const Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

Vec3 Transform::local_euler_angles() const {
    return math::euler_angles(local_rotation_);
}
void Transform::set_local_euler_angles(Vec3 degrees) {
    local_rotation_ = math::euler(degrees);
}

Mat4 Transform::local_to_world() const {
    const Mat4 local = math::trs(local_position_, local_rotation_, local_scale_);
    const Transform* p = parent();
    return p ? p->local_to_world() * local : local;
}

Mat4 Transform::world_to_local() const {
    return glm::inverse(local_to_world());
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? Vec3(p->local_to_world() * Vec4(local_position_, 1.0f)) : local_position_;
}

void Transform::set_position(Vec3 world) {
    const Transform* p = parent();
    local_position_ = p ? Vec3(p->world_to_local() * Vec4(world, 1.0f)) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * local_rotation_) : local_rotation_;
}

void Transform::set_rotation(Quat world) {
    const Transform* p = parent();
    local_rotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::euler_angles() const {
    return math::euler_angles(rotation());
}
void Transform::set_euler_angles(Vec3 degrees) {
    set_rotation(math::euler(degrees));
}

Vec3 Transform::lossy_scale() const {
    const Transform* p = parent();
    return p ? p->lossy_scale() * local_scale_ : local_scale_;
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
    return rotation() * local;
}
Vec3 Transform::inverse_transform_direction(Vec3 world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::rotate(Vec3 euler_degrees) {
    local_rotation_ = glm::normalize(local_rotation_ * math::euler(euler_degrees));
}

void Transform::rotate_around_world_axis(Vec3 axis, float degrees) {
    set_rotation(math::angle_axis(degrees, axis) * rotation());
}

void Transform::look_at(Vec3 target, Vec3 up) {
    const Vec3 dir = target - position();
    if (glm::length(dir) <= 1e-5f) return;
    set_rotation(math::look_rotation(dir, up));
}

}  // namespace platform
