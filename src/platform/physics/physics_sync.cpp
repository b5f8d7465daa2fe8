// Poses between the scene's transforms and Bullet: read before each step, written after it.

#include <algorithm>
#include <cstring>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace platform {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::differs;
using detail::scale_changed;

namespace {
constexpr float kFrameTolerance = 1e-6f;

bool moved(Vec3 a, Vec3 b) {
    return a != b;
}
bool turned(Quat a, Quat b) {
    return a != b;
}
// Bit for bit: a zero of the other sign would build another transform.
template <typename V>
bool same_bits(const V& a, const V& b) {
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): packed GLM types, no padding
    return std::memcmp(&a, &b, sizeof(V)) == 0;
}
}  // namespace

void PhysicsWorld::place_body(BodyRecord& b, Vec3 position, Quat rotation, bool teleport) {
    const btTransform placed = to_bt(position + rotation * b.com, rotation);
    b.rigid->setWorldTransform(placed);
    // A kinematic body that is not teleported keeps its last pose here, so Bullet derives the
    // velocity it moved with; everything else arrives at rest relative to its old pose.
    if (teleport || !b.kinematic) b.rigid->setInterpolationWorldTransform(placed);
    if (!b.kinematic) b.rigid->activate(true);
    b.pose_position = position;
    b.pose_rotation = rotation;
    b.placed_position = position;
    b.placed_rotation = rotation;
    b.placed_known = true;
}

void PhysicsWorld::refresh_part_frames(BodyRecord& b) {
    const Transform& t = b.body->game_object().transform();
    const Quat inverse = glm::inverse(b.pose_rotation);
    for (ColliderRecord* p : b.parts) {
        if (p->on_body_object) {
            p->local_position = p->collider->center() * glm::abs(t.lossy_scale());
            p->local_rotation = identity_rotation();
        } else {
            const ColliderFrame f = p->collider->world_frame();
            p->local_position = inverse * (f.position - b.pose_position);
            p->local_rotation = glm::normalize(inverse * f.rotation);
        }
    }
}

void PhysicsWorld::read_transforms() {
    // Objects being destroyed take no more part, even before they are removed.
    if (scene_.destroys_pending()) {
        std::vector<Collider*> leaving;
        for (auto& c : colliders_)
            if (c->collider->game_object().destroy_pending()) leaving.push_back(c->collider);
        std::vector<RigidBody*> leaving_bodies;
        for (auto& b : bodies_)
            if (b->body->game_object().destroy_pending()) leaving_bodies.push_back(b->body);
        for (RigidBody* b : leaving_bodies) remove_body(*b);
        for (Collider* c : leaving) remove_collider(*c);
    }

    if (order_dirty_) {
        write_order_.clear();
        for (auto& b : bodies_) write_order_.push_back(b.get());
        std::sort(write_order_.begin(), write_order_.end(),
                  [](const BodyRecord* x, const BodyRecord* y) {
                      return x->depth != y->depth ? x->depth < y->depth : x->id < y->id;
                  });
        order_dirty_ = false;
    }

    for (BodyRecord* b : write_order_) {
        const Transform& t = b->body->game_object().transform();
        const Vec3 position = b->target_position.value_or(t.position());
        const Quat rotation = b->target_rotation.value_or(t.rotation());
        if (b->kinematic) {
            // Bullet never moves a kinematic body: asked to stand where it stands, it is left
            // there (placing it again would give it the same transform).
            if (b->placed_known && same_bits(position, b->placed_position) &&
                same_bits(rotation, b->placed_rotation)) {
                b->pose_position = position;
                b->pose_rotation = rotation;
            } else {
                place_body(*b, position, rotation, false);
            }
        } else if (b->target_position || b->target_rotation || moved(position, b->pose_position) ||
                   turned(rotation, b->pose_rotation)) {
            // Game code moved the object (or asked for a move): the body goes there, keeping
            // its velocity.
            place_body(*b, position, rotation, true);
        }
        if (!b->kinematic) {
            b->target_position.reset();
            b->target_rotation.reset();
        }
        if (b->shape_dirty) continue;  // rebuilt from fresh frames by flush()
        const Vec3 scale = glm::abs(t.lossy_scale());
        for (ColliderRecord* p : b->parts) {
            const Vec3 part_scale = p->on_body_object ? scale : p->collider->world_frame().scale;
            if (scale_changed(part_scale, p->shape_scale)) p->collider->shape_changed();
        }
        if (!b->has_descendant_parts || b->shape_dirty) continue;
        // Colliders on child objects may have been moved relative to the body (animation).
        const Quat inverse = glm::inverse(b->pose_rotation);
        for (std::size_t i = 0; i < b->built_parts.size(); ++i) {
            ColliderRecord* p = b->built_parts[i];
            if (!p || p->on_body_object) continue;
            const ColliderFrame f = p->collider->world_frame();
            const Vec3 lp = inverse * (f.position - b->pose_position);
            const Quat lr = glm::normalize(inverse * f.rotation);
            if (!differs(lp, p->local_position, kFrameTolerance) &&
                std::abs(glm::dot(lr, p->local_rotation)) > 1.0f - kFrameTolerance)
                continue;
            p->local_position = lp;
            p->local_rotation = lr;
            b->compound->updateChildTransform(int(i), to_bt(lp - b->com, lr), true);
        }
    }

    for (auto& c : colliders_) {
        if (!c->object) continue;
        const ColliderFrame f = c->collider->world_frame();
        if (scale_changed(f.scale, c->shape_scale)) c->collider->shape_changed();
        // Only this world moves its colliders' own objects: one left at the same frame stands
        // where it stood.
        if (c->placed_known && same_bits(f.position, c->placed_position) &&
            same_bits(f.rotation, c->placed_rotation))
            continue;
        c->placed_position = f.position;
        c->placed_rotation = f.rotation;
        c->placed_known = true;
        const btTransform placed = to_bt(f.position, f.rotation);
        btCollisionObject& o = *c->object;
        if (placed == o.getWorldTransform()) continue;
        o.setWorldTransform(placed);
        // A sleeping static collider's box is not refreshed by the step.
        if (c->object_in_world && !o.isActive()) bt_->world.updateSingleAabb(&o);
    }
}

void PhysicsWorld::apply_drag(float step) {
    for (auto& b : bodies_) {
        btRigidBody& rb = *b->rigid;
        if (b->kinematic || !rb.isActive()) {
            b->velocity_at_step = Vec3(0.0f);
            continue;
        }
        const float drag = b->body->drag();
        const float angular_drag = b->body->angular_drag();
        if (drag > 0.0f)
            rb.setLinearVelocity(rb.getLinearVelocity() * (1.0f / (1.0f + drag * step)));
        if (angular_drag > 0.0f)
            rb.setAngularVelocity(rb.getAngularVelocity() * (1.0f / (1.0f + angular_drag * step)));
        b->velocity_at_step = to_vec3(rb.getLinearVelocity());
    }
}

void PhysicsWorld::write_transforms() {
    for (BodyRecord* b : write_order_) {
        btRigidBody& rb = *b->rigid;
        Transform& t = b->body->game_object().transform();
        if (b->kinematic) {
            b->velocity_at_step = to_vec3(rb.getLinearVelocity());
            if (!b->target_position && !b->target_rotation) continue;
            b->target_position.reset();
            b->target_rotation.reset();
        } else if (!rb.isActive()) {
            continue;  // asleep: it has not moved
        }
        const btTransform& w = rb.getWorldTransform();
        const Quat rotation = glm::normalize(to_quat(w.getRotation()));
        t.set_position(to_vec3(w.getOrigin()) - rotation * b->com);
        t.set_rotation(rotation);
        // Read back what the transform holds, so an untouched object compares equal next step.
        b->pose_position = t.position();
        b->pose_rotation = t.rotation();
    }
}

}  // namespace platform
