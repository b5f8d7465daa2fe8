/*
 * Samples the limb's velocity on each physics step and, on contact with another character's
 * ragdoll, offers a hit to that character's hit controller. The striker's controller is asked
 * first, and is told of the hit only when TakeHit returns true.
 */
#include "melee/hand.h"

#include "platform/core/game_object.h"
#include "platform/physics/collision.h"

namespace dojo {

platform::Vec3 Hand::Velocity() const {
    // Averaging two samples softens a single jerky step: 2 and 4 m/s give 3.
    return (velocities[0] + velocities[1]) * 0.5f;
}

void Hand::Velocity(platform::Vec3 value) {
    velocities[0] = velocities[1];
    velocities[1] = value;
}

void Hand::on_first_frame() {
    redirector = root;
    hitController = root->hitController;
}

void Hand::on_physics_step() {
    const platform::Vec3 position = game_object().transform().position();
    Velocity((position - oldPos) / time().delta_time());
    oldPos = position;
}

void Hand::on_collision_enter(const platform::Collision& collision) {
    // 1. Only another character's ragdoll parts.
    platform::GameObject* touched = collision.game_object;
    platform::GameObject* rig = touched ? touched->parent() : nullptr;
    // Comparing with the limb's own parent drops contacts inside the striker's own ragdoll.
    if (!rig || rig->name() != "Ragdoll" || rig == game_object().parent()) return;
    // 2.
    platform::GameObject* victim_root = rig->parent();
    Redirector* victim = victim_root ? victim_root->get_component<Redirector>() : nullptr;
    if (!victim || !victim->hitController) return;
    HitController& target = *victim->hitController;
    // 3-5.
    if (!hitController->CanHitThisTarget(target)) return;
    // Without contact points the touched part's position stands in for the hit point.
    const platform::Vec3 point =
        collision.contacts.empty() ? touched->transform().position() : collision.contacts[0].point;
    if (target.TakeHit(*touched, point, Velocity(), game_object(), hitController->game_object()))
        hitController->GiveHit(target);
}

}  // namespace dojo
