#pragma once
// What the physics world keeps for each live collider, body and joint, next to Bullet's objects.
// Only the physics folder's .cpp files include this.

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/vec.h"
#include "platform/physics/ignored_pairs.h"

namespace platform {

class Collider;
class RigidBody;

namespace detail {

// Tells a Bullet object's user pointer apart: a body's rigid body or a collider's own object.
enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2 };

struct BodyRecord;

using ColliderPairs = IgnoredPairs<Collider>;

struct ColliderRecord {
    Collider* collider = nullptr;
    /// Registration serial; a collider enabled again gets a new one, so old pairs never match it.
    std::uint32_t id = 0;
    /// The contact tracker's step count when the collider joined: later steps have seen it.
    std::uint32_t joined_step = 0;
    std::size_t slot = 0;
    bool trigger = false;
    /// The body this collider moves with, or nullptr.
    BodyRecord* body = nullptr;

    std::unique_ptr<btCollisionShape> shape;
    Vec3 shape_scale{-1.0f};
    bool shape_dirty = true;

    /// Own Bullet object: static colliders and triggers. Solid colliders of a body have none.
    std::unique_ptr<btCollisionObject> object;
    bool object_in_world = false;
    /// The frame the object's world transform was last built from or found equal to, while
    /// `placed_known`: the same frame again leaves the object as it stands.
    Vec3 placed_position{0.0f};
    Quat placed_rotation = identity_rotation();
    bool placed_known = false;

    /// As a part of a body's compound: the centre's frame in the body's frame.
    Vec3 local_position{0.0f};
    Quat local_rotation = identity_rotation();
    bool on_body_object = false;  // on the body's own object (its frame is the centre offset)

    /// Contact listeners of the objects that hear this collider's own Bullet object, as of
    /// the scene's listener version `listeners_at` (kStale: to be worked out again).
    std::uint8_t listeners = 0;
    std::uint64_t listeners_at = kStale;
    static constexpr std::uint64_t kStale = ~std::uint64_t(0);

    /// Colliders it has been told to ignore (in `ignored`, its world's list): pairs are looked
    /// up only when both sides have some.
    int ignores = 0;
    const ColliderPairs* ignored = nullptr;
};

/// Whether the colliders of two records were told to ignore each other.
inline bool ignore_each_other(const ColliderRecord* a, const ColliderRecord* b) {
    if (!a || !b || a->ignores == 0 || b->ignores == 0 || !a->ignored) return false;
    return a->ignored->contains(a->collider, b->collider);
}

struct BodyRecord {
    RigidBody* body = nullptr;
    std::uint32_t id = 0;
    std::size_t slot = 0;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    /// Solid colliders, and compound child i ↔ built_parts[i] as of the last build.
    std::vector<ColliderRecord*> parts;
    std::vector<ColliderRecord*> built_parts;
    std::vector<ColliderRecord*> triggers;
    /// Shapes of parts that left; the compound may point at them until it is rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retired_shapes;
    bool has_descendant_parts = false;
    /// One solid collider on the body's own object: Bullet gets its shape with no compound
    /// around it (the centre of mass sits at its centre).
    bool direct_shape = false;
    bool shape_dirty = true;
    bool in_world = false;
    bool kinematic = false;
    /// Centre of mass in the body's frame (the object's world pose without scale), metres.
    Vec3 com{0.0f};
    /// The object's pose as last written or read; a different pose means game code moved it.
    Vec3 pose_position{0.0f};
    Quat pose_rotation = identity_rotation();
    /// The pose the rigid body's world transform was last built from (with `com`), while
    /// `placed_known`: a kinematic body asked for that pose again already stands there.
    Vec3 placed_position{0.0f};
    Quat placed_rotation = identity_rotation();
    bool placed_known = false;
    /// Bullet's velocities for a kinematic body worked out from its last two transforms over
    /// a step, with what they came from: the same transforms and step give the same again.
    struct KinematicMotion {
        btTransform from;
        btTransform to;
        btScalar step = 0;
        btVector3 linear;
        btVector3 angular;
        bool known = false;
    } kinematic_motion;
    std::optional<Vec3> target_position;
    std::optional<Quat> target_rotation;
    /// Linear velocity at the start of the step (for contacts' relative velocity).
    Vec3 velocity_at_step{0.0f};
    int depth = 0;
    /// Bodies it has been told to ignore: the broadphase looks pairs up only when both have some.
    int ignores = 0;
    /// Contact listeners of the objects that hear its solid parts (see ColliderRecord).
    std::uint8_t listeners = 0;
    std::uint64_t listeners_at = ColliderRecord::kStale;
};

struct JointRecord {
    std::uint32_t id = 0;
    BodyRecord* parent = nullptr;
    BodyRecord* child = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
};

inline BodyRecord* body_record_of(const btCollisionObject* o) {
    return o->getUserIndex() == kBodyObject ? static_cast<BodyRecord*>(o->getUserPointer())
                                            : nullptr;
}

/// The collider a Bullet object stands for; `child` is the compound child index for a body.
inline ColliderRecord* collider_record_of(const btCollisionObject* o, int child) {
    if (o->getUserIndex() == kColliderObject)
        return static_cast<ColliderRecord*>(o->getUserPointer());
    if (BodyRecord* b = body_record_of(o)) {
        if (b->direct_shape) return b->built_parts.empty() ? nullptr : b->built_parts[0];
        if (child >= 0 && std::size_t(child) < b->built_parts.size()) return b->built_parts[child];
    }
    return nullptr;
}

/// The body a Bullet object belongs to (a trigger's carrier included), or nullptr.
inline BodyRecord* owner_body_of(const btCollisionObject* o) {
    if (o->getUserIndex() == kColliderObject)
        return static_cast<ColliderRecord*>(o->getUserPointer())->body;
    return body_record_of(o);
}

/// Whether some axis of `a` and `b` differs by more than `tolerance`.
inline bool differs(Vec3 a, Vec3 b, float tolerance) {
    return glm::any(glm::greaterThan(glm::abs(a - b), Vec3(tolerance)));
}

/// Whether two collider scales differ by more than rounding: a shape is rebuilt only then.
inline bool scale_changed(Vec3 a, Vec3 b) {
    return differs(a, b, 1e-5f);
}

}  // namespace detail
}  // namespace platform
