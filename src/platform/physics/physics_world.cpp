#include "platform/physics/physics_world.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/ragdoll_blender.h"
#include "platform/physics/rigid_body.h"

namespace platform {

namespace detail {

BulletWorld::BulletWorld() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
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
    if (b0 && b1 && ignored && !ignored->empty()) {
        const RigidBody* x = b0->body;
        const RigidBody* y = b1->body;
        if (ignored->count({std::min(x, y), std::max(x, y)})) return false;
    }
    return true;
}

}  // namespace detail

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      bt_(std::make_unique<detail::BulletWorld>()),
      contacts_(std::make_unique<detail::ContactTracker>()) {
    bt_->filter.ignored = &ignored_pairs_;
    bt_->world.setGravity(to_bt(gravity_));
    // Sleeping objects keep their boxes; the world refreshes static colliders it moves itself.
    bt_->world.setForceUpdateAllAabbs(false);
    // Components that became live before the world existed join it now, bodies first so that
    // their colliders attach to them at once.
    for (RigidBody* b : scene_.find_objects_of_type<RigidBody>())
        if (b->active_and_enabled() && !b->record_) add_body(*b);
    for (Collider* c : scene_.find_objects_of_type<Collider>())
        if (c->active_and_enabled() && !c->record_) add_collider(*c);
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

void PhysicsWorld::physics_step(float step_seconds) {
    read_transforms();
    flush();
    keep_ragdolls_joined();
    apply_drag(step_seconds);
    // One engine step is exactly one Bullet step: no sub-stepping, no interpolation.
    bt_->world.stepSimulation(step_seconds, 0);
    write_transforms();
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
