#pragma once
// A rigid body moves its object by physics (dynamic) or follows it and pushes others (kinematic).
// Its shape is every collider on its object and on descendants that have no body of their own.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/physics/force_mode.h"

namespace platform {

class Collider;
class PhysicsWorld;
namespace detail {
struct BodyRecord;
}

/// Axes a body may not move along or turn about, in world space; combine with |.
enum class BodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = 0b000111,
    FreezeRotation = 0b111000,
};
inline BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
    return BodyConstraints(std::uint8_t(a) | std::uint8_t(b));
}
/// True when `set` holds `flag`.
inline bool holds(BodyConstraints set, BodyConstraints flag) {
    return (std::uint8_t(set) & std::uint8_t(flag)) != 0;
}

class RigidBody : public Cloneable<RigidBody, Component> {
  public:
    RigidBody() = default;
    RigidBody(const RigidBody& other);
    ~RigidBody() override;

    // --- settings ------------------------------------------------------------------------------
    /// Mass in kilograms (more than 0).
    float mass() const { return mass_; }
    void set_mass(float kilograms);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool on);
    /// A kinematic body follows its object's transform (or move_position) and is not pushed.
    bool is_kinematic() const { return is_kinematic_; }
    void set_is_kinematic(bool kinematic);
    /// Linear drag: each step velocity is divided by (1 + drag × step). Per second, 0 or more.
    float drag() const { return drag_; }
    void set_drag(float drag);
    /// Angular drag, as drag for the turning speed (default 0.05).
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float drag);
    BodyConstraints constraints() const { return constraints_; }
    void set_constraints(BodyConstraints constraints);
    /// Sets or clears all three rotation freezes.
    void set_freeze_rotation(bool freeze);

    // --- motion --------------------------------------------------------------------------------
    /// Velocity of the centre of mass (metres per second).
    Vec3 velocity() const;
    void set_velocity(Vec3 metres_per_second);
    /// Turning speed about each world axis (radians per second).
    Vec3 angular_velocity() const;
    void set_angular_velocity(Vec3 radians_per_second);
    /// Velocity of the body at a world point (metres per second).
    Vec3 point_velocity(Vec3 world_point) const;

    /// World position of the object the body moves (metres).
    Vec3 position() const;
    /// World rotation of the object the body moves.
    Quat rotation() const;
    /// Places the body (and its object) at once, without sweeping; velocity is kept.
    void set_position(Vec3 world_position);
    void set_rotation(Quat world_rotation);
    /// Centre of mass in world space (metres).
    Vec3 world_center_of_mass() const;

    /// Kinematic bodies: moves to `world_position` over the next step, pushing what is in the way.
    /// Dynamic bodies are placed there at the next step.
    void move_position(Vec3 world_position);
    /// As move_position, for the rotation.
    void move_rotation(Quat world_rotation);

    // --- forces (ignored by kinematic bodies) --------------------------------------------------
    /// Pushes the centre of mass; see ForceMode for the units.
    void add_force(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Pushes at a world point (metres), which also turns the body.
    void add_force_at_position(Vec3 force, Vec3 world_point, ForceMode mode = ForceMode::Force);
    /// Turns the body about a world axis: newton-metres (Force), rad/s² (Acceleration), ...
    void add_torque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// Pushes away from `position` (world, metres) with `force` falling off linearly to 0 at
    /// `radius` metres (radius 0: no fall-off). It acts at the body's point nearest to the
    /// explosion, its direction taken from the explosion point lowered by `upwards_modifier`
    /// metres. Bodies farther than the radius are left alone.
    void add_explosion_force(float force, Vec3 position, float radius,
                             float upwards_modifier = 0.0f, ForceMode mode = ForceMode::Force);

    // --- state ---------------------------------------------------------------------------------
    /// True while the simulation has put the body to sleep (it wakes when touched or pushed).
    bool sleeping() const;
    void wake_up();
    void sleep();
    /// The live colliders that make up this body's shape (triggers included).
    std::vector<Collider*> attached_colliders() const;

  protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

  private:
    friend class PhysicsWorld;
    void changed();
    bool live_in_world() const { return record_ != nullptr; }

    float mass_ = 1.0f;
    bool use_gravity_ = true;
    bool is_kinematic_ = false;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    BodyConstraints constraints_ = BodyConstraints::None;
    // Held here until the body joins a world.
    Vec3 velocity_{0.0f};
    Vec3 angular_velocity_{0.0f};

    PhysicsWorld* world_ = nullptr;
    detail::BodyRecord* record_ = nullptr;
    bool reported_missing_world_ = false;
};

}  // namespace platform
