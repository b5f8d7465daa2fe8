#include "melee/enemy_controller.h"

#include <algorithm>
#include <cstdint>

#include "ads/analytics_events.h"
#include "game/gamemanager.h"
#include "melee/redirector.h"
#include "melee/turn_to_face.h"
#include "missions/earnbelt.h"
#include "missions/mission_manager.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/math.h"
#include "platform/math/random.h"
#include "progress/player_preferences.h"

namespace dojo {

namespace {
constexpr float kSwingReach = 0.5f;  // metres from the hero's body within which it swings
constexpr float kRunFrom = 4.0f;     // metres from the hero beyond which it runs
}  // namespace

bool EnemyController::FightRunning() const {
    return Gamemanager::start;
}

bool EnemyController::IsDead() {
    if (!hitController) hitController = game_object().get_component<HitController>();
    return hitController->dead;
}

int EnemyController::GetDamage() {
    const std::int64_t m = PlayerPreferences::instance->GetMissionLevel();
    return platform::Random::global().range(platform::math::saturate_to_int(5 * m + 25),
                                            platform::math::saturate_to_int(5 * m + 35));
}

float EnemyController::GetRandomTime() {
    return platform::Random::global().range(0.1f, 0.3f);
}

void EnemyController::SetMoveTarget(platform::Vec3 pos, bool attack) {
    (void)attack;
    moveTargetPosition = pos;
}

void EnemyController::SetEnemyCollectiveController(
    platform::Ref<EnemyCollectiveController> _collectiveController) {
    collectiveController = _collectiveController;
}

void EnemyController::on_first_frame() {
    timeLeft = GetRandomTime();
    platform::GameObject& self = game_object();
    rb = self.get_component<platform::RigidBody>();
    animator = self.get_component<platform::Animator>();
    hitController = self.get_component<HitController>();
    const std::int64_t m = PlayerPreferences::instance->GetMissionLevel();
    hitController->SetHealth(platform::math::saturate_to_int(isBoss ? m * 200 + 300 : m * 20 + 60));
    animator->on_animator_ik.add(*this, [this](int layer) { OnAnimatorIk(layer); });
}

void EnemyController::on_update() {
    if (IsDead() || !FightRunning()) return;
    const platform::Transform& body = game_object().transform();

    // 1-3. Walk towards the coordinator's point, slowing within half a metre of it.
    inputDirection = targetHead ? moveTargetPosition - body.position() : platform::vec3::zero;
    inputVelocity = std::min(2.0f * platform::math::magnitude(inputDirection), 1.0f);
    animator->set_float(
        "direction",
        platform::math::signed_angle(body.forward(), inputDirection, platform::vec3::up) / 180.0f);
    isAttacking = animator->current_state(0).is_tag("attack");
    animator->set_float("velocity", inputVelocity);

    // 4-5. At the hero and standing: swing after a short pause.
    const float d = platform::math::distance(body.position(), targetBody->transform().position());
    if (d <= kSwingReach && !isRun && animator->current_state(0).is_name("Default")) {
        if (timeLeft < 0.0f) {
            animator->set_bool("side", !animator->get_bool("side"));
            animator->set_integer("number", platform::Random::global().range(0, 3));
            animator->set_trigger("attack");
            hitController->Attack();
            timeLeft = GetRandomTime();
        } else {
            animator->set_float("velocity", 0.0f);
            timeLeft -= time().delta_time();
        }
    }

    // 6.
    if (d > kRunFrom && !isRun) {
        isRun = true;
        animator->set_bool("run", true);
    }
    if (d <= kRunFrom && isRun) {
        animator->set_bool("run", false);
        isRun = false;
    }
}

void EnemyController::on_after_update() {
    // An enemy not registered yet has no hero to face.
    if (!FightRunning() || !targetBody) return;
    platform::Transform& body = game_object().transform();
    TurnToFace(body, targetBody->transform().position() - body.position(), time().delta_time());
}

void EnemyController::OnAnimatorIk(int layer) {
    (void)layer;
    if (!lookAt || !animator || !targetHead) return;
    animator->set_look_at_weight(1.0f, 0.5f);
    animator->set_look_at_position(targetHead->transform().position());
}

void EnemyController::Die() {
    PlayerPreferences& prefs = *PlayerPreferences::instance;
    Gamemanager& manager = *Gamemanager::instance;
    // 1. The boss wins the level; any other enemy pays its kill.
    if (isBoss) {
        Gamemanager::start = false;
        prefs.SetCoin(platform::math::saturate_to_int(std::int64_t{prefs.GetLevel()} * 100));
        // The boss fight ends here, not through End: its result is the level the boss guarded,
        // the stage reached and the coins with the level's bonus.
        manager.WriteFightEvent(true);
        prefs.resetMission();
        prefs.SetLevel();
        prefs.ResetMISSION();
        manager.MainState->change_state(4);
        platform::GameObject* award = manager.MainState->current_object();
        if (auto* belt = award ? award->get_component<earnbelt>() : nullptr)
            belt->giveBelt();
        else
            platform::Log::error("EnemyController: main state 4 has no earnbelt; no belt is shown");
        SendEvent(scene(), kBelt, prefs.GetLevel());
    } else {
        prefs.SetEnemy1Kill();
        prefs.SetPoint(100);
        prefs.SetCoin(30);
    }
    // 2.
    manager.fighterController->AddExp(PlayerPreferences::POINT);
    isAttackState = false;
    collectiveController->NewEnemiesCircle();
    game_object().get_component<Redirector>()->progressBarHealth->game_object().set_active(false);
    manager.updateScore();
    prefs.SetTotalKill();
    prefs.SetRoundKill();
    // As with the tap enemies' kills: a battle's kills never pass a story stage (the mission
    // display's refresh would end the battle as a won story fight).
    if (!manager.battleMode) MissionManager::instance->updateGUI();
}

}  // namespace dojo
