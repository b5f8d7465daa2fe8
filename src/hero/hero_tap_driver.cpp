/*
 * Steps two countdowns and answers the hero's own trigger contacts. The wait bar's time lives in
 * this object and the rage time in GameManager; on_update advances both, so both stand still
 * whenever its guard returns early. The trigger callbacks do not pass that guard, so walls push
 * and pieces break whatever the state of the fight. run_strike_window refills the time that
 * on_update drains, and die and revive take turns through the shared dead flag.
 */
#include "hero/hero_tap_driver.h"

#include <array>
#include <string_view>

#include "arena/explosion.h"
#include "game/game_manager.h"
#include "game/hud.h"
#include "game/tags.h"
#include "hero/arena_piece_break.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/math.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/object_tweens.h"
#include "progress/progress_store.h"
#include "rewards/coin_spawner.h"

namespace dojo {

using platform::Vec3;

namespace {

// The wall pushes back by its forward times this many metres per second of step time.
constexpr float kWallPush = 100.0f;

}  // namespace

void HeroTapDriver::on_first_frame() {
    speech_bubble->set_active(false);
    camera_ = scene().find_with_tag(kMainCameraTag);
    default_camera_ = camera_;
    // A missing camera is only logged: the reset pose keeps its defaults and the rest of the
    // set-up still runs.
    if (camera_) {
        camera_reset_position_ = camera_->transform().position();
        camera_reset_rotation_ = camera_->transform().rotation();
    } else {
        platform::Log::error("HeroTapDriver: no object tagged MainCamera");
    }
    player_fighter_ = scene().find_with_tag(kPlayerTag);
    if (player_fighter_)
        player_fighter_->transform().set_position(platform::vec3::zero);
    else
        platform::Log::error("HeroTapDriver: no object tagged Player");
    strike_state = Idle;
}

void HeroTapDriver::on_update() {
    // Only in frames of a running Normal fight at normal speed.
    const GameManager& gm = *GameManager::instance;
    // The scale must be exactly 1, so slow motion and pause both hold the two countdowns.
    if (!GameManager::fight_running || time().time_scale() != 1.0f ||
        gm.fight_type != GameManager::Normal)
        return;
    if (cooldown_left > 0.0f) {
        cooldown_left -= time().delta_time();
        // The fill is the share of the wait still to go: 1.5 seconds left of 3 gives 0.5.
        cooldown_bar->get_component<platform::MeshRenderer>()
            ->material()
            .floats["_Fillpercentage"] = cooldown_left / cooldown_length;
    }
    count_down_rage();
}

// With rage off and time left, neither branch runs, so the refilled 20 seconds stay untouched
// until rage is switched on.
void HeroTapDriver::count_down_rage() {
    GameManager& gm = *GameManager::instance;
    if (gm.rage_seconds_left > 0.0f && gm.rage_mode_on) {
        gm.rage_seconds_left -= time().delta_time();
        if (Hud::instance)
            Hud::instance->rage_timer_text->text = platform::math::format_00(gm.rage_seconds_left);
        // rage_spawning acts as a latch: clearing it lets the interval be set once, on the first
        // frame below 10 seconds, and not again on each later frame.
        if (gm.rage_seconds_left < 10.0f && gm.rage_spawning) {
            gm.spawn_interval = 3.0f;
            gm.rage_spawning = false;
        }
    } else if (gm.rage_seconds_left <= 0.0f) {
        // Reached one update after the time ran out, because the subtraction and this reset are
        // alternative branches.
        gm.stop_rage_looks();
        gm.rage_mode_on = false;
        gm.rage_seconds_left = 20.0f;
    }
}

void HeroTapDriver::on_trigger_stay(platform::Collider& other) {
    if (!other.game_object().compare_tag(kWallTag)) return;
    const Vec3 w = other.game_object().transform().forward();
    const Vec3 at = game_object().transform().position();
    // The target lies against the wall's forward: a step of 0.02 seconds gives 0.02 * 100 = 2
    // metres, covered over one second. Each stay callback measures again from the current
    // position.
    platform::tweens::move(game_object(), at - w * time().delta_time() * kWallPush, 1.0f)
        .ease(platform::Ease::OutExpo);
}

void HeroTapDriver::on_trigger_enter(platform::Collider& other) {
    platform::GameObject& piece = other.game_object();
    // A piece already waiting for destruction is passed over, so a second contact cannot break it
    // and pay coins again.
    if (!is_arena_piece(piece.tag()) || piece.destroy_pending()) return;
    const Vec3 at = break_arena_piece(piece, "FighterAnimationDemoFREE");
    CoinSpawner::instance->fly_world_pile(
        at + Vec3(0.0f, 0.5f, 0.0f), at + Vec3(0.0f, 4.0f, 0.0f),
        game_object().transform().position() + Vec3(0.0f, 0.5f, 0.0f), CoinSpawner::Small);
}

void HeroTapDriver::die() {
    if (dead) return;
    animator->set_trigger("Death1Trigger");
    dead = true;
}

void HeroTapDriver::revive() {
    if (!dead) return;
    animator->set_trigger("ReviveTrigger");
    dead = false;
}

platform::Routine HeroTapDriver::run_strike_window(float wait_time) {
    co_await platform::WaitForSeconds{wait_time};
    cooldown_left = cooldown_length;
    strike_state = Idle;
}

}  // namespace dojo
