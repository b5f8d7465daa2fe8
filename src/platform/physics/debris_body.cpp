/*
 * Keeps one debris piece's settings, motion and gathered pushes, and carries its pose between the
 * object's transform and the field that steps it. Enabling the body joins it to the debris field
 * of the scene's PhysicsWorld; disabling, destroying or deleting it leaves. The field calls
 * read_pose when something else has changed the object, then steps from the kept pose and calls
 * write_pose, whose record of the local values tells its own writes from later changes.
 */
#include "platform/physics/debris_body.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/physics/bounds.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/debris_field.h"
#include "platform/physics/explosion_push.h"
#include "platform/physics/physics_world.h"

namespace platform {

// Gathered pushes, sleep state, kept pose and field stay at their defaults: the copy starts awake
// and joins a field only through its own on_enabled.
DebrisBody::DebrisBody(const DebrisBody& other)
    : Cloneable(other),
      mass_(other.mass_),
      use_gravity_(other.use_gravity_),
      restitution_(other.restitution_),
      friction_(other.friction_),
      velocity_(other.velocity_),
      angular_velocity_(other.angular_velocity_) {}

DebrisBody::~DebrisBody() {
    leave_field();
}

// May run several times for one body; after the first, field_ is null and nothing happens. A field
// that dies first nulls field_ too.
void DebrisBody::leave_field() {
    if (field_) field_->remove(*this);
    field_ = nullptr;
}

// --- settings ----------------------------------------------------------------------------------

void DebrisBody::set_mass(float kilograms) {
    // Written as a negated test so that NaN is refused as well; the old mass then stays. The step
    // divides by it.
    if (!(kilograms > 0.0f) || !std::isfinite(kilograms)) {
        Log::error("DebrisBody: mass must be more than 0 kg");
        return;
    }
    mass_ = kilograms;
}

void DebrisBody::set_restitution(float share) {
    if (!(share >= 0.0f && share <= 1.0f)) {
        Log::error("DebrisBody: restitution must be between 0 and 1");
        return;
    }
    restitution_ = share;
}

void DebrisBody::set_friction(float coefficient) {
    if (!(coefficient >= 0.0f) || !std::isfinite(coefficient)) {
        Log::error("DebrisBody: friction must be 0 or more");
        return;
    }
    friction_ = coefficient;
}

// --- motion ------------------------------------------------------------------------------------

void DebrisBody::set_velocity(Vec3 metres_per_second) {
    velocity_ = metres_per_second;
    wake_up();
}

void DebrisBody::set_angular_velocity(Vec3 radians_per_second) {
    angular_velocity_ = radians_per_second;
    wake_up();
}

Vec3 DebrisBody::half_extents() const {
    return glm::max(glm::abs(game_object().transform().lossy_scale()) * 0.5f,
                    Vec3(BoxCollider::kMinHalfExtent));
}

// Turns the torque into the box's own axes, divides by the moments there and turns the result
// back. A 12 kg box of 1 × 2 × 3 m has moments 13, 10 and 5.
Vec3 DebrisBody::turn_by(Vec3 torque) const {
    const Vec3 size = half_extents() * 2.0f;
    const Vec3 sq = size * size;
    // A solid box's moments about its own axes.
    const Vec3 inertia = mass_ / 12.0f * Vec3(sq.y + sq.z, sq.x + sq.z, sq.x + sq.y);
    const Quat r = game_object().transform().rotation();
    return r * ((glm::inverse(r) * torque) / inertia);
}

// --- forces ------------------------------------------------------------------------------------

void DebrisBody::add_force(Vec3 force, ForceMode mode) {
    // Force and Acceleration wait for the next step, which scales them by its length; the other
    // two change the velocity now. With 2 kg, a push of 10 and a 0.02 s step they give 0.1, 0.2, 5
    // (Impulse) and 10 m/s (VelocityChange).
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            force_ += force * mass_;
            break;
        case ForceMode::Impulse:
            velocity_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            velocity_ += force;
            break;
    }
    wake_up();
}

void DebrisBody::add_force_at_position(Vec3 force, Vec3 world_point, ForceMode mode) {
    add_force(force, mode);
    const Vec3 arm = world_point - game_object().transform().position();
    switch (mode) {
        case ForceMode::Force:
            torque_ += glm::cross(arm, force);
            break;
        case ForceMode::Acceleration:
            torque_ += glm::cross(arm, force * mass_);
            break;
        case ForceMode::Impulse:
            angular_velocity_ += turn_by(glm::cross(arm, force));
            break;
        case ForceMode::VelocityChange:
            // turn_by divides by the mass again, so the turn does not depend on it.
            angular_velocity_ += turn_by(glm::cross(arm, force * mass_));
            break;
    }
}

void DebrisBody::add_explosion_force(float force, Vec3 position, float radius,
                                     float upwards_modifier, ForceMode mode) {
    if (!field_) return;
    const Transform& t = game_object().transform();
    const Vec3 centre = t.position();
    // The nearest point of the box's world bounds, as a rigid body's colliders give it.
    const glm::mat3 r = glm::mat3_cast(t.rotation());
    const Vec3 h = half_extents();
    Vec3 reach(0.0f);
    // Sums each turned half axis's share: a cube of half size 1 turned 45° about y reaches 1.414
    // along x and z.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(r[axis]) * h[axis];
    const Vec3 nearest = Bounds{centre, reach}.closest_point(position);
    // With no push the body is not woken.
    if (const auto push =
            explosion_push(force, position, radius, upwards_modifier, nearest, centre))
        add_force_at_position(push->force, push->point, mode);
}

// --- pose kept for the steps ------------------------------------------------------------------

void DebrisBody::read_pose(const GameObject* parent, const Mat4& parent_matrix) {
    Transform& t = game_object().transform();
    transform_ = &t;
    position_ = t.position();
    rotation_ = t.rotation();
    step_half_extents_ = half_extents();
    step_reach_ = glm::length(step_half_extents_);
    // About 1/√3, so a cube's radius is its half size: halves of 0.5 reach 0.866 and give 0.5.
    step_radius_ = step_reach_ * 0.57735f;
    // The kept corner arms belong to the old rotation and size.
    arms_known_ = false;
    pose_known_ = true;
    written_local_position_ = t.local_position();
    written_local_rotation_ = t.local_rotation();
    written_local_scale_ = t.local_scale();
    written_parent_ = parent;
    parent_is_identity_ = !parent || parent_matrix == Mat4(1.0f);
}

void DebrisBody::write_pose(Vec3 position, Quat rotation) {
    position_ = position;
    rotation_ = rotation;
    Transform& t = *transform_;
    if (parent_is_identity_) {
        t.set_local_position(position);
        t.set_local_rotation(rotation);
    } else {
        t.set_position(position);
        t.set_rotation(rotation);
    }
    // Read back rather than taken from the arguments, which are world values: object_as_written
    // compares local ones bit for bit.
    written_local_position_ = t.local_position();
    written_local_rotation_ = t.local_rotation();
}

// --- state -------------------------------------------------------------------------------------

void DebrisBody::wake_up() {
    sleeping_ = false;
    rest_seconds_ = 0.0f;
}

void DebrisBody::sleep() {
    velocity_ = Vec3(0.0f);
    angular_velocity_ = Vec3(0.0f);
    // Otherwise a push gathered before sleep would act on waking.
    force_ = Vec3(0.0f);
    torque_ = Vec3(0.0f);
    sleeping_ = true;
}

// --- lifecycle ---------------------------------------------------------------------------------

void DebrisBody::on_enabled() {
    PhysicsWorld* world = scene().module<PhysicsWorld>();
    if (!world) {
        if (!reported_missing_world_)
            Log::error("DebrisBody on '" + game_object().name() +
                       "': the scene has no PhysicsWorld, so it takes no part in physics");
        reported_missing_world_ = true;
        return;
    }
    // Joining marks the pose unknown, so the next step reads it before using transform_.
    world->debris().add(*this);
}

void DebrisBody::on_disabled() {
    leave_field();
}

void DebrisBody::on_destroyed() {
    leave_field();
}

}  // namespace platform
