#include "melee/hit_controller.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "game/game_manager.h"
#include "game/hit_feedback.h"
#include "game/sound_names.h"
#include "game/sounds.h"
#include "game/tags.h"
#include "platform/core/scene.h"
#include "platform/math/math.h"
#include "platform/physics/force_mode.h"
#include "platform/tween/object_tweens.h"
#include "platform/tween/tween_manager.h"
#include "progress/progress_store.h"

namespace dojo {

namespace {
constexpr float kHitPush = 400.0f;           // impulse on the touched part and on the root
constexpr float kPullSeconds = 0.2f;         // a surviving enemy is pulled in front of the striker
constexpr float kPullStepsAhead = 50.0f;     // ... this many physics steps of forward travel
constexpr float kReviveBlendSeconds = 0.5f;  // the ragdoll eases back into the animation
// Damage the hero takes reads red, damage he deals white.
constexpr platform::Color kHeroDamageColour{0.95f, 0.2f, 0.15f, 1.0f};
constexpr platform::Color kEnemyDamageColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr platform::Color kDeadGrey{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace

void HitController::on_created() {
    platform::GameObject& self = game_object();
    ragdoll_blender = self.get_component<platform::RagdollBlender>();
    character = self.get_component<MeleeCharacter>();
    animator = self.get_component<platform::Animator>();
    rigid_body = self.get_component<platform::RigidBody>();
    collider = self.get_component<platform::Collider>();
}

bool HitController::is_hero() const {
    return links->game_object().compare_tag(kPlayerTag);
}

void HitController::set_health(int full_health) {
    health = full_health;
    max_health = full_health;
    links->health_bars->set_health_bar();
}

bool HitController::can_hit(const HitController& target_hit_controller) const {
    if (!character || !character->attacking || dead) return false;
    return std::none_of(
        hurt_this_swing.begin(), hurt_this_swing.end(),
        [&](const platform::Ref<HitController>& t) { return t.get() == &target_hit_controller; });
}

bool HitController::take_hit(platform::GameObject& go, platform::Vec3 point, platform::Vec3 impulse,
                             platform::GameObject& hand_obj, platform::GameObject& player_object) {
    (void)hand_obj;
    // Enemies do not hurt each other; the dead (and the dodging) take nothing.
    platform::GameObject& self = links->game_object();
    const bool hero = is_hero();
    if (player_object.tag() == self.tag() || dead) return false;
    // An enemy fighting with the tap set has no melee controller: it is out of the blows' reach
    // (its damage would come from that controller).
    if (!hero && !links->enemy) return false;
    // Only the listed body parts count.
    const bool listed =
        std::any_of(body_parts.begin(), body_parts.end(),
                    [&](const platform::Ref<platform::GameObject>& p) { return p.get() == &go; });
    if (!listed) return false;

    // The damage is the victim's own controller's.
    const int damage = hero ? links->hero->hit_damage() : links->enemy->hit_damage();
    health = platform::math::saturate_to_int(std::int64_t{health} - damage);
    damage_numbers->spawn(static_cast<double>(damage),
                          self.transform().position() + platform::vec3::up,
                          hero ? kHeroDamageColour : kEnemyDamageColour);
    links->health_bars->update_health_bar();
    // An enemy's death is a kill; the hero falling is heard as a hit, the lose screen follows.
    play_sound(scene(), health <= 0 && !hero ? sounds::kKill : sounds::kHit);

    // Death, or for a surviving enemy a pull in front of the striker.
    if (health <= 0) {
        lethal_hit = true;
        die();
    } else {
        lethal_hit = false;
        if (!hero) {
            const platform::Transform& striker = player_object.transform();
            const platform::Vec3 front = striker.position() + striker.forward() * kPullStepsAhead *
                                                                  time().fixed_delta_time();
            platform::tweens::move(self, front, kPullSeconds).ease(platform::Ease::OutExpo);
        }
    }

    // The shove, after a killing blow too (the ragdoll is limp by then).
    if (auto* part = go.get_component<platform::RigidBody>())
        part->add_force_at_position(platform::math::normalized(impulse) * kHitPush, point,
                                    platform::ForceMode::Impulse);
    const platform::Vec3 flat{impulse.x, 0.0f, impulse.z};
    rigid_body->add_force(platform::math::normalized(flat) * kHitPush,
                          platform::ForceMode::Impulse);

    scene().spawn(*hit_effect, point, platform::identity_rotation());
    if (HitFeedback::instance)
        HitFeedback::instance->landed_blow(self, point, player_object.transform().position(),
                                           lethal_hit);
    return true;
}

void HitController::record_victim(HitController& target_hit_controller) {
    hurt_this_swing.emplace_back(target_hit_controller);
}

void HitController::start_swing() {
    hurt_this_swing.clear();
}

void HitController::die() {
    dead = true;
    dead_timer = dead_seconds;
    ragdoll_blender->blend_to(platform::RagdollBlender::kDeadState);
    animator->set_bool("dead", true);
    rigid_body->set_is_kinematic(true);
    collider->set_enabled(false);
    character->die();
    if (!is_hero()) {
        GameManager::instance->enemy_ring->remove_enemy(*links->enemy);
        start_routine(fade_out_dead(), "ChangeDeadColor");
    }
}

platform::Routine HitController::fade_out_dead() {
    co_await platform::WaitForSeconds{1.0f};
    // Each renderer's own material, so that enemies sharing one do not fade together.
    auto each_material = [this](auto&& fn) {
        for (auto* list : {&mesh_renderers, &skinned_mesh_renderers})
            for (const platform::Ref<platform::MeshRenderer>& r : *list)
                if (r) fn(*r, r->material());
    };
    platform::TweenManager& tweens = scene().tweens();
    each_material([&](platform::MeshRenderer& r, platform::Material& m) {
        tweens.to(platform::TweenTarget(&m, r.life_token()),
                  platform::TweenGetter<platform::Vec4>([&m] { return m.color; }),
                  platform::TweenSetter<platform::Vec4>([&m](platform::Vec4 c) { m.color = c; }),
                  kDeadGrey, 0.5f);
    });
    co_await platform::WaitForSeconds{1.0f};
    each_material([&](platform::MeshRenderer& r, platform::Material& m) {
        tweens.to(platform::TweenTarget(&m, r.life_token()),
                  platform::TweenGetter<float>([&m] { return m.color.a; }),
                  platform::TweenSetter<float>([&m](float a) { m.color.a = a; }), 0.0f, 0.5f);
    });
    co_await platform::WaitForSeconds{0.5f};
    scene().destroy(links->game_object());
}

platform::Routine HitController::dodge() {
    dead = true;
    dead_timer = dead_seconds;
    ragdoll_blender->blend_to(platform::RagdollBlender::kDefaultState);
    rigid_body->set_is_kinematic(true);
    collider->set_enabled(false);
    co_await platform::WaitForSeconds{1.0f};
    dead = false;
    ragdoll_blender->blend_to(platform::RagdollBlender::kDefaultState);
    rigid_body->set_is_kinematic(false);
    collider->set_enabled(true);
}

void HitController::revive(bool boss) {
    // Face the way the ragdoll lies (the reverse of its root bone's forward).
    if (platform::RigidBody* bone = ragdoll_blender->root_bone()) {
        const platform::Quat facing = platform::math::look_rotation(
            -bone->game_object().transform().forward(), platform::vec3::up);
        if (!boss)
            rigid_body->set_rotation(
                platform::math::euler({0.0f, platform::math::euler_angles(facing).y, 0.0f}));
    }
    mutable_time().set_time_scale(1.0f);
    animator->set_trigger("reviveUp");
    set_health(platform::math::saturate_to_int(
        std::int64_t{ProgressStore::instance->get_stage()} * 50 + 300));
    links->health_bars->update_health_bar();
    animator->set_bool("dead", false);
    dead = false;
    // The boss screen holds the hero kinematic; it keeps that.
    if (!boss) rigid_body->set_is_kinematic(false);
    collider->set_enabled(true);
    ragdoll_blender->blend_to(platform::RagdollBlender::kDefaultState, kReviveBlendSeconds);
}

}  // namespace dojo
