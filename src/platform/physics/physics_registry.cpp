// Colliders and bodies joining and leaving the world, and the Bullet objects built for them.

#include <algorithm>
#include <functional>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace platform {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::scale_changed;

namespace {
// Counts the ancestors: 0 for a root object, 2 for a grandchild.
int depth_of(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

// Removes in constant time by moving the last entry into the gap, so `item.slot` must be its index
// in `list`. Removing slot 1 of five moves the entry at slot 4 there and sets its `slot` to 1. The
// item is destroyed on the way, which is why its slot is copied first and why callers must not
// touch it afterwards.
template <typename T>
void swap_remove(std::vector<std::unique_ptr<T>>& list, T& item) {
    const std::size_t slot = item.slot;
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}

// Removes every occurrence and keeps the order of the rest; a value that isn't in the list changes
// nothing.
template <typename T>
void erase_value(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
}  // namespace

// --- colliders ---------------------------------------------------------------------------------

void PhysicsWorld::add_collider(Collider& collider) {
    // A collider that already has a record is left alone, so adding twice is harmless.
    if (collider.record_) return;
    auto owned = std::make_unique<ColliderRecord>();
    ColliderRecord& r = *owned;
    r.collider = &collider;
    r.id = next_id_++;
    r.slot = colliders_.size();
    r.trigger = collider.is_trigger();
    r.joined_step = contacts_->step();
    r.ignored = &ignored_collider_pairs_;
    // Ignored pairs outlive the record: they are dropped when the collider is destroyed or
    // forgotten, not when it is merely removed. The count is therefore read back here for a
    // collider that returns.
    r.ignores = ignored_collider_pairs_.count_of(collider);
    colliders_.push_back(std::move(owned));
    // The record lives on the heap, so this pointer stays good when `colliders_` grows or its
    // entries change slots.
    collider.record_ = &r;
    collider.world_ = this;
    attach(r, find_body_for(collider));
}

void PhysicsWorld::remove_collider(Collider& collider) {
    ColliderRecord* r = collider.record_;
    if (!r) return;
    // The contact tracker is told while the record still has its body and object, both of which
    // `detach` clears.
    contacts_->collider_left(*r);
    detach(*r);
    // The dirty list holds plain pointers, so the record must leave it before `swap_remove`
    // destroys it.
    erase_value(dirty_colliders_, r);
    collider.record_ = nullptr;
    collider.world_ = nullptr;
    swap_remove(colliders_, *r);
}

// Only marks and queues; the shape is made at the next flush. A solid part queues its body,
// because the whole compound and the centre of mass depend on it, while a static collider or
// trigger queues itself. The dirty flags keep either from being queued twice.
void PhysicsWorld::collider_shape_changed(Collider& collider) {
    ColliderRecord* r = collider.record_;
    if (!r || r->shape_dirty) return;
    r->shape_dirty = true;
    if (r->body && !r->trigger) {
        if (!r->body->shape_dirty) {
            r->body->shape_dirty = true;
            dirty_bodies_.push_back(r->body);
        }
    } else {
        dirty_colliders_.push_back(r);
    }
}

void PhysicsWorld::collider_trigger_changed(Collider& collider) {
    // A collider that changes kind starts over: its pairs end and new ones begin.
    if (!collider.record_) return;
    // `detach` picks the body's list by the record's stored `trigger`, so the old record has to go
    // before the new kind is read. `add_collider` then reads it afresh and gives out a new id.
    remove_collider(collider);
    add_collider(collider);
}

// The collider may have been removed earlier and have no record left, yet the tracker and the
// ignore list can still refer to it, so both are cleared in either case.
void PhysicsWorld::collider_destroyed(Collider& collider) {
    if (collider.record_) remove_collider(collider);
    contacts_->collider_destroyed(collider);
    drop_ignores_of(ignored_collider_pairs_, collider);
}

// Takes the collider out as `remove_collider` does, but calls the tracker's `forget` in place of
// `collider_left` and drops the ignored pairs as well. Those two steps also run for a collider
// with no record.
void PhysicsWorld::forget_collider(Collider& collider) {
    ColliderRecord* r = collider.record_;
    contacts_->forget(collider);
    drop_ignores_of(ignored_collider_pairs_, collider);
    if (!r) return;
    detach(*r);
    erase_value(dirty_colliders_, r);
    collider.record_ = nullptr;
    collider.world_ = nullptr;
    swap_remove(colliders_, *r);
}

// The nearest body wins, starting at the collider's own object and going up. A body without a
// record, or one in another world, is passed over, so a collider under it falls to the next body
// above.
BodyRecord* PhysicsWorld::find_body_for(const Collider& collider) const {
    for (const GameObject* o = &collider.game_object(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* b = detail::component_cast<RigidBody>(c.get());
                b && b->record_ && b->world_ == this)
                return b->record_;
    return nullptr;
}

// Solid colliders with a body become parts of its shape and have no Bullet object of their own;
// the body is queued for a rebuild. Triggers and colliders without a body get their own object at
// once.
void PhysicsWorld::attach(ColliderRecord& r, BodyRecord* body) {
    r.body = body;
    // Other objects hear it now.
    r.listeners_at = ColliderRecord::kStale;
    if (body) body->listeners_at = ColliderRecord::kStale;
    if (body && !r.trigger) {
        body->parts.push_back(&r);
        r.on_body_object = &r.collider->game_object() == &body->body->game_object();
        if (!r.on_body_object) body->has_descendant_parts = true;
        // A solid part is met through its body's object; its own one left in the world would make
        // it collide twice.
        if (r.object) {
            remove_from_world(r);
            r.object.reset();
        }
        if (!body->shape_dirty) {
            body->shape_dirty = true;
            dirty_bodies_.push_back(body);
        }
        return;
    }
    if (body) body->triggers.push_back(&r);
    rebuild_collider_object(r);
}

// Undoes `attach` and leaves the record with no body and no object. The record itself stays, so it
// can be attached elsewhere.
void PhysicsWorld::detach(ColliderRecord& r) {
    r.listeners_at = ColliderRecord::kStale;
    if (BodyRecord* body = r.body) {
        body->listeners_at = ColliderRecord::kStale;
        if (r.trigger) {
            erase_value(body->triggers, &r);
        } else {
            erase_value(body->parts, &r);
            // Blanked and not erased, because compound child i is looked up as `built_parts[i]`.
            // With A, B, C built and B leaving, the list is A, null, C, and child 2 still means C.
            std::replace(body->built_parts.begin(), body->built_parts.end(), &r,
                         static_cast<ColliderRecord*>(nullptr));
            // The compound may still point at the shape until it is rebuilt; the shape no
            // longer stands for the record.
            if (r.shape) {
                r.shape->setUserPointer(nullptr);
                body->retired_shapes.push_back(std::move(r.shape));
            }
            r.shape_dirty = true;
            if (!body->shape_dirty) {
                body->shape_dirty = true;
                dirty_bodies_.push_back(body);
            }
        }
        r.body = nullptr;
    }
    if (r.object) {
        // Bullet keeps a plain pointer to the object, so it must leave the world before it is
        // freed.
        remove_from_world(r);
        r.object.reset();
    }
}

// Works out the body of each registered collider below `root` again and moves those whose nearest
// body changed. Colliders that keep their body are skipped, which spares that body a rebuild; so a
// new body on a parent does not take over colliders under a child's body.
void PhysicsWorld::reattach_subtree(GameObject& root) {
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        for (auto& c : o.components()) {
            auto* col = detail::component_cast<Collider>(c.get());
            if (!col || !col->record_ || col->world_ != this) continue;
            ColliderRecord& r = *col->record_;
            BodyRecord* want = find_body_for(*col);
            if (want == r.body) continue;
            detach(r);
            attach(r, want);
        }
        for (std::size_t i = 0; i < o.child_count(); ++i) visit(o.child(i));
    };
    visit(root);
}

void PhysicsWorld::rebuild_collider_object(ColliderRecord& r) {
    // The old shape may be freed just below while the object still points at it, so the object has
    // to be out of the world until the new shape is set.
    remove_from_world(r);
    const ColliderFrame f = r.collider->world_frame();
    if (!r.shape || r.shape_dirty || scale_changed(f.scale, r.shape_scale)) {
        r.shape = r.collider->make_shape(f.scale);
        r.shape->setUserPointer(&r);
        r.shape_scale = f.scale;
        r.shape_dirty = false;
    }
    if (!r.object) r.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *r.object;
    o.setCollisionShape(r.shape.get());
    o.setUserPointer(&r);
    o.setUserIndex(detail::kColliderObject);
    int flags = o.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Solid parts of a body never reach this point, so a collider with a body here is a trigger
    // carried by it and moves as a kinematic object. One without a body is static, trigger or not.
    flags |= r.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Triggers stay awake so they notice sleeping bodies; solid static colliders sleep like
    // Bullet's own static bodies, so resting bodies cost nothing against them.
    o.forceActivationState(r.trigger || r.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    o.setWorldTransform(to_bt(f.position, f.rotation));
    // Kept equal to the world transform so that the placement does not look like motion to Bullet.
    o.setInterpolationWorldTransform(o.getWorldTransform());
    r.placed_position = f.position;
    r.placed_rotation = f.rotation;
    r.placed_known = true;
    add_to_world(r);
}

// The filters are given outright so that the collision groups rule out no pair, static and
// kinematic objects among them.
void PhysicsWorld::add_to_world(ColliderRecord& r) {
    if (!r.object || r.object_in_world) return;
    bt_->world.addCollisionObject(r.object.get(), btBroadphaseProxy::DefaultFilter,
                                  btBroadphaseProxy::AllFilter);
    r.object_in_world = true;
}

void PhysicsWorld::remove_from_world(ColliderRecord& r) {
    if (!r.object || !r.object_in_world) return;
    bt_->world.removeCollisionObject(r.object.get());
    r.object_in_world = false;
}

// --- bodies ------------------------------------------------------------------------------------

void PhysicsWorld::add_body(RigidBody& body) {
    if (body.record_) return;
    auto owned = std::make_unique<BodyRecord>();
    BodyRecord& b = *owned;
    b.body = &body;
    b.id = next_id_++;
    b.slot = bodies_.size();
    // Set from the component now so that the first `apply_body_settings` sees no change of kind
    // and leaves the velocities set below alone.
    b.kinematic = body.is_kinematic();
    b.compound = std::make_unique<btCompoundShape>();
    // The compound is empty and the inertia zero for now; the first rebuild sets the real shape,
    // mass and inertia.
    btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, b.compound.get());
    b.rigid = std::make_unique<btRigidBody>(info);
    b.rigid->setUserPointer(&b);
    b.rigid->setUserIndex(detail::kBodyObject);
    b.rigid->setDamping(0.0f, 0.0f);  // drag is applied per step, the engine's way
    b.rigid->setSleepingThresholds(0.1f, 0.1f);
    const Transform& t = body.game_object().transform();
    b.pose_position = t.position();
    b.pose_rotation = t.rotation();
    b.depth = depth_of(body.game_object());
    b.ignores = ignored_pairs_.count_of(body);
    bodies_.push_back(std::move(owned));
    order_dirty_ = true;
    body.record_ = &b;
    body.world_ = this;

    // `find_body_for` accepts only bodies that have a record and this world, so both are set
    // before the colliders are looked through.
    reattach_subtree(body.game_object());
    // Built and added to Bullet at the next flush, once the colliders spawned with it have
    // joined too: one entry into Bullet's lists per body, in creation order.
    dirty_bodies_.push_back(&b);
    // Brings back the velocities `remove_body` saved, so a dynamic body that is disabled and
    // enabled again goes on moving as before.
    if (!b.kinematic) {
        b.rigid->setLinearVelocity(to_bt(body.velocity_));
        b.rigid->setAngularVelocity(to_bt(body.angular_velocity_));
    }
}

void PhysicsWorld::remove_body(RigidBody& body) {
    BodyRecord* b = body.record_;
    if (!b) return;
    body.velocity_ = to_vec3(b->rigid->getLinearVelocity());
    body.angular_velocity_ = to_vec3(b->rigid->getAngularVelocity());
    // Constraints refer to the rigid body, so they go before it does.
    remove_joints_of(*b);
    remove_from_world(*b);
    // A copy, since `detach` takes entries out of `parts` and `triggers` while the loop runs.
    std::vector<ColliderRecord*> carried = b->parts;
    carried.insert(carried.end(), b->triggers.begin(), b->triggers.end());
    for (ColliderRecord* r : carried) detach(*r);
    // Cleared between detaching and attaching so that `find_body_for` no longer finds this body
    // and goes on to its ancestors.
    body.record_ = nullptr;
    body.world_ = nullptr;
    // Its colliders fall to an ancestor's body or become static; those being destroyed wait
    // outside the world for their own removal.
    for (ColliderRecord* r : carried)
        if (!r->collider->game_object().destroy_pending()) attach(*r, find_body_for(*r->collider));
    // Has to follow the detaching, which can queue this body again when a solid part leaves it.
    // The record is destroyed two lines on, and a pointer left in either list would dangle.
    erase_value(dirty_bodies_, b);
    erase_value(write_order_, b);
    swap_remove(bodies_, *b);
}

// Tears the body down like `remove_body`, but does not save its velocities and finds no new body
// for its colliders.
void PhysicsWorld::forget_body(RigidBody& body) {
    BodyRecord* b = body.record_;
    if (!b) return;
    remove_joints_of(*b);
    remove_from_world(*b);
    std::vector<ColliderRecord*> carried = b->parts;
    carried.insert(carried.end(), b->triggers.begin(), b->triggers.end());
    for (ColliderRecord* r : carried) detach(*r);  // left out of the world until re-enabled
    body.record_ = nullptr;
    body.world_ = nullptr;
    erase_value(dirty_bodies_, b);
    erase_value(write_order_, b);
    swap_remove(bodies_, *b);
}

// Settings such as inertia depend on the built shape, so a body still waiting for a rebuild gets
// it now. Without a record nothing is done; the settings are read when the body joins.
void PhysicsWorld::body_settings_changed(RigidBody& body) {
    if (BodyRecord* b = body.record_) {
        if (b->shape_dirty)
            flush_body(*b);  // applies the settings as it rebuilds
        else
            apply_body_settings(*b);
    }
}

void PhysicsWorld::body_destroyed(RigidBody& body) {
    if (body.record_) remove_body(body);
    // The ignored pairs last through a mere removal and end only here, with the body itself.
    drop_ignores_of(ignored_pairs_, body);
}

void PhysicsWorld::flush() {
    // Rebuilding may mark more; take the lists first.
    std::vector<ColliderRecord*> colliders = std::move(dirty_colliders_);
    dirty_colliders_.clear();
    // A queued collider may have been rebuilt or have become part of a body since it was marked.
    // The first needs nothing more, and the second is built with its body below.
    for (ColliderRecord* r : colliders)
        if (r->shape_dirty && !(r->body && !r->trigger)) rebuild_collider_object(*r);
    std::vector<BodyRecord*> bodies = std::move(dirty_bodies_);
    dirty_bodies_.clear();
    for (BodyRecord* b : bodies)
        if (b->shape_dirty) rebuild_body_shape(*b);
}

void PhysicsWorld::flush_body(BodyRecord& b) {
    if (!b.shape_dirty) return;
    rebuild_body_shape(b);
    // Left in the list with its flag cleared, the body would be queued a second time by the next
    // change.
    erase_value(dirty_bodies_, &b);
}

// Builds the body's shape from its current parts: makes the shapes that are missing or out of
// date, finds the centre of mass, swaps in the new shape, then places the rigid body and applies
// its settings, which also puts it back into the world.
void PhysicsWorld::rebuild_body_shape(BodyRecord& b) {
    remove_from_world(b);
    b.has_descendant_parts = false;
    for (ColliderRecord* p : b.parts) {
        const Vec3 scale = p->collider->world_frame().scale;
        if (!p->shape || p->shape_dirty || scale_changed(scale, p->shape_scale)) {
            if (p->shape) {
                // The old compound, or the rigid body itself, may still point at this shape, so it
                // is kept until the new one is in place.
                p->shape->setUserPointer(nullptr);
                b.retired_shapes.push_back(std::move(p->shape));
            }
            p->shape = p->collider->make_shape(scale);
            p->shape->setUserPointer(p);
            p->shape_scale = scale;
            p->shape_dirty = false;
        }
        if (!p->on_body_object) b.has_descendant_parts = true;
    }
    // The centre of mass and the child transforms are worked out from the part frames, so these
    // are brought up to date first.
    refresh_part_frames(b);

    // The centre of mass is the volume-weighted centre of the parts.
    Vec3 com(0.0f);
    float total = 0.0f;
    for (ColliderRecord* p : b.parts) {
        // The small floor keeps the total above zero when a part has no volume. For volumes 1 and
        // 3 at x = 0 and x = 4 the centre is 12 / 4 = 3, and the two children then sit at -3 and
        // 1.
        const float v = std::max(p->collider->volume(p->shape_scale), 1e-9f);
        com += p->local_position * v;
        total += v;
    }
    b.com = total > 0.0f ? com / total : Vec3(0.0f);

    auto compound = std::make_unique<btCompoundShape>(true, int(b.parts.size()));
    b.direct_shape = b.parts.size() == 1 && b.parts[0]->on_body_object;
    if (!b.direct_shape)
        for (ColliderRecord* p : b.parts)
            compound->addChildShape(to_bt(p->local_position - b.com, p->local_rotation),
                                    p->shape.get());
    // The rigid body must point at the new shape before the next two lines free the old compound
    // and the retired shapes.
    b.rigid->setCollisionShape(b.direct_shape ? b.parts[0]->shape.get() : compound.get());
    b.compound = std::move(compound);
    b.retired_shapes.clear();
    // Also drops the nulls `detach` left, so the indices match the new children again.
    b.built_parts = b.parts;
    b.shape_dirty = false;
    b.listeners_at = ColliderRecord::kStale;

    // Bullet's transform is that of the centre of mass, not of the game object. An unrotated body
    // at (0, 2, 0) with `com` (3, 0, 0) is placed at (3, 2, 0).
    const btTransform placed = to_bt(b.pose_position + b.pose_rotation * b.com, b.pose_rotation);
    b.rigid->setWorldTransform(placed);
    b.rigid->setInterpolationWorldTransform(placed);
    apply_body_settings(b);
    // Noted after the settings are applied, because a change between kinematic and dynamic clears
    // `placed_known` there.
    b.placed_position = b.pose_position;
    b.placed_rotation = b.pose_rotation;
    b.placed_known = true;
}

// Takes the body out of the world, writes mass, flags and factors, and puts it back, because
// Bullet sorts a body by these when it is added. The shape must be up to date, as the inertia
// comes from it.
void PhysicsWorld::apply_body_settings(BodyRecord& b) {
    remove_from_world(b);
    const RigidBody& body = *b.body;
    btRigidBody& rb = *b.rigid;
    const bool was_kinematic = b.kinematic;
    b.kinematic = body.is_kinematic();
    // A body that was dynamic stands where Bullet last moved it, not where it was placed.
    if (b.kinematic != was_kinematic) b.placed_known = false;
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic) {
        // A mass of zero makes Bullet mark the body static, so the flags are written after it to
        // leave it kinematic only.
        rb.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.forceActivationState(DISABLE_DEACTIVATION);
        // Only the switch from dynamic clears the velocities; a body that was kinematic already
        // keeps what it has.
        if (!was_kinematic) {
            rb.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            rb.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        }
    } else {
        // Without solid parts there is no shape to take the inertia from, so it is a tenth of the
        // mass per axis: 0.2 for a mass of 2.
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (!b.built_parts.empty())
            b.rigid->getCollisionShape()->calculateLocalInertia(body.mass(), inertia);
        else  // only triggers: a small sphere's inertia keeps torques meaningful
            inertia = btVector3(0.1f, 0.1f, 0.1f) * body.mass();
        rb.setCollisionFlags(flags);
        rb.setMassProps(body.mass(), inertia);
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0.0f);
    }
    // The inertia in world space is derived from the local one set above and would otherwise keep
    // the old values.
    rb.updateInertiaTensor();
    const BodyConstraints c = body.constraints();
    // A factor of 0 cancels all motion Bullet would add along that axis, and 1 leaves it free.
    rb.setLinearFactor(btVector3(holds(c, BodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                 holds(c, BodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                 holds(c, BodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    rb.setAngularFactor(btVector3(holds(c, BodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                  holds(c, BodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                  holds(c, BodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
    // Set before the body is added, since Bullet reads this flag then to decide whether to give it
    // the world's gravity.
    if (body.use_gravity())
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    add_to_world(b);
    // Adding a body can overwrite its gravity, so the final value goes in afterwards: `gravity_`
    // for a dynamic body that uses it, zero for the others.
    rb.setGravity(body.use_gravity() && !b.kinematic ? to_bt(gravity_) : btVector3(0, 0, 0));
    // Makes the next query refresh the bounding boxes, see `prepare_queries`.
    aabbs_stale_ = true;
}

void PhysicsWorld::add_to_world(BodyRecord& b) {
    if (b.in_world) return;
    bt_->world.addRigidBody(b.rigid.get(), btBroadphaseProxy::DefaultFilter,
                            btBroadphaseProxy::AllFilter);
    b.in_world = true;
}

// Does nothing for a body that is not in the world, such as one removed before its first flush, so
// callers need not check.
void PhysicsWorld::remove_from_world(BodyRecord& b) {
    if (!b.in_world) return;
    bt_->world.removeRigidBody(b.rigid.get());
    b.in_world = false;
}

}  // namespace platform
