#pragma once
// The base of box, sphere and capsule colliders. A collider is part of the body on its own
// object, or else of the nearest ancestor's body; with no body it is a static collider that
// follows its object. Its enabled flag and its object's active flag decide whether it takes part.

#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/physics/bounds.h"

class btCollisionShape;

namespace platform {

class PhysicsWorld;
class RigidBody;
namespace detail {
struct ColliderRecord;
class ContactTracker;
}  // namespace detail

/// World pose of a collider's centre and the scale its shape takes from the object.
struct ColliderFrame {
    Vec3 position{0.0f};
    Quat rotation = identity_rotation();
    /// Absolute lossy scale of the collider's object.
    Vec3 scale{1.0f};
};

class Collider : public Component {
  public:
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    /// A trigger reports enter / stay / exit instead of colliding.
    bool is_trigger() const { return is_trigger_; }
    void set_is_trigger(bool trigger);
    /// Centre of the shape in the object's local space (metres, before scale).
    Vec3 center() const { return center_; }
    void set_center(Vec3 local_center);

    /// The body this collider moves with, or nullptr for a static collider (or one not in a world).
    RigidBody* attached_body() const;
    /// World pose of the shape's centre, from the object's transform now.
    ColliderFrame world_frame() const;
    /// World axis-aligned box around the shape (metres).
    virtual Bounds bounds() const = 0;
    /// The point of the shape nearest to `point` (world, metres); `point` itself when inside.
    virtual Vec3 closest_point(Vec3 point) const = 0;
    /// The point of bounds() nearest to `point`.
    Vec3 closest_point_on_bounds(Vec3 point) const { return bounds().closest_point(point); }

    // --- for the physics world --------------------------------------------------------------
    /// A new Bullet shape of this collider's size at `scale`, centred on its own origin.
    virtual std::unique_ptr<btCollisionShape> make_shape(Vec3 scale) const = 0;
    /// Volume at `scale` (cubic metres), weighting the centre of mass of a body's colliders.
    virtual float volume(Vec3 scale) const = 0;

  protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;
    /// Tells the world that the shape's size changed.
    void shape_changed();

  private:
    friend class PhysicsWorld;
    friend class detail::ContactTracker;

    bool is_trigger_ = false;
    Vec3 center_{0.0f};
    PhysicsWorld* world_ = nullptr;
    detail::ColliderRecord* record_ = nullptr;
    bool reported_missing_world_ = false;
};

}  // namespace platform
