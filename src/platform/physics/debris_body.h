#pragma once
// A debris body: a small box (the object's scale, centred on it) that the physics moves with a
// light integrator of its own instead of Bullet. Made for the many small pieces a burst throws,
// which only the eye follows: each falls, bounces low, tumbles and slides to rest against the
// static solid boxes of the world (ground, walls), then sleeps. Debris touches no other debris and
// no rigid body, and rigid bodies do not touch it; it reports no contacts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/math/vec.h"
#include "platform/physics/force_mode.h"

namespace platform {

class DebrisField;

class DebrisBody : public Cloneable<DebrisBody, Component> {
  public:
    DebrisBody() = default;
    DebrisBody(const DebrisBody& other);
    ~DebrisBody() override;

    // --- settings ------------------------------------------------------------------------------
    /// Mass in kilograms (more than 0).
    float mass() const { return mass_; }
    void set_mass(float kilograms);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool on) { use_gravity_ = on; }
    /// Share of the speed into a surface kept as bounce, 0 to 1 (default 0.2).
    float restitution() const { return restitution_; }
    void set_restitution(float share);
    /// Coulomb friction against the static world, 0 or more (default 0.5).
    float friction() const { return friction_; }
    void set_friction(float coefficient);

    // --- motion --------------------------------------------------------------------------------
    /// Velocity of the centre (metres per second).
    Vec3 velocity() const { return velocity_; }
    void set_velocity(Vec3 metres_per_second);
    /// Turning speed about each world axis (radians per second).
    Vec3 angular_velocity() const { return angular_velocity_; }
    void set_angular_velocity(Vec3 radians_per_second);
    /// Half the box's size on each of its object's axes (metres): half the object's scale.
    Vec3 half_extents() const;

    // --- forces, as a rigid body takes them ----------------------------------------------------
    /// Pushes the centre; see ForceMode for the units.
    void add_force(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Pushes at a world point (metres), which also turns the body.
    void add_force_at_position(Vec3 force, Vec3 world_point, ForceMode mode = ForceMode::Force);
    /// As RigidBody::add_explosion_force: `force` at `position` (world, metres) falling off to 0
    /// at `radius` metres, acting at the box's nearest point, from the explosion point lowered
    /// by `upwards_modifier` metres.
    void add_explosion_force(float force, Vec3 position, float radius,
                             float upwards_modifier = 0.0f, ForceMode mode = ForceMode::Force);

    // --- state ---------------------------------------------------------------------------------
    /// True once the body has rested long enough to be left out of the steps (it wakes when
    /// pushed or given a velocity).
    bool sleeping() const { return sleeping_; }
    void wake_up();
    /// Stops the body where it is and leaves it out of the steps.
    void sleep();

  protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

  private:
    friend class DebrisField;
    void leave_field();
    // World inverse inertia applied to a torque or angular impulse (per kilogram-metre²).
    Vec3 turn_by(Vec3 torque) const;

    float mass_ = 1.0f;
    bool use_gravity_ = true;
    float restitution_ = 0.2f;
    float friction_ = 0.5f;

    Vec3 velocity_{0.0f};
    Vec3 angular_velocity_{0.0f};
    // Force and torque gathered for the next step (newtons, newton-metres).
    Vec3 force_{0.0f};
    Vec3 torque_{0.0f};
    bool sleeping_ = false;
    float rest_seconds_ = 0.0f;

    // The world pose the field steps from, kept here between steps: reading it back through
    // the transform each step (and the parent's matrices with it) cost more than the step's
    // own sums. What the object held right after the field last wrote to it tells whether game
    // code has moved, turned or scaled it since (the field sees to its parent); only then is it
    // read afresh.
    void read_pose(const GameObject* parent, const Mat4& parent_matrix);
    // Bit for bit, as the transform itself tells a value written again from a change.
    template <typename V>
    static bool same_bits(const V& a, const V& b) {
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): packed GLM types, no padding
        return std::memcmp(&a, &b, sizeof(V)) == 0;
    }
    bool object_as_written() const {
        return same_bits(transform_->local_position(), written_local_position_) &&
               same_bits(transform_->local_rotation(), written_local_rotation_) &&
               same_bits(transform_->local_scale(), written_local_scale_);
    }
    void write_pose(Vec3 position, Quat rotation);
    bool pose_known_ = false;
    Transform* transform_ = nullptr;  // the object's, while pose_known_
    Vec3 position_{0.0f};
    Quat rotation_ = identity_rotation();
    // half_extents() when the pose was last read (a step moves boxes but scales none), the
    // reach of its corners from the centre and the radius of the sphere of its mean reach that
    // debris is parted as.
    Vec3 step_half_extents_{0.0f};
    float step_reach_ = 0.0f;
    float step_radius_ = 0.0f;
    Vec3 written_local_position_{0.0f};
    Quat written_local_rotation_ = identity_rotation();
    Vec3 written_local_scale_{1.0f};
    const GameObject* written_parent_ = nullptr;
    // The parent's matrix is the identity: the world pose is the local one, written as it is.
    bool parent_is_identity_ = true;
    // From the centre to each corner at rotation_, while arms_known_: the last step worked them
    // out, for an obstacle near, and the next finds where the corners were from them.
    std::array<Vec4, 8> arms_{};  // the fourth of each is 0
    bool arms_known_ = false;

    DebrisField* field_ = nullptr;
    // When it joined its field, among the field's bodies: ties in the field's sweep go by it.
    std::uint64_t joined_ = 0;
    bool reported_missing_world_ = false;
};

}  // namespace platform
