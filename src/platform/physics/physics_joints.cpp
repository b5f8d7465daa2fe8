// Joints between bodies (the ragdoll's), and pairs of bodies that never touch.

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/math/math.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace platform {

using detail::BodyRecord;
using detail::JointRecord;

namespace {
// Loose limbs: wide swings, a moderate twist.
constexpr float kSwingLimit = 70.0f * 3.14159265f / 180.0f;
constexpr float kTwistLimit = 40.0f * 3.14159265f / 180.0f;
}  // namespace

// Joins two bodies at a world anchor and returns the joint's id, or 0 when either has no record or
// both are the same body.
std::uint32_t PhysicsWorld::add_joint(RigidBody& parent, RigidBody& child, Vec3 anchor) {
    BodyRecord* p = parent.record_;
    BodyRecord* c = child.record_;
    if (!p || !c || p == c) return 0;
    // Both bodies are flushed before their transforms are read, as the joint frames below are
    // derived from them.
    flush_body(*p);
    flush_body(*c);
    // The twist axis (Bullet's x) runs from the joint into the child.
    const Vec3 child_centre = to_vec3(c->rigid->getWorldTransform().getOrigin());
    Vec3 along = math::normalized(child_centre - anchor);
    // An anchor on the child's own centre gives no direction, so the line from the parent's centre
    // is used; if the centres coincide too, the twist axis stays on world x.
    if (along == Vec3(0.0f))
        along = math::normalized(child_centre - to_vec3(p->rigid->getWorldTransform().getOrigin()));
    const Quat frame_rotation =
        along == Vec3(0.0f) ? identity_rotation() : math::from_to_rotation(vec3::right, along);
    const btTransform frame = to_bt(anchor, frame_rotation);
    // One world frame is expressed in each body's space, so the joint starts satisfied in the
    // current pose. With an anchor at (0, 2, 0) and an unrotated child at (0, 1.5, 0), the child's
    // side sits at (0, 0.5, 0).
    const btTransform in_parent = p->rigid->getWorldTransform().inverse() * frame;
    const btTransform in_child = c->rigid->getWorldTransform().inverse() * frame;

    auto joint = std::make_unique<JointRecord>();
    joint->id = next_id_++;
    joint->parent = p;
    joint->child = c;
    auto cone = std::make_unique<btConeTwistConstraint>(*p->rigid, *c->rigid, in_parent, in_child);
    cone->setLimit(kSwingLimit, kSwingLimit, kTwistLimit);
    joint->constraint = std::move(cone);
    // Bullet keeps only the raw pointer, so the record in joints_ must outlive the constraint's
    // stay in the world. The true flag stops the two joined bodies colliding with each other.
    bt_->world.addConstraint(joint->constraint.get(), true);
    const std::uint32_t id = joint->id;
    joints_.push_back(std::move(joint));
    return id;
}

void PhysicsWorld::remove_joint(std::uint32_t id) {
    auto it = std::find_if(joints_.begin(), joints_.end(), [&](auto& j) { return j->id == id; });
    if (it == joints_.end()) return;
    // The constraint leaves Bullet before the erase below destroys it, and both bodies are woken
    // so that a sleeping one reacts to the lost joint.
    bt_->world.removeConstraint((*it)->constraint.get());
    (*it)->parent->rigid->activate(true);
    (*it)->child->rigid->activate(true);
    joints_.erase(it);
}

bool PhysicsWorld::has_joint(std::uint32_t id) const {
    return std::any_of(joints_.begin(), joints_.end(), [&](auto& j) { return j->id == id; });
}

void PhysicsWorld::remove_joints_of(BodyRecord& body) {
    for (auto it = joints_.begin(); it != joints_.end();) {
        if ((*it)->parent == &body || (*it)->child == &body) {
            bt_->world.removeConstraint((*it)->constraint.get());
            it = joints_.erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsWorld::refresh_pairs_of(RigidBody& body) {
    // Bullet filters a pair only when it first forms: leave and rejoin to be filtered afresh.
    BodyRecord* b = body.record_;
    if (!b) return;
    if (b->in_world) {
        remove_from_world(*b);
        add_to_world(*b);
        // Joining a Bullet world can replace a body's gravity with the world's, so the body's own
        // setting is applied again after the rejoin.
        b->rigid->setGravity(body.use_gravity() && !b->kinematic ? to_bt(gravity_)
                                                                 : btVector3(0, 0, 0));
    }
    for (detail::ColliderRecord* t : b->triggers) {
        remove_from_world(*t);
        add_to_world(*t);
    }
}

template <typename T>
bool PhysicsWorld::change_ignore(IgnoredPairs<T>& pairs, T& a, T& b, bool ignore) {
    // Stops unless the list really changed, which keeps each record's count in step with its
    // pairs: ignoring (a, b) and then (b, a) raises both counts by 1, not 2.
    if (&a == &b || !pairs.set(a, b, ignore)) return false;
    for (T* item : {&a, &b})
        if (item->record_) item->record_->ignores += ignore ? 1 : -1;
    return true;
}

template <typename T>
void PhysicsWorld::drop_ignores_of(IgnoredPairs<T>& pairs, const T& item) {
    // Only the other members' counts are lowered; the count of the dropped item itself is left as
    // it was.
    pairs.drop(item, [](const T& other) {
        if (other.record_) --other.record_->ignores;
    });
}

// The template's body is in this source file, so both versions are instantiated here for callers
// elsewhere to link to.
template void PhysicsWorld::drop_ignores_of(IgnoredPairs<RigidBody>&, const RigidBody&);
template void PhysicsWorld::drop_ignores_of(IgnoredPairs<Collider>&, const Collider&);

void PhysicsWorld::ignore_collision(RigidBody& a, RigidBody& b, bool ignore) {
    if (change_ignore(ignored_pairs_, a, b, ignore)) refresh_pairs_of(a);
}

bool PhysicsWorld::collision_ignored(const RigidBody& a, const RigidBody& b) const {
    return ignored_pairs_.contains(&a, &b);
}

void PhysicsWorld::refresh_pairs_of(Collider& collider) {
    detail::ColliderRecord* r = collider.record_;
    if (!r) return;
    if (r->body) {
        // A collider that belongs to a body is filtered through it, so the whole body is
        // refreshed, its triggers included.
        refresh_pairs_of(*r->body->body);
    } else if (r->object_in_world) {
        remove_from_world(*r);
        add_to_world(*r);
    }
}

void PhysicsWorld::ignore_collision(Collider& a, Collider& b, bool ignore) {
    if (!change_ignore(ignored_collider_pairs_, a, b, ignore)) return;
    // A compound body's parts are tested against each other one by one, so refreshing one side
    // is enough to have the pair formed (or left out) afresh.
    refresh_pairs_of(a);
    // The second refresh is skipped when both colliders share a body, since the first one already
    // took that body out and back.
    if (!a.record_ || !a.record_->body || !b.record_ || a.record_->body != b.record_->body)
        refresh_pairs_of(b);
}

bool PhysicsWorld::collision_ignored(const Collider& a, const Collider& b) const {
    return ignored_collider_pairs_.contains(&a, &b);
}

}  // namespace platform
