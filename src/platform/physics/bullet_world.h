#pragma once
// Bullet's world and the parts it is built from, owned by PhysicsWorld. Internal to physics/.

#include <set>
#include <utility>

#include "platform/physics/physics_records.h"

namespace platform::detail {

/// Decides which pairs of Bullet objects are tested at all: never two colliders without a body,
/// never two parts of one body, never bodies told to ignore each other.
struct CollisionFilter : btOverlapFilterCallback {
    const std::set<std::pair<const RigidBody*, const RigidBody*>>* ignored = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
};

struct BulletWorld {
    BulletWorld();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    CollisionFilter filter;
};

}  // namespace platform::detail
