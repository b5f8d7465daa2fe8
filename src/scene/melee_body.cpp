#include "scene/melee_body.h"

#include <cmath>

#include "melee/char_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace dojo::scene {

namespace {
constexpr float kPi = 3.14159265f;
}

void MeleeBody::on_created() {
    rest_.clear();
    for (const auto& limb : limbs)
        rest_.push_back(limb ? limb->transform().local_position() : platform::Vec3(0.0f));
}

void MeleeBody::on_first_frame() {
    auto* world = scene().module<platform::PhysicsWorld>();
    auto* own = game_object().get_component<platform::RigidBody>();
    if (world == nullptr || own == nullptr || !ragdoll) return;
    for (platform::GameObject* part : ragdoll->children())
        if (auto* body = part->get_component<platform::RigidBody>())
            world->ignore_collision(*own, *body);
}

void MeleeBody::on_update() {
    auto* animator = game_object().get_component<platform::Animator>();
    // Only the melee fighter swings the limbs; the tap fights' strikes are the sword's.
    auto* fighter = game_object().get_component<CharController>();
    if (animator == nullptr || fighter == nullptr || !fighter->enabled()) return;
    const platform::AnimatorStateInfo state = animator->current_state(0);
    // Out and back once per swing; at rest outside the swings.
    const float out = state.is_tag("attack")
                          ? std::sin(kPi * std::fmod(state.normalized_time, 1.0f)) * reach
                          : 0.0f;
    for (std::size_t i = 0; i < limbs.size() && i < rest_.size(); ++i)
        if (limbs[i])
            limbs[i]->transform().set_local_position(rest_[i] + platform::Vec3(0.0f, 0.0f, out));
}

}  // namespace dojo::scene
