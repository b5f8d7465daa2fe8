#include "hero/character.h"
#include "arena/arena_piece_tags.h"

#include <array>
#include <string>

#include "arena/explosion.h"
#include "enemies/enemy_movement.h"
#include "game/gamemanager.h"
#include "hero/arena_piece_break.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/math.h"
#include "platform/math/random.h"
#include "platform/tween/object_tweens.h"
#include "progress/player_preferences.h"
#include "rewards/coin_spawner.h"

namespace dojo {

using platform::Vec3;

namespace {

// How long a tap keeps the strike window open (seconds).
constexpr float kStrikeWindow = 0.3f;
// Coins flown to the hero from a broken arena piece.
constexpr int kPieceFlightCoins = 5;

bool IsEnemyKind(std::string_view tag) {
    return tag == "nullenemy" || tag == "nullenemy2" || tag == "nullenemy3" || tag == "boss";
}

}  // namespace

void Character::on_first_frame() {
    CloseIndicator();
    myDirection = Direction::Stop;
    SetSwordTrigger(false);
}

void Character::on_update() {
    if (wait > 0.0f) wait -= time().delta_time();
}

void Character::Move() {
    // 1.
    waitVal = 0.0f;
    // 2.
    myDirection = Direction::Move;
    // Off and on again: enemies already in reach enter afresh at the next step.
    SetSwordTrigger(false);
    SetSwordTrigger(true);
    // 3.
    waitCoroutine = start_routine(WaitAndPrint(kStrikeWindow));
}

platform::Routine Character::WaitAndPrint(float waitTime) {
    // 1. The field still holds the window started before this one.
    if (waitCoroutine) stop_routine(waitCoroutine);
    // 2.
    co_await platform::WaitForSeconds{waitTime};
    // 3.
    wait = waitVal;
    myDirection = Direction::Stop;
    SetSwordTrigger(false);
}

void Character::CloseWindowOnHit() {
    waitVal = 0.0f;
    waitCoroutine = start_routine(WaitAndPrint(0.0f));
}

platform::Routine Character::AnimPause(float someParameter) {
    platform::Ref<platform::Animator> animator = Gamemanager::instance->animator;
    animator->set_speed(0.0f);
    co_await platform::WaitForSeconds{someParameter};
    animator->set_speed(1.0f);
}

void Character::OpenIndicator(float time) {
    Gamemanager& gm = *Gamemanager::instance;
    if (time > 0.0f && indicator && gm.GameType == Gamemanager::Normal &&
        !gm.bossHealthPanel->active_self())
        indicator->set_active(true);
}

void Character::CloseIndicator() {
    if (indicator) indicator->set_active(false);
}

void Character::SetSwordTrigger(bool on) {
    if (swordTrigger) swordTrigger->set_enabled(on);
}

void Character::on_trigger_enter(platform::Collider& other) {
    Resolve(other, false);
}

void Character::OnSwordTriggerEnter(platform::Collider& other) {
    Resolve(other, true);
}

void Character::Resolve(platform::Collider& other, bool fromSword) {
    platform::GameObject& entering = other.game_object();
    const std::string& tag = entering.tag();

    // 1.-4. Enemy kinds: only the sword hits, only while the window is open, and only while
    // the fight runs: an enemy that has just ended it (and the hero turned to face) stays for
    // its kick rather than dying to a window left open.
    if (IsEnemyKind(tag)) {
        if (!fromSword || myDirection != Direction::Move || !Gamemanager::start) return;
        platform::GameObject* parent = entering.parent();
        platform::GameObject& enemyObject = parent ? *parent : entering;
        auto* enemy = enemyObject.get_component<enemyMovement>();
        if (enemy == nullptr) {
            platform::Log::warning("Character: '" + enemyObject.name() + "' is tagged '" + tag +
                                   "' but has no enemyMovement; the hit is ignored");
            return;
        }
        HitEnemy(enemyObject, *enemy, tag);
        return;
    }
    // The body and the sword trigger may both touch a pickup in one step: it pays once.
    if (entering.destroy_pending()) return;
    // 5.
    if (IsArenaPiece(tag)) {
        PickUpPiece(entering);
        return;
    }
    // 6.
    if (tag == "heal") PickUpHeal(entering);
    // 7. Anything else: nothing.
}

void Character::StopStrikeTweens() {
    platform::tweens::kill_object(game_object());
    Gamemanager::instance->mySequence.kill();
}

void Character::HitEnemy(platform::GameObject& enemyObject, enemyMovement& enemy,
                         std::string_view kind) {
    Gamemanager& gm = *Gamemanager::instance;
    const platform::Transform& hero = game_object().transform();
    const Vec3 p = hero.position();
    const Vec3 f = hero.forward();
    const float t = time().delta_time();
    auto knockBack = [&](Vec3 to, float seconds) {
        platform::tweens::move(enemyObject, to, seconds).ease(platform::Ease::OutExpo);
    };

    StopStrikeTweens();
    if (kind == "nullenemy") {
        CloseWindowOnHit();
        enemy.checkKill();
        return;
    }

    // The other kinds are stunned, knocked back and play their hit.
    const bool boss = kind == "boss";
    enemy.wait = boss ? 0.6f : 1.0f;
    enemy.animator->set_bool("Moving", false);
    bool flipSide = false;
    if (kind == "nullenemy2") {
        if (gm.GameType == Gamemanager::ProtectToSword) {
            knockBack(p + f * 150.0f * t, 0.15f);
        } else {
            knockBack(p - f * 130.0f * t, 0.14f);  // thrown behind the hero
        }
        flipSide = true;
    } else if (kind == "nullenemy3") {
        knockBack(p + f * 150.0f * t, 0.14f);
    } else {
        if (platform::Random::global().range(0, 2) == 1) {
            knockBack(p - f * 150.0f * t, 0.7f);  // thrown behind the hero
            enemy.right = !enemy.right;
        } else {
            knockBack(p + f * 200.0f * t, 0.7f);
        }
    }
    enemy.animator->set_trigger("GetHit2Trigger");
    CloseWindowOnHit();
    enemy.checkKill();
    // Thrown to the hero's other side.
    if (flipSide) enemy.right = !enemy.right;
}

void Character::PickUpPiece(platform::GameObject& piece) {
    const Vec3 at = BreakArenaPiece(piece, "Character");
    // 4.
    CoinSpawner& spawner = *CoinSpawner::instance;
    spawner.start_routine(spawner.SpawnPileOfCoinsIEnumeratorworld(
        at + Vec3(0.0f, 0.5f, 0.0f), at + Vec3(0.0f, 4.0f, 0.0f),
        game_object().transform().position() + Vec3(0.0f, 0.5f, 0.0f), kPieceFlightCoins));
}

void Character::PickUpHeal(platform::GameObject& heal) {
    scene().destroy(heal);
    // No upper bound: a heal at full health still adds one.
    root->hitController->health = platform::math::saturating_add(root->hitController->health, 1);
    root->progressBarHealth->SetHealthBar();
    root->progressBarHealth->UpdateHealthBar();
}

}  // namespace dojo
