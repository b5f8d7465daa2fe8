// The per-step pass over the boxes of Bullet's awake objects.

#include "platform/physics/bullet_world.h"

#include <cstring>

namespace platform::detail {

namespace {
bool same_transform(const btTransform& a, const btTransform& b) {
    return std::memcmp(&a, &b, sizeof(btTransform)) == 0;
}

bool same_box(const btVector3& a, const btVector3& b) {
    return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}
}  // namespace

void DynamicsWorld::updateAabbs() {
    // Most awake objects are kinematic parts and triggers that did not move this step, and their
    // boxes come out exactly as before. For such a box the broadphase changes nothing but the
    // object's place in its list of recently updated proxies (and an update count it keeps for
    // statistics); that is done here directly. Every other box takes Bullet's own way.
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    const bool continuous = getDispatchInfo().m_useContinuous;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
        btVector3 lo;
        btVector3 hi;
        o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
        lo -= threshold;
        hi += threshold;
        if (continuous && o->getInternalType() == btCollisionObject::CO_RIGID_BODY &&
            !o->isStaticOrKinematicObject()) {
            btVector3 lo2;
            btVector3 hi2;
            o->getCollisionShape()->getAabb(o->getInterpolationWorldTransform(), lo2, hi2);
            lo.setMin(lo2 - threshold);
            hi.setMax(hi2 + threshold);
        }
        auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
        const bool unchanged = proxy && proxy->stage != btDbvtBroadphase::STAGECOUNT &&
                               same_box(lo, proxy->m_aabbMin) && same_box(hi, proxy->m_aabbMax) &&
                               proxy->leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi));
        if (!unchanged) {
            if (proxy && (o->isStaticObject() || (hi - lo).length2() < btScalar(1e12)))
                broadphase_.setAabb(proxy, lo, hi, m_dispatcher1);
            else
                updateSingleAabb(o);  // Bullet's own handling of a body flung out of bounds
            continue;
        }
        // As btDbvtBroadphase::setAabb does with a box its leaf already holds: counted, then
        // moved to the head of the current stage's list.
        ++broadphase_.m_updates_call;
        btDbvtProxy*& old_list = broadphase_.m_stageRoots[proxy->stage];
        if (proxy->links[0])
            proxy->links[0]->links[1] = proxy->links[1];
        else
            old_list = proxy->links[1];
        if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
        proxy->stage = broadphase_.m_stageCurrent;
        btDbvtProxy*& list = broadphase_.m_stageRoots[proxy->stage];
        proxy->links[0] = nullptr;
        proxy->links[1] = list;
        if (list) list->links[0] = proxy;
        list = proxy;
    }
}

void DynamicsWorld::saveKinematicState(btScalar step) {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject())
            continue;
        BodyRecord* record = body_record_of(body);
        if (!record || body->getMotionState() || step == btScalar(0)) {
            body->saveKinematicState(step);
            continue;
        }
        // The velocities are a function of the two transforms and the step alone.
        BodyRecord::KinematicMotion& m = record->kinematic_motion;
        const btTransform& from = body->getInterpolationWorldTransform();
        const btTransform& to = body->getWorldTransform();
        if (m.known && m.step == step && same_transform(from, m.from) && same_transform(to, m.to)) {
            body->setLinearVelocity(m.linear);
            body->setAngularVelocity(m.angular);
            body->setInterpolationLinearVelocity(m.linear);
            body->setInterpolationAngularVelocity(m.angular);
            body->setInterpolationWorldTransform(to);
            continue;
        }
        m.from = from;
        m.to = to;
        m.step = step;
        body->saveKinematicState(step);
        m.linear = body->getLinearVelocity();
        m.angular = body->getAngularVelocity();
        m.known = true;
    }
}

}  // namespace platform::detail
