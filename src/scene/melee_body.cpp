#include "scene/melee_body.h"

#include <cmath>

#include "game/tags.h"
#include "melee/melee_character.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/math/portable_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace dojo::scene {

namespace {
constexpr float kPi = 3.14159265f;
// At the height of a swing a limb has come this share of the way in to the body's middle, so
// that it meets the chest in front rather than passing beside it.
constexpr float kSwingInward = 0.7f;

// `a`'s root body never pushes `b`'s ragdoll parts: characters meet with their blows, not by
// shoving each other's bodies about.
void ignore_root_against_parts(platform::PhysicsWorld& world, platform::GameObject& a,
                               const platform::GameObject& b_ragdoll) {
    auto* root = a.get_component<platform::RigidBody>();
    if (root == nullptr) return;
    for (platform::GameObject* part : b_ragdoll.children())
        if (auto* body = part->get_component<platform::RigidBody>())
            world.ignore_collision(*root, *body);
}

void ignore_roots(platform::PhysicsWorld& world, platform::GameObject& a, platform::GameObject& b) {
    auto* ra = a.get_component<platform::RigidBody>();
    auto* rb = b.get_component<platform::RigidBody>();
    if (ra != nullptr && rb != nullptr) world.ignore_collision(*ra, *rb);
}
}  // namespace

void set_rig_in_physics(platform::GameObject& rig, bool in_world) {
    for (platform::GameObject* part : rig.children()) {
        if (auto* body = part->get_component<platform::RigidBody>()) body->set_enabled(in_world);
        if (auto* collider = part->get_component<platform::Collider>())
            collider->set_enabled(in_world);
    }
}

void MeleeBody::on_created() {
    rest_positions_.clear();
    for (const auto& limb : limbs)
        rest_positions_.push_back(limb ? limb->transform().local_position() : platform::Vec3(0.0f));
}

void MeleeBody::on_first_frame() {
    auto* world = scene().module<platform::PhysicsWorld>();
    if (world == nullptr || !ragdoll) return;
    ignore_root_against_parts(*world, game_object(), *ragdoll);
    // The fighters already on the scene; those that come later pair up with this one then.
    for (const char* tag : {kPlayerTag, kEnemyTag}) {
        for (platform::GameObject* other : scene().find_all_with_tag(tag)) {
            if (other == &game_object()) continue;
            auto* body = other->get_component<MeleeBody>();
            if (body == nullptr || !body->ragdoll) continue;
            ignore_root_against_parts(*world, game_object(), *body->ragdoll);
            ignore_root_against_parts(*world, *other, *ragdoll);
            // The ring sends its attacker to the hero's own position: the hero's and an enemy's
            // bodies pass through each other, while the enemies' keep them apart.
            if (other->tag() != game_object().tag()) ignore_roots(*world, game_object(), *other);
        }
    }
}

void MeleeBody::on_update() {
    auto* animator = game_object().get_component<platform::Animator>();
    // Only the melee fighter swings the limbs; the tap fights' strikes are the sword's.
    auto* fighter = game_object().get_component<MeleeCharacter>();
    if (animator == nullptr || fighter == nullptr || !fighter->enabled()) return;
    const platform::AnimatorStateInfo state = animator->current_state(0);
    // Out and in towards the middle, and back, once per swing; at rest outside the swings.
    const float k = state.is_tag(kAttackStateTag)
                        ? platform::math::sin(kPi * std::fmod(state.normalized_time, 1.0f))
                        : 0.0f;
    for (std::size_t i = 0; i < limbs.size() && i < rest_positions_.size(); ++i)
        if (limbs[i])
            limbs[i]->transform().set_local_position(
                rest_positions_[i] +
                platform::Vec3(-rest_positions_[i].x * kSwingInward * k, 0.0f, reach * k));
}

void MeleeBody::on_physics_step() {
    if (!walks_through_body) return;
    auto* fighter = game_object().get_component<MeleeCharacter>();
    auto* animator = game_object().get_component<platform::Animator>();
    auto* body = game_object().get_component<platform::RigidBody>();
    if (fighter == nullptr || !fighter->enabled() || animator == nullptr || body == nullptr ||
        body->is_kinematic())
        return;
    animator->set_apply_root_motion(false);
    const platform::Vec3 walk = animator->root_motion_velocity();
    // Standing or swinging: the body is left alone, so that the shove of a blow plays out.
    if (walk == platform::Vec3(0.0f)) return;
    // The step's drag takes its share of the walk again.
    const float kept = 1.0f + body->drag() * time().delta_time();
    body->set_velocity({walk.x * kept, body->velocity().y, walk.z * kept});
}

}  // namespace dojo::scene
