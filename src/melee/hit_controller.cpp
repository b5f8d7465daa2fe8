#include "melee/hit_controller.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "game/gamemanager.h"
#include "platform/core/scene.h"
#include "platform/math/math.h"
#include "platform/physics/force_mode.h"
#include "platform/tween/object_tweens.h"
#include "platform/tween/tween_manager.h"
#include "progress/player_preferences.h"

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
    ragdollBlender = self.get_component<platform::RagdollBlender>();
    charController = self.get_component<CharController>();
    animator = self.get_component<platform::Animator>();
    rb = self.get_component<platform::RigidBody>();
    col = self.get_component<platform::Collider>();
}

bool HitController::IsHero() const {
    return root->game_object().compare_tag("Player");
}

void HitController::SetHealth(int _health) {
    health = _health;
    totalHealth = _health;
    root->progressBarHealth->SetHealthBar();
}

bool HitController::CanHitThisTarget(const HitController& targetHitController) const {
    if (!charController || !charController->isAttacking || dead) return false;
    return std::none_of(
        hitTargets.begin(), hitTargets.end(),
        [&](const platform::Ref<HitController>& t) { return t.get() == &targetHitController; });
}

bool HitController::TakeHit(platform::GameObject& go, platform::Vec3 point, platform::Vec3 impulse,
                            platform::GameObject& handObj, platform::GameObject& playerObject) {
    (void)handObj;
    // 1-2. Enemies do not hurt each other; the dead (and the dodging) take nothing.
    platform::GameObject& self = root->game_object();
    const bool hero = IsHero();
    if (playerObject.tag() == self.tag() || dead) return false;
    // An enemy fighting with the tap set has no melee controller: it is out of the blows' reach
    // (its damage would come from that controller).
    if (!hero && !root->enemyController) return false;
    // 3. Only the listed body parts count.
    const bool listed =
        std::any_of(hitBodyParts.begin(), hitBodyParts.end(),
                    [&](const platform::Ref<platform::GameObject>& p) { return p.get() == &go; });
    if (!listed) return false;

    // 4-6. The damage is the victim's own controller's.
    const int damage =
        hero ? root->fighterController->GetDamage() : root->enemyController->GetDamage();
    health = platform::math::saturate_to_int(std::int64_t{health} - damage);
    damagePro->spawn(static_cast<double>(damage), self.transform().position() + platform::vec3::up,
                     hero ? kHeroDamageColour : kEnemyDamageColour);
    root->progressBarHealth->UpdateHealthBar();

    // 7. Death, or for a surviving enemy a pull in front of the striker.
    if (health <= 0) {
        canDie = true;
        Die();
    } else {
        canDie = false;
        if (!hero) {
            const platform::Transform& striker = playerObject.transform();
            const platform::Vec3 front = striker.position() + striker.forward() * kPullStepsAhead *
                                                                  time().fixed_delta_time();
            platform::tweens::move(self, front, kPullSeconds).ease(platform::Ease::OutExpo);
        }
    }

    // 8. The shove, after a killing blow too (the ragdoll is limp by then).
    if (auto* part = go.get_component<platform::RigidBody>())
        part->add_force_at_position(platform::math::normalized(impulse) * kHitPush, point,
                                    platform::ForceMode::Impulse);
    const platform::Vec3 flat{impulse.x, 0.0f, impulse.z};
    rb->add_force(platform::math::normalized(flat) * kHitPush, platform::ForceMode::Impulse);

    // 9.
    scene().spawn(*hitParticle, point, platform::identity_rotation());
    return true;
}

void HitController::GiveHit(HitController& targetHitController) {
    hitTargets.emplace_back(targetHitController);
}

void HitController::Attack() {
    hitTargets.clear();
}

void HitController::Die() {
    dead = true;
    deadTimer = deadTime;
    ragdollBlender->blend_to(platform::RagdollBlender::kDeadState);
    animator->set_bool("dead", true);
    rb->set_is_kinematic(true);
    col->set_enabled(false);
    charController->Die();
    if (!IsHero()) {
        Gamemanager::instance->enemyController->RemoveEnemy(*root->enemyController);
        start_routine(ChangeDeadColor(), "ChangeDeadColor");
    }
}

platform::Routine HitController::ChangeDeadColor() {
    co_await platform::WaitForSeconds{1.0f};
    // Each renderer's own material, so that enemies sharing one do not fade together.
    auto each_material = [this](auto&& fn) {
        for (auto* list : {&meshRenderers, &skinnedMeshRenderers})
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
    scene().destroy(root->game_object());
}

platform::Routine HitController::Dodge() {
    dead = true;
    deadTimer = deadTime;
    ragdollBlender->blend_to(platform::RagdollBlender::kDefaultState);
    rb->set_is_kinematic(true);
    col->set_enabled(false);
    co_await platform::WaitForSeconds{1.0f};
    dead = false;
    ragdollBlender->blend_to(platform::RagdollBlender::kDefaultState);
    rb->set_is_kinematic(false);
    col->set_enabled(true);
}

void HitController::Revive(bool boss) {
    // 1. Face the way the ragdoll lies (the reverse of its root bone's forward).
    if (platform::RigidBody* bone = ragdollBlender->root_bone()) {
        const platform::Quat facing = platform::math::look_rotation(
            -bone->game_object().transform().forward(), platform::vec3::up);
        if (!boss)
            rb->set_rotation(
                platform::math::euler({0.0f, platform::math::euler_angles(facing).y, 0.0f}));
    }
    // 2-5.
    mutable_time().set_time_scale(1.0f);
    animator->set_trigger("reviveUp");
    SetHealth(platform::math::saturate_to_int(
        std::int64_t{PlayerPreferences::instance->GetMissionLevel()} * 50 + 300));
    root->progressBarHealth->UpdateHealthBar();
    animator->set_bool("dead", false);
    dead = false;
    // 6-7. The boss screen holds the hero kinematic; it keeps that.
    if (!boss) rb->set_is_kinematic(false);
    col->set_enabled(true);
    ragdollBlender->blend_to(platform::RagdollBlender::kDefaultState, kReviveBlendSeconds);
}

}  // namespace dojo
