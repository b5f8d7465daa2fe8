/*
 * Turns the limb's motion into a hit: physics steps feed a two-sample velocity history, and a
 * collision filters what was touched, then hands the averaged velocity to the victim's hit
 * controller. The first frame caches the striker's own controller, which a contact past the
 * filters needs.
 */
#include "melee/striking_limb.h"

#include "platform/core/game_object.h"
#include "platform/physics/collision.h"

namespace dojo {

// Samples of 4 and 6 along an axis give 5, so one jerky step counts only half.
platform::Vec3 StrikingLimb::velocity() const {
    return (velocity_samples[0] + velocity_samples[1]) * 0.5f;
}

void StrikingLimb::push_velocity(platform::Vec3 value) {
    velocity_samples[0] = velocity_samples[1];
    velocity_samples[1] = value;
}

void StrikingLimb::on_first_frame() {
    links = striker_links;
    hit_controller = striker_links->hit_controller;
}

void StrikingLimb::on_physics_step() {
    const platform::Vec3 position = game_object().transform().position();
    push_velocity((position - last_position) / time().delta_time());
    last_position = position;
}

void StrikingLimb::on_collision_enter(const platform::Collision& collision) {
    // Only another character's ragdoll parts.
    platform::GameObject* touched = collision.game_object;
    platform::GameObject* rig = touched ? touched->parent() : nullptr;
    // The touched part must sit directly under its rig; a rig that is also this limb's parent is
    // the striker's own body.
    if (!rig || rig->name() != "Ragdoll" || rig == game_object().parent()) return;
    platform::GameObject* victim_root = rig->parent();
    MeleeLinks* victim = victim_root ? victim_root->get_component<MeleeLinks>() : nullptr;
    if (!victim || !victim->hit_controller) return;
    HitController& target = *victim->hit_controller;
    if (!hit_controller->can_hit(target)) return;
    const platform::Vec3 point =
        collision.contacts.empty() ? touched->transform().position() : collision.contacts[0].point;
    // The victim is recorded only when `take_hit` returns true, so a refused hit leaves no record
    // here.
    if (target.take_hit(*touched, point, velocity(), game_object(), hit_controller->game_object()))
        hit_controller->record_victim(target);
}

}  // namespace dojo
