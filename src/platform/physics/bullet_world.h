#pragma once
// Bullet's world and the parts it is built from, owned by PhysicsWorld. Internal to physics/.

#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>

#include "platform/physics/physics_records.h"

namespace platform {
class Scene;
}

namespace platform::detail {

/// Decides which pairs of Bullet objects are tested at all: never two colliders without a body,
/// never two parts of one body, never bodies told to ignore each other, never two objects all
/// of whose colliders were told to ignore each other's. (Single parts of compound bodies that
/// ignore each other are left out by the compound's child test.)
struct CollisionFilter : btOverlapFilterCallback {
    const IgnoredPairs<RigidBody>* ignored = nullptr;
    const ColliderPairs* ignored_colliders = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
    static bool all_ignored(const btCollisionObject* o0, const btCollisionObject* o1);
};

/// Bullet's dispatcher, told to leave out the pairs whose contacts nobody needs: pairs with no
/// dynamic body to push, when no behaviour on either side listens for that kind of contact.
class ContactDispatcher : public btCollisionDispatcher {
  public:
    ContactDispatcher(btCollisionConfiguration* config, const Scene& scene);
    /// Whether the contacts between these two Bullet objects are worked out at all.
    bool needs_contacts(const btCollisionObject& a, const btCollisionObject& b) const;
    /// Pairs handed to the narrowphase since the count was last reset.
    std::size_t narrowphase_pairs = 0;

  private:
    static void near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info);
    std::uint8_t listeners_of(const btCollisionObject& o) const;
    const Scene& scene_;
};

/// Bullet's dynamics world with cheaper passes over its awake objects, which leave every result
/// as Bullet's own would: an object whose box came out as it was is only marked as seen, as the
/// broadphase itself would mark it, without the broadphase's tree work (which pairs are found,
/// and in what order, stays as it was).
class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    DynamicsWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase,
                  btConstraintSolver* solver, btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config),
          broadphase_(*broadphase) {}
    void updateAabbs() override;
    /// Bullet's own, except that a kinematic body whose last two transforms and step are
    /// those of its last time takes that time's velocities instead of working them out again
    /// (most stand still for many steps).
    void saveKinematicState(btScalar step) override;

  private:
    btDbvtBroadphase& broadphase_;
};

struct BulletWorld {
    explicit BulletWorld(const Scene& scene);
    btDefaultCollisionConfiguration config;
    ContactDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    CollisionFilter filter;
};

}  // namespace platform::detail
