/*
 * Runs one enemy of a tap fight from its arrival to its death or to the loss of the fight.
 * on_created picks the target, and while the fight runs the physics steps feed Approach, which
 * walks, holds back behind another enemy or ends the fight on arrival. checkKill takes the hits
 * and, on the last, pays the rewards and swaps the enemy for a ragdoll. A loss goes through
 * FinishGameNormal or FinishGameProtect into a timed routine that calls End(false). The shared
 * Gamemanager::start gates the movement, so clearing it keeps a finish from repeating.
 */
#include "enemies/enemy_movement.h"

#include <cstdint>
#include <vector>

#include "ads/analytics_events.h"
#include "arena/environment_manager.h"
#include "camera/kamera_script.h"
#include "game/gamemanager.h"
#include "hero/character.h"
#include "missions/earnbelt.h"
#include "missions/mission_manager.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/math.h"
#include "platform/math/random.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/tween/object_tweens.h"
#include "progress/player_preferences.h"
#include "rewards/coin_spawner.h"

namespace dojo {

using platform::Log;
using platform::Vec3;

namespace {

constexpr const char* kMoving = "Moving";
// An enemy closer than this to its target has reached it (metres).
constexpr float kReachDistance = 1.5f;
// The indicator shows from this distance while the enemy walks, and while it stands (metres).
constexpr float kIndicatorWalking = 8.5f;
constexpr float kIndicatorStanding = 6.5f;
// How far the ahead ray reaches per second of step time (metres).
constexpr float kAheadRayPerSecond = 140.0f;
// How long an enemy stands after the way ahead clears (seconds).
constexpr float kAheadPause = 0.4f;
// How much faster than it walks an enemy backs off from the one ahead.
constexpr float kBackOffFactor = 4.0f;
// The hero's shove back when kicked down (metres along world x, seconds).
constexpr float kHeroShove = 0.5f;
constexpr float kHeroShoveTime = 0.2f;

// Coins flown to the hero for a kill.
constexpr int kKillFlightCoins = 5;

bool IsOrdinaryKind(const std::string& tag) {
    return tag == "nullenemy" || tag == "nullenemy2" || tag == "nullenemy3";
}

}  // namespace

std::string enemyMovement::Kind() const {
    return triggerObj ? triggerObj->tag() : std::string();
}

bool enemyMovement::Moving() const {
    return animator->get_bool(kMoving);
}

void enemyMovement::SetMoving(bool moving) {
    animator->set_bool(kMoving, moving);
}

void enemyMovement::FaceTarget() {
    game_object().transform().look_at(target->transform().position());
}

// In ProtectToSword the enemy stands until isWalk is set, as StartJumpAnim does after the landing.
// Otherwise it may walk at once, towards the object named Male.
void enemyMovement::on_created() {
    Gamemanager& gm = *Gamemanager::instance;
    // 1.
    CloseIndicator();
    if (rope) rope->set_active(false);
    // 2. and 3.
    if (gm.GameType == Gamemanager::ProtectToSword) {
        if (clickObj) clickObj->set_active(true);
        isWalk = false;
        target = gm.Sword;
    } else {
        if (clickObj) clickObj->set_active(false);
        isWalk = true;
        target = scene().find("Male");
    }
}

void enemyMovement::on_first_frame() {
    if (messageContent) messageContent->set_active(false);
}

// Drops the enemy to height targetY, then lets it walk. The tween takes 0.3 s and the waits add up
// to 0.5 s, so walking starts about 0.2 s after landing. Each wait is followed by a test of self,
// because members must not be touched once the enemy is gone.
platform::Routine enemyMovement::StartJumpAnim(float targetY) {
    // This routine runs on the game manager, so it outlives an enemy killed while it drops in.
    platform::Ref<enemyMovement> self(this);
    // 1.
    if (rope) rope->set_active(true);
    FaceTarget();
    animator->set_trigger("halfJumpLand");
    platform::tweens::move_axis(game_object(), 1, targetY, 0.3f);
    // 2.
    co_await platform::WaitForSeconds{0.1f};
    if (!self) co_return;
    co_await platform::WaitForSeconds{0.1f};
    if (!self) co_return;
    co_await platform::WaitForSeconds{0.3f};
    if (!self) co_return;
    // 3.
    if (rope) rope->set_active(false);
    SetMoving(true);
    isWalk = true;
}

// While the hero is not at Stop this leaves the indicator as it was, so one already shown stays
// until CloseIndicator.
void enemyMovement::OpenIndicator() {
    Gamemanager& gm = *Gamemanager::instance;
    if (indicator && gm.GameType == Gamemanager::Normal &&
        gm.characterScript->myDirection == Character::Direction::Stop)
        indicator->set_active(true);
}

void enemyMovement::CloseIndicator() {
    if (indicator) indicator->set_active(false);
}

void enemyMovement::on_physics_step() {
    const float step = time().delta_time();
    // 1. The stun counts down whether a fight runs or not.
    if (wait > 0.0f) wait -= step;
    // 2.
    if (!Gamemanager::start || !isWalk) return;
    Approach(step);
}

// Decides one step. With both timers off an ordinary enemy goes no further than the look ahead,
// while the boss still comes on. The indicator range uses the Moving flag left by the previous
// step; the movement at the end uses the flag just set, so that order matters.
void enemyMovement::Approach(float step) {
    Gamemanager& gm = *Gamemanager::instance;
    platform::Transform& me = game_object().transform();
    const std::string kind = Kind();

    // 3.
    const float d = glm::length(target->transform().position() - me.position());

    // 4. Another enemy straight ahead?
    trigger = false;
    if (auto* physics = scene().module<platform::PhysicsWorld>()) {
        // The reach grows with the step: 0.02 s gives 140 * 0.02 = 2.8 m. A hit on the enemy's own
        // triggerObj does not count.
        const auto hit = physics->raycast(me.position() + Vec3(0.0f, 1.0f, 0.0f), me.forward(),
                                          kAheadRayPerSecond * step);
        if (hit && hit->game_object != triggerObj.get() &&
            IsOrdinaryKind(hit->game_object->tag())) {
            trigger = true;
            triggerTime = kAheadPause;
        }
    }

    // 5a.
    if (!gm.timerStarted && !gm.timerStarted2 && kind != "boss") return;

    // 5b.
    if (d < kReachDistance) {
        if (gm.GameType == Gamemanager::ProtectToSword) {
            FinishGameProtect();
            CloseIndicator();
        } else {
            const bool indicatorShown = indicator && indicator->active_self();
            const bool heroIdle = gm.characterScript->myDirection == Character::Direction::Stop;
            // An ordinary enemy with no indicator showing ends the fight at once, even during a
            // strike. With the indicator showing, or for the boss, the stun must be over and the
            // hero at Stop; until then the enemy holds its place and the test repeats next step.
            if ((kind != "boss" && !indicatorShown) || (wait <= 0.0f && heroIdle)) {
                FinishGameNormal();
                CloseIndicator();
            }
        }
        return;
    }

    // 5c.
    const float threshold = Moving() ? kIndicatorWalking : kIndicatorStanding;
    // At 7 m a walking enemy gets the indicator (7 < 8.5) while a standing one loses it (7 > 6.5).
    if (d < threshold)
        OpenIndicator();
    else
        CloseIndicator();

    // 5d.
    if (wait > 0.0f || trigger) {
        FaceTarget();
        SetMoving(false);
    } else if (triggerTime > 0.0f) {
        // Counts down only when the way is clear and the stun is over. A new sighting refills it
        // to 0.4 s, so at 0.02 s a step the enemy stands about 20 more steps after the last one.
        triggerTime -= step;
        SetMoving(false);
    } else {
        SetMoving(true);
    }

    // 5e.
    if (Moving()) {
        FaceTarget();
        me.translate(me.forward() * moveSpeed * step);
    } else if (trigger) {
        FaceTarget();
        me.translate(-me.forward() * kBackOffFactor * moveSpeed * step);
    }
}

// Takes one hit. The hit that finds health at 0 kills, so an enemy with health 2 survives two hits
// and falls at the third.
void enemyMovement::checkKill() {
    Gamemanager& gm = *Gamemanager::instance;
    PlayerPreferences& prefs = *PlayerPreferences::instance;
    const std::string kind = Kind();
    const bool boss = kind == "boss";

    // 1. Rage fells every ordinary enemy at the first hit.
    if (gm.vorrMode && !boss) health = 0;
    // 2.
    if (health != 0) {
        health -= 1;
        // health is the number of hits still survived, and one more is needed to kill: a boss
        // going from 4 to 3 shows 4.
        if (boss) gm.bossHealthText->text = std::to_string(health + 1);
        return;
    }

    // 3.1 Combo.
    if (gm.comboTime > 0.0f) {
        // The first kill sets the count to 0 and shows nothing; a second within the time shows
        // effect 1, a third effect 2. Each kill sets the time back to 3 s.
        gm.comboCount += 1.0f;
        gm.SpawnEffect(static_cast<int>(gm.comboCount));
        gm.comboTime = 3.0f;
    } else {
        gm.comboTime = 3.0f;
        gm.comboCount = 0.0f;
    }
    // 3.2 Five coins fly from the enemy to the hero.
    {
        const Vec3 at = game_object().transform().position();
        const Vec3 hero = gm.myCharacter->transform().position();
        CoinSpawner& spawner = *CoinSpawner::instance;
        spawner.start_routine(spawner.SpawnPileOfCoinsIEnumeratorworld(
            at + Vec3(0.0f, 0.5f, 0.0f), at + Vec3(0.0f, 4.0f, 0.0f), hero + Vec3(0.0f, 0.5f, 0.0f),
            kKillFlightCoins));
    }
    // 3.3 The destruction takes effect at the end of the frame; the rest still reads the kind.
    RagdollAnim();
    // 3.4
    if (kind == "nullenemy") {
        prefs.SetPoint(100);
        prefs.SetCoin(30);
        prefs.SetEnemy1Kill();
    } else if (kind == "nullenemy2") {
        prefs.SetPoint(150);
        prefs.SetCoin(50);
        prefs.SetEnemy2Kill();
    } else if (kind == "nullenemy3") {
        prefs.SetPoint(150);
        prefs.SetCoin(50);
        prefs.SetEnemy3Kill();
    }
    // 3.5
    gm.updateScore();
    prefs.SetTotalKill();
    prefs.SetRoundKill();
    if (onKill) onKill();
    // 3.6 The boss wins the level.
    if (boss) {
        Gamemanager::start = false;
        // Reads the level ahead of the SetLevel call below, so level 3 pays 300. The product is
        // formed in 64 bits, which lets a huge level be clamped instead of overflowing an int.
        prefs.SetCoin(platform::math::saturate_to_int(std::int64_t{prefs.GetLevel()} * 100));
        // The boss fight ends here, not through End: its result is the level the boss guarded,
        // the stage reached and the coins with the level's bonus.
        gm.WriteFightEvent(true);
        prefs.resetMission();
        prefs.SetLevel();
        prefs.ResetMISSION();
        gm.MainState->change_state(4);
        gm.bossHealthPanel->set_active(false);
        gm.bossHealthText->text = std::string(1, '0');
        platform::GameObject* award = gm.MainState->current_object();
        if (auto* belt = award ? award->get_component<earnbelt>() : nullptr)
            belt->giveBelt();
        else
            Log::error("enemyMovement: main state 4 has no earnbelt; no belt is presented");
        SendEvent(scene(), kBelt, prefs.GetLevel());
    }
    // 3.7
    if (!gm.battleMode) MissionManager::instance->updateGUI();
}

// Swaps the enemy for a thrown ragdoll. The pose is copied first, then the enemy is hidden,
// because its destruction waits for the end of the frame and both figures would show until then.
// Rewards and kill counts are left to checkKill.
void enemyMovement::RagdollAnim() {
    platform::GameObject& me = game_object();
    platform::Random& random = platform::Random::global();
    const Vec3 position = me.transform().position();
    const platform::Quat rotation = me.transform().rotation();
    const Vec3 back = -me.transform().forward();
    const Vec3 up = me.transform().up();
    // 1.
    me.set_active(false);
    // 2. and 3.
    if (ragdoll) {
        platform::GameObject& copy = scene().spawn(*ragdoll, position, rotation);
        platform::RigidBody* body = nullptr;
        if (copy.child_count() > 0 && copy.child(0).child_count() > 0)
            body = copy.child(0).child(0).get_component<platform::RigidBody>();
        if (body) {
            body->add_force(back * static_cast<float>(random.range(20000, 34000)));
            body->add_force(up * static_cast<float>(random.range(30000, 50000)));
        } else {
            Log::error("enemyMovement: the ragdoll of '" + me.name() +
                       "' has no body on its first child's first child; it falls unpushed");
        }
    } else {
        Log::error("enemyMovement: '" + me.name() + "' has no ragdoll template");
    }
    // 4.
    scene().destroy(me);
}

// Skips the enemy that ended the fight, because the ending routine still has to run on it. An
// enemy RagdollAnim has already hidden is inactive, so it gets no second ragdoll. These removals
// earn nothing.
void enemyMovement::DestroyEnemies() {
    Gamemanager& gm = *Gamemanager::instance;
    for (platform::GameObject* child : gm.enemiesGo->children()) {
        if (child == &game_object()) continue;
        auto* enemy = child->get_component<enemyMovement>();
        if (child->active_self() && enemy)
            enemy->RagdollAnim();
        else
            scene().destroy(*child);
    }
}

KameraScript* enemyMovement::MainCamera() const {
    platform::GameObject* cam = scene().find_with_tag("MainCamera");
    KameraScript* director = cam ? cam->get_component<KameraScript>() : nullptr;
    if (director == nullptr)
        Log::error("enemyMovement: no camera director on the object tagged MainCamera");
    return director;
}

// Loses the fight at the hero. Clearing isWalk halts this enemy, and clearing start keeps later
// physics steps out of Approach, so this cannot be entered from there again.
void enemyMovement::FinishGameNormal() {
    Gamemanager& gm = *Gamemanager::instance;
    // The stage check of the finish may zero the score before the fight's end books it.
    gm.KeepDecidedScore();
    platform::Transform& me = game_object().transform();
    // 1. An enemy arriving while the hero strikes blocks and slides back.
    bool anim = false;
    auto* hero = target->get_component<Character>();
    if (hero && hero->myDirection == Character::Direction::Move) {
        animator->set_trigger("BlockTrigger");
        platform::tweens::move(game_object(),
                               me.position() - me.forward() * 100.0f * time().delta_time(), 0.5f)
            .ease(platform::Ease::OutExpo);
        anim = true;
    }
    // 2.
    SetMoving(false);
    isWalk = false;
    // 3.
    gm.timerStarted = false;
    gm.timerStarted2 = false;
    // 4.
    DestroyEnemies();
    // 5.
    target->transform().look_at(me.position());
    // 6.
    if (KameraScript* camera = MainCamera()) camera->DeathCamera();
    // 7.
    start_routine(endWait(anim), "endWait");
    // 8.
    Gamemanager::start = false;
}

// A lost fight can still pass its stage if the missions were met. The stage is read before
// SetMissionLevel, so the completed mark goes to the stage just played.
void enemyMovement::RecordStageOnLoss() {
    if (Gamemanager::instance->battleMode) return;
    if (!MissionManager::instance->checkMission()) return;
    PlayerPreferences& prefs = *PlayerPreferences::instance;
    prefs.resetMission();
    const int level = prefs.GetLevel();
    const int stage = prefs.GetMissionLevel();
    const auto& levels = MissionManager::instance->missions.itemList;
    const int stages =
        level >= 0 && level < static_cast<int>(levels.size())
            ? static_cast<int>(levels[static_cast<std::size_t>(level)].itemList.size())
            : 0;
    // With 3 stages, 0 and 1 move on and 2, the last, stays. A level outside the list counts 0
    // stages, so the test is against -1 and stage 0 moves on.
    if (stage != stages - 1) prefs.SetMissionLevel();
    prefs.SetMissionCompleted(level, stage);
}

platform::Routine enemyMovement::endWait(bool anim) {
    // 1.
    RecordStageOnLoss();
    co_await platform::WaitForSeconds{1.0f};
    // 2.
    if (anim) {
        platform::Transform& me = game_object().transform();
        platform::tweens::move(game_object(),
                               me.position() + me.forward() * 150.0f * time().delta_time(), 0.5f)
            .ease(platform::Ease::OutExpo);
    }
    animator->set_trigger("AttackKick2Trigger");
    co_await platform::WaitForSeconds{0.2f};
    // 3.
    if (platform::GameObject* cam = scene().find_with_tag("MainCamera"))
        platform::tweens::shake_position(*cam, 1.0f, 0.2f, 10, 90.0f, true);
    start_routine(HeroDeath());
    co_await platform::WaitForSeconds{2.0f};
    // 4.
    Gamemanager::instance->End(false);
}

platform::Routine enemyMovement::HeroDeath() {
    Gamemanager& gm = *Gamemanager::instance;
    gm.animator->set_trigger("Death1Trigger");
    gm.animator->set_bool(kMoving, false);
    // Back means away from this enemy.
    platform::GameObject& hero = *target;
    const float heroX = hero.transform().position().x;
    const float away = heroX >= game_object().transform().position().x ? 1.0f : -1.0f;
    platform::tweens::move_axis(hero, 0, heroX + away * kHeroShove, kHeroShoveTime);
    co_return;
}

// Unlike FinishGameNormal this leaves isWalk as it is, so clearing start is what keeps the enemy
// out of Approach afterwards.
void enemyMovement::FinishGameProtect() {
    Gamemanager& gm = *Gamemanager::instance;
    gm.KeepDecidedScore();
    // 1.
    SetMoving(false);
    // 2.
    gm.timerStarted = false;
    gm.timerStarted2 = false;
    // 3.
    DestroyEnemies();
    // 4.
    if (KameraScript* camera = MainCamera()) camera->DeathProtectCamera();
    // 5.
    start_routine(endWaitProtect(), "endWaitProtect");
    // 6.
    Gamemanager::start = false;
}

// There is no kick here: after 1.2 s the environment plays its own ending with this enemy, and the
// fight ends 1 s later.
platform::Routine enemyMovement::endWaitProtect() {
    // 1.
    RecordStageOnLoss();
    co_await platform::WaitForSeconds{1.0f};
    // 2.
    co_await platform::WaitForSeconds{0.2f};
    // 3.
    environmentManager::instance->currentEnvironment->EndProtectSwordAnim(game_object());
    co_await platform::WaitForSeconds{1.0f};
    // 4.
    Gamemanager::instance->End(false);
}

}  // namespace dojo
