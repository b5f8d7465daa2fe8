/*
 * Drains the wait bar and runs the rage countdown each frame, and answers the hero's contacts with
 * walls and arena pieces. Both timers sit behind one check in on_update, so they stand still while
 * no fight runs, in other fight types and at any time scale but 1. The countdown's state lives in
 * Gamemanager, not here. Contacts skip that check and work at any time.
 */
#include "hero/fighter_animation_demo_free.h"
#include "arena/arena_piece_tags.h"

#include <array>
#include <string_view>

#include "arena/explosion.h"
#include "game/game_controller.h"
#include "game/gamemanager.h"
#include "hero/arena_piece_break.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/math.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/object_tweens.h"
#include "progress/player_preferences.h"
#include "rewards/coin_spawner.h"

namespace dojo {

using platform::Vec3;

namespace {

// The wall pushes back by its forward times this many metres per second of step time.
constexpr float kWallPush = 100.0f;

}  // namespace

void FighterAnimationDemoFREE::on_first_frame() {
    // 1.
    messageContent->set_active(false);
    // 2.
    cam = scene().find_with_tag("MainCamera");
    defaultCamTransform = cam;
    if (cam) {
        resetPos = cam->transform().position();
        resetRot = cam->transform().rotation();
    } else {
        platform::Log::error("FighterAnimationDemoFREE: no object tagged MainCamera");
    }
    // 3.
    fighter = scene().find_with_tag("Player");
    if (fighter)
        fighter->transform().set_position(platform::vec3::zero);
    else
        platform::Log::error("FighterAnimationDemoFREE: no object tagged Player");
    // 4.
    myDirection = Stop;
}

void FighterAnimationDemoFREE::on_update() {
    // 1. Only in frames of a running Normal fight at normal speed.
    const Gamemanager& gm = *Gamemanager::instance;
    if (!Gamemanager::start || time().time_scale() != 1.0f || gm.GameType != Gamemanager::Normal)
        return;
    // 2.
    if (wait > 0.0f) {
        wait -= time().delta_time();
        // The fill is the share left: 0.5 s of a 2 s wait gives 0.25. waitVal must not be zero
        // while wait is positive, since it divides.
        waitBar->get_component<platform::MeshRenderer>()->material().floats["_Fillpercentage"] =
            wait / waitVal;
    }
    // 3.
    RageCountdown();
}

// With time left and the mode off, nothing happens. A frame that takes the time to zero or below
// still counts as running; the next one stops the mode and refills 20 s, which keeps the stop from
// repeating every frame.
void FighterAnimationDemoFREE::RageCountdown() {
    Gamemanager& gm = *Gamemanager::instance;
    if (gm.vorrModeTime > 0.0f && gm.vorrMode) {
        gm.vorrModeTime -= time().delta_time();
        if (gameController::instance)
            gameController::instance->vorrTimer->text = platform::math::format_00(gm.vorrModeTime);
        // Clearing vorrSpawn makes this happen once, so the 3 s are not set again on each
        // remaining frame.
        if (gm.vorrModeTime < 10.0f && gm.vorrSpawn) {
            gm.TotaltimeRemaining = 3.0f;
            gm.vorrSpawn = false;
        }
    } else if (gm.vorrModeTime <= 0.0f) {
        gm.StopVorrMode();
        gm.vorrMode = false;
        gm.vorrModeTime = 20.0f;
    }
}

void FighterAnimationDemoFREE::on_trigger_stay(platform::Collider& other) {
    if (!other.game_object().compare_tag("wall")) return;
    // The target lies against the wall's forward: a 0.02 s step gives 0.02 * 100 = 2 units,
    // covered over one second. Each step in contact aims afresh from the current position.
    const Vec3 w = other.game_object().transform().forward();
    const Vec3 at = game_object().transform().position();
    platform::tweens::move(game_object(), at - w * time().delta_time() * kWallPush, 1.0f)
        .ease(platform::Ease::OutExpo);
}

void FighterAnimationDemoFREE::on_trigger_enter(platform::Collider& other) {
    platform::GameObject& piece = other.game_object();
    // A piece already broken this frame still exists until the frame ends, so a second contact
    // must not pay again.
    if (!IsArenaPiece(piece.tag()) || piece.destroy_pending()) return;
    const Vec3 at = BreakArenaPiece(piece, "FighterAnimationDemoFREE");
    // 4.
    CoinSpawner::instance->SpawnPileOfCoinsworld(
        at + Vec3(0.0f, 0.5f, 0.0f), at + Vec3(0.0f, 4.0f, 0.0f),
        game_object().transform().position() + Vec3(0.0f, 0.5f, 0.0f), CoinSpawner::SMALL);
}

void FighterAnimationDemoFREE::Dead() {
    if (dead) return;
    animator->set_trigger("Death1Trigger");
    dead = true;
}

void FighterAnimationDemoFREE::Revive() {
    if (!dead) return;
    animator->set_trigger("ReviveTrigger");
    dead = false;
}

platform::Routine FighterAnimationDemoFREE::WaitAndPrint(float waitTime) {
    co_await platform::WaitForSeconds{waitTime};
    wait = waitVal;
    myDirection = Stop;
}

}  // namespace dojo
