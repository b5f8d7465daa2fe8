/*
 * Drives the hero in a fight. on_update turns the joystick into a world-space direction and
 * strength, moves the look point and feeds the animator; on_after_update then turns the body, and
 * the animator callback aims the head. They share target, which FindTarget and ChangeTarget set,
 * and isAttacking, which on_update reads from the animator and Attack uses to chain swings. The
 * static Gamemanager::start gates walking, turning and new swings, so clearing it in Die blocks
 * all three.
 */
#include "melee/fighter_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/gamemanager.h"
#include "melee/redirector.h"
#include "melee/turn_to_face.h"
#include "platform/core/scene.h"
#include "platform/math/math.h"
#include "platform/math/random.h"
#include "progress/player_preferences.h"

namespace dojo {

namespace {
constexpr float kWalkDeflection = 0.1f;  // deflections up to this walk at their own strength
constexpr float kLookBlendSeconds = 2.0f;
constexpr float kFocusRange = 2.0f;  // metres: enemies nearer than this can be the target
constexpr float kFindTargetEvery = 0.2f;
constexpr float kEndAfterRealSeconds = 2.0f;
const platform::Vec3 kIdleLookPoint{0.0f, 0.6f, 1.0f};  // in the hero's own space
}  // namespace

void FighterController::on_created() {
    hitController = game_object().get_component<HitController>();
    positions.clear();
    rotations.clear();
    // AdjustCharacterPos puts these poses back by child index, so the order of the ragdoll's
    // children must not change afterwards.
    for (platform::GameObject* part : ragdoll->children()) {
        positions.push_back(part->transform().position());
        rotations.push_back(part->transform().euler_angles());
    }
}

void FighterController::on_first_frame() {
    rb = game_object().get_component<platform::RigidBody>();
    animator = game_object().get_component<platform::Animator>();
    cam = scene().find_with_tag("MainCamera");
    targets.clear();
    for (platform::GameObject* enemy : scene().find_all_with_tag("Enemy"))
        targets.emplace_back(enemy);
    // Level 3 gives 3 * 50 + 300 = 450 health. The sum is done in 64 bits so that a very high
    // level can't overflow int before it is narrowed.
    hitController->SetHealth(platform::math::saturate_to_int(
        std::int64_t{PlayerPreferences::instance->GetMissionLevel()} * 50 + 300));
    animator->on_animator_ik.add(*this, [this](int layer) { OnAnimatorIk(layer); });
}

void FighterController::on_update() {
    // 1-2. The joystick, turned by the camera's yaw. Without a joystick there is no input.
    float h = 0.0f, v = 0.0f;
    if (mobileInputController) {
        h = mobileInputController->Horizontal;
        v = mobileInputController->Vertical;
    }
    const float camera_yaw = cam ? cam->transform().euler_angles().y : 0.0f;
    inputDirection = platform::math::rotate(platform::math::euler({0.0f, camera_yaw, 0.0f}),
                                            platform::math::normalized({h, 0.0f, v}));
    // The larger axis counts, not the length: (0.05, 0.08) walks at 0.08, while (0.3, 0.1) gives
    // the full strength 1.
    const float s = std::max(std::abs(h), std::abs(v));
    inputVelocity = s <= kWalkDeflection ? s : 1.0f;

    // 3-4. The look point follows the target, blending in after a change.
    const platform::Transform& body = game_object().transform();
    const platform::Vec3 desired =
        target ? target->transform().position() : body.transform_point(kIdleLookPoint);
    if (lookAtTimer > 0.0f) {
        lookAtTimer -= time().delta_time();
        // k rises from 0 to 1 as the timer runs out; with 1.5 s left it is (2 - 1.5) * 0.5 = 0.25.
        // The factor 0.5 is 1 / kLookBlendSeconds, so the two must change together. Each step
        // starts from the current lookAtPos, so the pull compounds from frame to frame.
        const float k = std::clamp((kLookBlendSeconds - lookAtTimer) * 0.5f, 0.0f, 1.0f);
        lookAtPos = platform::math::lerp(lookAtPos, desired, k);
    } else {
        lookAtPos = desired;
    }

    // 5. Locomotion only while a fight runs: once it stops, the hero stops walking too, rather
    // than running on at the pace the stick last gave him.
    if (!Gamemanager::start) {
        animator->set_float("velocity", 0.0f);
        return;
    }
    animator->set_float(
        "direction",
        platform::math::signed_angle(body.forward(), inputDirection, platform::vec3::up) / 180.0f);
    animator->set_float("velocity", inputVelocity);
    isAttacking = animator->current_state(0).is_tag("attack");
}

void FighterController::on_after_update() {
    if (!Gamemanager::start) return;
    // A swing without a target keeps the way it was started.
    if (!target && isAttacking) return;
    platform::Transform& body = game_object().transform();
    platform::Vec3 way = body.forward();
    // A target wins over the stick, so the hero can walk sideways or backwards while facing it.
    // With neither, he keeps his present heading.
    if (target)
        way = target->transform().position() - body.position();
    else if (inputVelocity > 0.0f)
        way = inputDirection;
    TurnToFace(body, way, time().delta_time());
}

void FighterController::OnAnimatorIk(int layer) {
    (void)layer;
    if (!lookAt || !animator) return;
    animator->set_look_at_weight(1.0f, 0.5f);
    animator->set_look_at_position(lookAtPos);
}

void FighterController::SetExp(int _exp, int _totalExp) {
    exp = _exp;
    totalExp = _totalExp;
    game_object().get_component<Redirector>()->progressBarHealth->SetExpBar();
}

void FighterController::AddExp(int _exp) {
    // The caller passes the new value, not the gain: going from 40 up by 10 takes AddExp(50).
    // totalExp stays as it was.
    exp = _exp;
    game_object().get_component<Redirector>()->progressBarHealth->UpdateExpBar();
}

void FighterController::AdjustCharacterPos() {
    const std::vector<platform::GameObject*> parts = ragdoll->children();
    const std::size_t n = std::min({parts.size(), positions.size(), rotations.size()});
    for (std::size_t i = 0; i < n; ++i) {
        parts[i]->transform().set_position(positions[i]);
        parts[i]->transform().set_euler_angles(rotations[i]);
    }
}

int FighterController::GetDamage() {
    const std::int64_t m = PlayerPreferences::instance->GetMissionLevel();
    // Level 1 draws between 30 and 40, level 10 between 75 and 85; the spread stays at 10.
    return platform::Random::global().range(platform::math::saturate_to_int(5 * m + 25),
                                            platform::math::saturate_to_int(5 * m + 35));
}

void FighterController::Attack() {
    // The attack control shows in the frame the fighter is switched on, before the fighter's
    // first frame has found its animator: a press then swings at nothing.
    if (!animator || !hitController) return;
    const platform::AnimatorStateInfo state = animator->current_state(0);
    // Past its half a swing may chain into the next: at 0.6 a press is taken, at 0.4 it is
    // dropped. isAttacking is needed because a state that is no attack can also be past 0.5.
    const bool may_swing =
        state.is_name("Default") || (state.normalized_time > 0.5f && isAttacking);
    if (!may_swing || isRun || !Gamemanager::start) return;
    animator->set_bool("side", !animator->get_bool("side"));
    animator->set_integer("number", platform::Random::global().range(1, 3));
    // side and number are set before the trigger, so that the transition it starts finds the new
    // values.
    animator->set_trigger("attack");
    hitController->Attack();
}

void FighterController::Die() {
    Gamemanager& manager = *Gamemanager::instance;
    manager.cam->SetEnd();
    manager.enemyController->StopEnemies();
    // From here on_update holds velocity at 0 and Attack refuses presses. The routine below waits
    // in real time, which a slowed or paused game clock doesn't stretch.
    Gamemanager::start = false;
    start_routine(EndFight(), "EndFight");
}

platform::Routine FighterController::EndFight() {
    co_await platform::WaitForSecondsRealtime{kEndAfterRealSeconds};
    Gamemanager::instance->End(false);
}

void FighterController::FindTarget() {
    if (isRun) {
        findTargetTimer = 0.0f;
        isFocused = false;
        target = nullptr;
        lookAtTimer = kLookBlendSeconds;
        return;
    }
    if (findTargetTimer > 0.0f) {
        findTargetTimer -= time().delta_time();
        return;
    }
    if (targets.empty())
        for (platform::GameObject* enemy : scene().find_all_with_tag("Enemy"))
            targets.emplace_back(enemy);

    // The nearest live enemy strictly within range; the first found on a tie.
    const platform::Vec3 here = game_object().transform().position();
    HitController* nearest = nullptr;
    float best = kFocusRange;
    for (const platform::Ref<platform::GameObject>& candidate : targets) {
        if (!candidate) continue;  // destroyed since the list was filled
        HitController* hc = candidate->get_component<HitController>();
        if (!hc || hc->IsDead()) continue;
        const float d = platform::math::distance(here, candidate->transform().position());
        if (d < best) {
            best = d;
            nearest = hc;
        }
    }
    isFocused = nearest != nullptr;
    // The target is the head object named by the enemy's hit controller, not the tagged object
    // that was measured. With nobody in range it becomes empty, and the look point drifts back to
    // the idle point.
    target = nearest ? nearest->head : platform::Ref<platform::GameObject>();
    lookAtTimer = kLookBlendSeconds;
    findTargetTimer = kFindTargetEvery;
}

// findTargetTimer is left alone, so the next search by FindTarget can replace this choice.
void FighterController::ChangeTarget(platform::Ref<platform::GameObject> newTarget) {
    target = newTarget;
    lookAtTimer = kLookBlendSeconds;
}

}  // namespace dojo
