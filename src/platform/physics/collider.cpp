/*
 * Connects a collider component to the scene's PhysicsWorld. Enabling adds it, and trigger or
 * shape edits are passed on only while world_ is set, so a collider outside a world just stores
 * its values. Removal has three routes: disabling calls remove_collider(), destruction calls
 * collider_destroyed() or, in scene teardown, forget_collider(), and the destructor forgets a
 * collider whose world_ is still set.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/physics_world.h"

namespace platform {

// The copy starts with null world_ and record_, so it does not share the original's registration.
Collider::Collider(const Collider& other)
    : Component(other), is_trigger_(other.is_trigger_), center_(other.center_) {}

Collider::~Collider() {
    if (world_) world_->forget_collider(*this);
}

void Collider::set_is_trigger(bool trigger) {
    if (is_trigger_ == trigger) return;
    is_trigger_ = trigger;
    if (world_) world_->collider_trigger_changed(*this);
}

void Collider::set_center(Vec3 local_center) {
    center_ = local_center;
    shape_changed();
}

void Collider::shape_changed() {
    if (world_) world_->collider_shape_changed(*this);
}

RigidBody* Collider::attached_body() const {
    return record_ && record_->body ? record_->body->body : nullptr;
}

ColliderFrame Collider::world_frame() const {
    const Transform& t = game_object().transform();
    ColliderFrame f;
    f.position = center_ == Vec3(0.0f) ? t.position() : t.transform_point(center_);
    f.rotation = t.rotation();
    // A mirrored scale such as -2 counts as 2, so shapes get positive sizes.
    f.scale = glm::abs(t.lossy_scale());
    return f;
}

void Collider::on_enabled() {
    PhysicsWorld* world = scene().module<PhysicsWorld>();
    if (!world) {
        // Logged once per collider, however often it is enabled again.
        if (!reported_missing_world_)
            Log::error(type_name() + " on '" + game_object().name() +
                       "': the scene has no PhysicsWorld, so it takes no part in physics");
        reported_missing_world_ = true;
        return;
    }
    world->add_collider(*this);
}

void Collider::on_disabled() {
    if (world_) world_->remove_collider(*this);
}

void Collider::on_destroyed() {
    PhysicsWorld* world = scene().module<PhysicsWorld>();
    if (!world) return;
    // Removed by game code, the other side hears its exits; when the whole scene is being torn
    // down no more hooks run.
    if (scene().tearing_down())
        world->forget_collider(*this);
    else
        world->collider_destroyed(*this);
}

}  // namespace platform
