/*
 * Keeps a body's settings in members and reaches the simulation through record_, which is null
 * while the body is outside a world. With a record, the motion getters read the live Bullet body;
 * without one, they fall back to the stored velocities or the object's transform. Mass, gravity,
 * kinematic and constraint setters store the value and then notify the world through changed().
 * Forces go to Bullet and are dropped, not saved up, when there is no record or it is kinematic.
 * Enabling joins the scene's world and disabling leaves it.
 */
#include "platform/physics/rigid_body.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/math.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/explosion_push.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/physics_world.h"

namespace platform {

// Copies settings and stored velocities but leaves world_ and record_ null, so a copy does not
// share the other body's simulation record and joins a world through its own on_enabled.
RigidBody::RigidBody(const RigidBody& other)
    : Cloneable(other),
      mass_(other.mass_),
      use_gravity_(other.use_gravity_),
      is_kinematic_(other.is_kinematic_),
      drag_(other.drag_),
      angular_drag_(other.angular_drag_),
      constraints_(other.constraints_),
      velocity_(other.velocity_),
      angular_velocity_(other.angular_velocity_) {}

// Runs while world_ is still set, so that the world does not go on referring to a body that is
// gone.
RigidBody::~RigidBody() {
    if (world_) world_->forget_body(*this);
}

// --- settings ----------------------------------------------------------------------------------

void RigidBody::changed() {
    // Passes just the body, not what changed, so a setter must store its new value before calling
    // this.
    if (world_) world_->body_settings_changed(*this);
}

void RigidBody::set_mass(float kilograms) {
    // The negated comparison also catches NaN, for which every ordered comparison is false;
    // isfinite then rejects infinity. The old mass stays.
    if (!(kilograms > 0.0f) || !std::isfinite(kilograms)) {
        Log::error("RigidBody: mass must be more than 0 kg");
        return;
    }
    // A change rebuilds the body in the simulation, which costs as much as the world's touching
    // pairs: the same mass again (a copy given its template's mass) is no change.
    if (mass_ == kilograms) return;
    mass_ = kilograms;
    changed();
}

void RigidBody::set_use_gravity(bool on) {
    if (use_gravity_ == on) return;
    use_gravity_ = on;
    changed();
}

void RigidBody::set_is_kinematic(bool kinematic) {
    if (is_kinematic_ == kinematic) return;
    is_kinematic_ = kinematic;
    changed();
}

void RigidBody::set_drag(float drag) {
    // Written as a negation so that NaN is refused along with negative values. Unlike mass, an
    // accepted drag is just stored, without changed() and the rebuild it can cause.
    if (!(drag >= 0.0f)) {
        Log::error("RigidBody: drag must be 0 or more");
        return;
    }
    drag_ = drag;
}

void RigidBody::set_angular_drag(float drag) {
    if (!(drag >= 0.0f)) {
        Log::error("RigidBody: angular drag must be 0 or more");
        return;
    }
    angular_drag_ = drag;
}

void RigidBody::set_constraints(BodyConstraints constraints) {
    if (constraints_ == constraints) return;
    constraints_ = constraints;
    changed();
}

void RigidBody::set_freeze_rotation(bool freeze) {
    // Keeps the position bits and replaces the three rotation bits. With FreezePositionY and
    // FreezeRotationX set (0b001010), freezing gives 0b111010 and unfreezing gives 0b000010.
    const auto position =
        std::uint8_t(constraints_) & std::uint8_t(BodyConstraints::FreezePosition);
    set_constraints(
        BodyConstraints(position | (freeze ? std::uint8_t(BodyConstraints::FreezeRotation) : 0)));
}

// --- motion ------------------------------------------------------------------------------------

Vec3 RigidBody::velocity() const {
    return record_ ? to_vec3(record_->rigid->getLinearVelocity()) : velocity_;
}

void RigidBody::set_velocity(Vec3 metres_per_second) {
    // Stored before the early return, so the value is kept even when there is no live dynamic body
    // to receive it.
    velocity_ = metres_per_second;
    if (!record_ || record_->kinematic) return;
    record_->rigid->setLinearVelocity(to_bt(metres_per_second));
    // Setting a velocity does not wake a Bullet body, and a sleeping one is not moved, so it has
    // to be activated as well.
    record_->rigid->activate(true);
}

Vec3 RigidBody::angular_velocity() const {
    return record_ ? to_vec3(record_->rigid->getAngularVelocity()) : angular_velocity_;
}

void RigidBody::set_angular_velocity(Vec3 radians_per_second) {
    angular_velocity_ = radians_per_second;
    if (!record_ || record_->kinematic) return;
    record_->rigid->setAngularVelocity(to_bt(radians_per_second));
    record_->rigid->activate(true);
}

Vec3 RigidBody::point_velocity(Vec3 world_point) const {
    // Velocity plus spin × arm, with the arm taken from the object's origin because no centre of
    // mass is known yet. At rest with spin (0, 2, 0), a point 3 m along +x moves at (0, 0, -6).
    if (!record_) return velocity_ + glm::cross(angular_velocity_, world_point - position());
    const btRigidBody& rb = *record_->rigid;
    // Despite its name, Bullet's call expects the offset from the centre of mass along world axes,
    // so the point is not rotated into the body's space.
    return to_vec3(rb.getVelocityInLocalPoint(to_bt(world_point) - rb.getCenterOfMassPosition()));
}

Vec3 RigidBody::position() const {
    if (!record_) return game_object().transform().position();
    // Bullet's transform sits at the centre of mass, so the rotated offset com is taken off to get
    // the object's origin. With com (0, 1, 0), no rotation and Bullet's origin at y = 5, the
    // result is y = 4.
    const btTransform& w = record_->rigid->getWorldTransform();
    return to_vec3(w.getOrigin()) - rotation() * record_->com;
}

Quat RigidBody::rotation() const {
    if (!record_) return game_object().transform().rotation();
    return glm::normalize(to_quat(record_->rigid->getWorldTransform().getRotation()));
}

void RigidBody::set_position(Vec3 world_position) {
    Transform& t = game_object().transform();
    t.set_position(world_position);
    if (!record_) return;
    world_->place_body(*record_, world_position, rotation(), true);
    // Read back from the transform instead of copied from the argument, so the record holds
    // exactly the value the transform reports.
    record_->pose_position = t.position();
    world_->aabbs_stale_ = true;
}

void RigidBody::set_rotation(Quat world_rotation) {
    Transform& t = game_object().transform();
    t.set_rotation(world_rotation);
    if (!record_) return;
    // position() is evaluated before place_body runs, so it still uses the old rotation and yields
    // the object's present origin. The turn is therefore asked for about that origin, not about
    // the centre of mass.
    world_->place_body(*record_, position(), glm::normalize(world_rotation), true);
    record_->pose_rotation = t.rotation();
    world_->aabbs_stale_ = true;
}

Vec3 RigidBody::world_center_of_mass() const {
    if (!record_) return game_object().transform().position();
    return to_vec3(record_->rigid->getCenterOfMassPosition());
}

void RigidBody::move_position(Vec3 world_position) {
    if (!record_) {
        game_object().transform().set_position(world_position);
        return;
    }
    // Leaves the transform and the Bullet body untouched for now; a second call before the target
    // is used replaces the first.
    record_->target_position = world_position;
}

void RigidBody::move_rotation(Quat world_rotation) {
    if (!record_) {
        game_object().transform().set_rotation(world_rotation);
        return;
    }
    record_->target_rotation = glm::normalize(world_rotation);
}

// --- forces ------------------------------------------------------------------------------------

void RigidBody::add_force(Vec3 force, ForceMode mode) {
    // Bullet gathers forces until the step but applies an impulse to the velocity at once, divided
    // by mass. The mass-free modes multiply by mass_ first to cancel that: a VelocityChange of 3
    // on 4 kg becomes an impulse of 12, which adds 3 m/s.
    if (!record_ || record_->kinematic) return;
    btRigidBody& rb = *record_->rigid;
    const btVector3 f = to_bt(force);
    switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            rb.applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            rb.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            rb.applyCentralImpulse(f * mass_);
            break;
    }
    rb.activate(true);
}

void RigidBody::add_force_at_position(Vec3 force, Vec3 world_point, ForceMode mode) {
    if (!record_ || record_->kinematic) return;
    btRigidBody& rb = *record_->rigid;
    // Must come before the arm is measured, since the arm depends on where the record's centre of
    // mass is at that moment. A force whose line passes through that centre causes no turn.
    world_->flush_body(*record_);
    const btVector3 f = to_bt(force);
    const btVector3 arm = to_bt(world_point) - rb.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            rb.applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            rb.applyForce(f * mass_, arm);
            break;
        case ForceMode::Impulse:
            rb.applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            rb.applyImpulse(f * mass_, arm);
            break;
    }
    rb.activate(true);
}

void RigidBody::add_torque(Vec3 torque, ForceMode mode) {
    if (!record_ || record_->kinematic) return;
    btRigidBody& rb = *record_->rigid;
    const btVector3 t = to_bt(torque);
    switch (mode) {
        case ForceMode::Force:
            rb.applyTorque(t);
            break;
        case ForceMode::Impulse:
            rb.applyTorqueImpulse(t);
            break;
        // Scaled by the fixed step, as the change is made at once: 10 rad/s² with a 0.02 s step
        // adds 0.2 rad/s. setAngularVelocity does not apply the angular factor, so it is
        // multiplied in here to keep axes with factor 0 from turning.
        case ForceMode::Acceleration:
            // Mass-free modes change the turning speed directly.
            rb.setAngularVelocity(rb.getAngularVelocity() +
                                  t * rb.getAngularFactor() * scene().time().fixed_delta_time());
            break;
        case ForceMode::VelocityChange:
            rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
            break;
    }
    rb.activate(true);
}

void RigidBody::add_explosion_force(float force, Vec3 position, float radius,
                                    float upwards_modifier, ForceMode mode) {
    if (!record_ || record_->kinematic) return;
    world_->flush_body(*record_);
    const Vec3 centre = world_center_of_mass();
    // The force acts at the body's point nearest to the explosion.
    Vec3 nearest = centre;
    // Starting from infinity lets the first solid part replace the centre. Triggers are not
    // searched, so a body without solid parts is pushed at its centre of mass.
    float best = math::infinity;
    for (detail::ColliderRecord* p : record_->parts) {
        const Vec3 q = p->collider->closest_point_on_bounds(position);
        const float d = glm::length(q - position);
        if (d < best) {
            best = d;
            nearest = q;
        }
    }
    // An empty result leaves the body untouched and does not wake it, because waking happens
    // inside add_force_at_position.
    if (const auto push =
            explosion_push(force, position, radius, upwards_modifier, nearest, centre))
        add_force_at_position(push->force, push->point, mode);
}

// --- state -------------------------------------------------------------------------------------

bool RigidBody::sleeping() const {
    return record_ && record_->rigid->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::wake_up() {
    if (record_ && !record_->kinematic) record_->rigid->activate(true);
}

void RigidBody::sleep() {
    if (!record_ || record_->kinematic) return;
    btRigidBody& rb = *record_->rigid;
    // Cleared before sleeping, or the old motion would resume when something wakes the body.
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setActivationState(ISLAND_SLEEPING);
}

std::vector<Collider*> RigidBody::attached_colliders() const {
    std::vector<Collider*> out;
    if (!record_) return out;
    // Solid parts come first, then triggers; the list is empty while the body has no record.
    for (auto* p : record_->parts) out.push_back(p->collider);
    for (auto* t : record_->triggers) out.push_back(t->collider);
    return out;
}

// --- lifecycle ---------------------------------------------------------------------------------

void RigidBody::on_enabled() {
    PhysicsWorld* world = scene().module<PhysicsWorld>();
    if (!world) {
        // The flag limits the error to one report per body, however often it is enabled again.
        if (!reported_missing_world_)
            Log::error("RigidBody on '" + game_object().name() +
                       "': the scene has no PhysicsWorld, so it takes no part in physics");
        reported_missing_world_ = true;
        return;
    }
    world->add_body(*this);
}

void RigidBody::on_disabled() {
    if (world_) world_->remove_body(*this);
}

void RigidBody::on_destroyed() {
    // Looks the world up through the scene instead of world_, so the world is told even about a
    // body whose world_ is null.
    if (PhysicsWorld* world = scene().module<PhysicsWorld>()) world->body_destroyed(*this);
}

}  // namespace platform
