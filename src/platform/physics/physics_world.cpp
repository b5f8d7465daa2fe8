#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <span>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/debris_body.h"
#include "platform/physics/debris_field.h"
#include "platform/physics/ragdoll_blender.h"
#include "platform/physics/rigid_body.h"

namespace platform {

namespace detail {

BulletWorld::BulletWorld(const Scene& scene) : dispatcher(&config, scene) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
}

ContactDispatcher::ContactDispatcher(btCollisionConfiguration* config, const Scene& scene)
    : btCollisionDispatcher(config), scene_(scene) {
    setNearCallback(&ContactDispatcher::near_callback);
}

void ContactDispatcher::near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
    auto& self = static_cast<ContactDispatcher&>(dispatcher);
    const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Bullet leaves two resting objects as they are, whoever listens.
    if (!a.isActive() && !b.isActive()) return;
    if (!self.needs_contacts(a, b)) {
        // Dropped with its manifold, which would otherwise keep reporting old contacts.
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    ++self.narrowphase_pairs;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

namespace {
bool dynamic(const btCollisionObject& o) {
    const BodyRecord* body = owner_body_of(&o);
    return body && !body->kinematic;
}
}  // namespace

bool ContactDispatcher::needs_contacts(const btCollisionObject& a,
                                       const btCollisionObject& b) const {
    // A dynamic body is pushed by what it touches, and a trigger it carries stays as it was.
    if (dynamic(a) || dynamic(b)) return true;
    const bool trigger = !a.hasContactResponse() || !b.hasContactResponse();
    const std::uint8_t wanted = trigger ? Behaviour::kTriggerHooks : Behaviour::kCollisionHooks;
    return ((listeners_of(a) | listeners_of(b)) & wanted) != 0;
}

std::uint8_t ContactDispatcher::listeners_of(const btCollisionObject& o) const {
    const std::uint64_t now = scene_.contact_listener_version();
    if (o.getUserIndex() == kColliderObject) {
        auto& r = *static_cast<ColliderRecord*>(o.getUserPointer());
        if (r.listeners_at != now) {
            r.listeners = r.collider->game_object().contact_listeners();
            if (r.body) r.listeners |= r.body->body->game_object().contact_listeners();
            r.listeners_at = now;
        }
        return r.listeners;
    }
    BodyRecord* body = body_record_of(&o);
    if (!body) return Behaviour::kAllContactHooks;
    if (body->listeners_at != now) {
        body->listeners = body->body->game_object().contact_listeners();
        for (const ColliderRecord* part : body->built_parts)
            if (part) body->listeners |= part->collider->game_object().contact_listeners();
        body->listeners_at = now;
    }
    return body->listeners;
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                              btBroadphaseProxy* proxy1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const BodyRecord* b0 = owner_body_of(o0);
    const BodyRecord* b1 = owner_body_of(o1);
    if (b0 == b1) return false;  // two static colliders, or two parts of one body
    // A body whose colliders are all triggers has no solid shape to touch with.
    if (const BodyRecord* r = body_record_of(o0); r && r->built_parts.empty()) return false;
    if (const BodyRecord* r = body_record_of(o1); r && r->built_parts.empty()) return false;
    if (b0 && b1 && b0->ignores > 0 && b1->ignores > 0 && ignored) {
        if (ignored->contains(b0->body, b1->body)) return false;
    }
    if (ignored_colliders && !ignored_colliders->empty() && all_ignored(o0, o1)) return false;
    return true;
}

namespace {
// The colliders a Bullet object stands for: its own collider, or a body's solid parts.
std::span<ColliderRecord* const> colliders_of(const btCollisionObject* o,
                                              ColliderRecord* const& own) {
    if (o->getUserIndex() == kColliderObject) return {&own, 1};
    if (const BodyRecord* b = body_record_of(o)) return b->built_parts;
    return {};
}

bool child_pair_wanted(const btCollisionShape* a, const btCollisionShape* b) {
    return !ignore_each_other(static_cast<const ColliderRecord*>(a->getUserPointer()),
                              static_cast<const ColliderRecord*>(b->getUserPointer()));
}
}  // namespace

bool CollisionFilter::all_ignored(const btCollisionObject* o0, const btCollisionObject* o1) {
    ColliderRecord* const own0 = collider_record_of(o0, -1);
    ColliderRecord* const own1 = collider_record_of(o1, -1);
    const auto first = colliders_of(o0, own0);
    const auto second = colliders_of(o1, own1);
    if (first.empty() || second.empty()) return false;
    for (const ColliderRecord* a : first)
        for (const ColliderRecord* b : second)
            if (!ignore_each_other(a, b)) return false;
    return true;
}

}  // namespace detail

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      bt_(std::make_unique<detail::BulletWorld>(scene)),
      contacts_(std::make_unique<detail::ContactTracker>()),
      debris_(std::make_unique<DebrisField>()) {
    bt_->filter.ignored = &ignored_pairs_;
    bt_->filter.ignored_colliders = &ignored_collider_pairs_;
    // Bullet asks these of every child of a compound body it tests; a shape's user pointer is
    // its collider's record, or none.
    gCompoundChildShapePairCallback = &detail::child_pair_wanted;
    gCompoundCompoundChildShapePairCallback = &detail::child_pair_wanted;
    bt_->world.setGravity(to_bt(gravity_));
    // Sleeping objects keep their boxes; the world refreshes static colliders it moves itself.
    bt_->world.setForceUpdateAllAabbs(false);
    // Components that became live before the world existed join it now, bodies first so that
    // their colliders attach to them at once.
    for (RigidBody* b : scene_.find_objects_of_type<RigidBody>())
        if (b->active_and_enabled() && !b->record_) add_body(*b);
    for (Collider* c : scene_.find_objects_of_type<Collider>())
        if (c->active_and_enabled() && !c->record_) add_collider(*c);
    for (DebrisBody* d : scene_.find_objects_of_type<DebrisBody>())
        if (d->active_and_enabled()) debris_->add(*d);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& j : joints_) bt_->world.removeConstraint(j->constraint.get());
    joints_.clear();
    for (auto& b : bodies_) {
        remove_from_world(*b);
        b->body->record_ = nullptr;
        b->body->world_ = nullptr;
    }
    for (auto& c : colliders_) {
        remove_from_world(*c);
        c->collider->record_ = nullptr;
        c->collider->world_ = nullptr;
    }
    // Records go before Bullet's world: their objects are already out of it.
    colliders_.clear();
    bodies_.clear();
}

void PhysicsWorld::set_gravity(Vec3 metres_per_second2) {
    gravity_ = metres_per_second2;
    bt_->world.setGravity(to_bt(gravity_));
    for (auto& b : bodies_)
        if (b->body->use_gravity() && !b->kinematic) {
            b->rigid->setGravity(to_bt(gravity_));
            b->rigid->activate();
        }
}

std::size_t PhysicsWorld::contact_pair_count() const {
    return contacts_->pair_count();
}

std::size_t PhysicsWorld::narrowphase_pair_count() const {
    return narrowphase_pairs_;
}

void PhysicsWorld::physics_step(float step_seconds) {
    read_transforms();
    flush();
    keep_ragdolls_joined();
    apply_drag(step_seconds);
    // One engine step is exactly one Bullet step: no sub-stepping, no interpolation.
    bt_->dispatcher.narrowphase_pairs = 0;
    bt_->world.stepSimulation(step_seconds, 0);
    narrowphase_pairs_ = bt_->dispatcher.narrowphase_pairs;
    write_transforms();
    step_debris(step_seconds);
    aabbs_stale_ = true;
    // Hooks run only now, with Bullet at rest; what they change applies from the next step.
    contacts_->collect(bt_->dispatcher);
    contacts_->deliver();
}

void PhysicsWorld::sync_transforms() {
    read_transforms();
    flush();
    aabbs_stale_ = true;
}

void PhysicsWorld::contact_listener_added(GameObject& object) {
    // The pairs of this object that nobody listened to were left out of the last step. What
    // they touched is worked out now, so that the new listener hears stays and exits of the
    // touches that were already there, as it would had they been followed all along.
    if (contacts_->step() == 0) return;
    std::vector<const btCollisionObject*> hearing;
    for (auto& c : colliders_) {
        const detail::ColliderRecord& r = *c;
        const bool heard = &r.collider->game_object() == &object ||
                           (r.body && &r.body->body->game_object() == &object);
        if (!heard) continue;
        const btCollisionObject* o = nullptr;
        if (r.object && r.object_in_world)
            o = r.object.get();
        else if (r.body && r.body->in_world && !r.body->shape_dirty)
            o = r.body->rigid.get();
        if (o && std::find(hearing.begin(), hearing.end(), o) == hearing.end())
            hearing.push_back(o);
    }
    if (hearing.empty()) return;
    auto heard = [&](const btBroadphaseProxy* p) {
        return std::find(hearing.begin(), hearing.end(), p->m_clientObject) != hearing.end();
    };
    btBroadphasePairArray& pairs =
        bt_->broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    btManifoldArray manifolds;
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        // A pair with its algorithm was worked out in the last step: the tracker knows it.
        if (pair.m_algorithm || !(heard(pair.m_pProxy0) || heard(pair.m_pProxy1))) continue;
        bt_->dispatcher.getNearCallback()(pair, bt_->dispatcher, bt_->world.getDispatchInfo());
        if (!pair.m_algorithm) continue;
        manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int m = 0; m < manifolds.size(); ++m) contacts_->seed(*manifolds[m]);
    }
}

void PhysicsWorld::start_blend(RagdollBlender& blender) {
    for (auto& b : blends_)
        if (b.get() == &blender) return;
    blends_.emplace_back(&blender);
}

void PhysicsWorld::watch_ragdoll(RagdollBlender& blender) {
    for (auto& r : ragdolls_)
        if (r.get() == &blender) return;
    ragdolls_.emplace_back(&blender);
}

void PhysicsWorld::keep_ragdolls_joined() {
    // Watched for as long as it lies dead: a bone may leave the world and come back.
    std::erase_if(ragdolls_, [&](const Ref<RagdollBlender>& r) {
        RagdollBlender* b = r.get();
        if (!b || b->current_state() != RagdollBlender::kDeadState) return true;
        b->ensure_joints(*this);
        return false;
    });
}

void PhysicsWorld::animate(float delta_seconds) {
    // Runs after the animation has posed the bones, so a blend starts from its fresh pose.
    for (std::size_t i = 0; i < blends_.size();) {
        RagdollBlender* b = blends_[i].get();
        if (b && b->advance_blend(delta_seconds)) {
            ++i;
        } else {
            blends_.erase(blends_.begin() + std::ptrdiff_t(i));
        }
    }
}

void PhysicsWorld::object_removed(GameObject& object) {
    // Components leave the world in their disabled hooks; this catches anything still here
    // before the object is deleted, so no record outlives its component.
    for (auto& c : object.components()) {
        if (auto* col = detail::component_cast<Collider>(c.get())) {
            forget_collider(*col);
        } else if (auto* body = detail::component_cast<RigidBody>(c.get())) {
            if (body->world_ == this) remove_body(*body);
            body_destroyed(*body);
        }
    }
}

}  // namespace platform
