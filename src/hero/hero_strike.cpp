#include "hero/hero_strike.h"

#include <array>
#include <string>

#include "arena/explosion.h"
#include "enemies/tap_enemy.h"
#include "game/game_manager.h"
#include "game/sound_names.h"
#include "game/sounds.h"
#include "game/tags.h"
#include "hero/arena_piece_break.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/math.h"
#include "platform/math/random.h"
#include "platform/tween/object_tweens.h"
#include "progress/progress_store.h"
#include "rewards/coin_spawner.h"

namespace dojo {

using platform::Vec3;

namespace {

// How long a tap keeps the strike window open (seconds).
constexpr float kStrikeWindow = 0.3f;
// Coins flown to the hero from a broken arena piece.
constexpr int kPieceFlightCoins = 5;

bool is_enemy_kind(std::string_view tag) {
    return is_ordinary_enemy_kind(tag) || tag == kBossTag;
}

}  // namespace

void HeroStrike::on_first_frame() {
    hide_indicator();
    strike_state = State::Idle;
    set_sword_trigger(false);
}

void HeroStrike::on_update() {
    if (cooldown_left > 0.0f) cooldown_left -= time().delta_time();
}

void HeroStrike::open_strike_window() {
    cooldown_length = 0.0f;
    strike_state = State::Striking;
    // Off and on again: enemies already in reach enter afresh at the next step.
    set_sword_trigger(false);
    set_sword_trigger(true);
    strike_window_routine_ = start_routine(run_strike_window(kStrikeWindow));
}

platform::Routine HeroStrike::run_strike_window(float wait_time) {
    // The field still holds the window started before this one.
    if (strike_window_routine_) stop_routine(strike_window_routine_);
    co_await platform::WaitForSeconds{wait_time};
    // A window that ran its whole length met no one (a hit closes it at once).
    if (wait_time > 0.0f) play_sound(scene(), sounds::kMiss);
    cooldown_left = cooldown_length;
    strike_state = State::Idle;
    set_sword_trigger(false);
}

void HeroStrike::close_window_on_hit() {
    cooldown_length = 0.0f;
    strike_window_routine_ = start_routine(run_strike_window(0.0f));
}

platform::Routine HeroStrike::pause_animation(float some_parameter) {
    platform::Ref<platform::Animator> animator = GameManager::instance->hero_animator;
    animator->set_speed(0.0f);
    co_await platform::WaitForSeconds{some_parameter};
    animator->set_speed(1.0f);
}

void HeroStrike::show_indicator(float time) {
    GameManager& gm = *GameManager::instance;
    if (time > 0.0f && indicator && gm.fight_type == GameManager::Normal &&
        !gm.boss_health_panel->active_self())
        indicator->set_active(true);
}

void HeroStrike::hide_indicator() {
    if (indicator) indicator->set_active(false);
}

void HeroStrike::set_sword_trigger(bool on) {
    if (sword_trigger) sword_trigger->set_enabled(on);
}

void HeroStrike::on_trigger_enter(platform::Collider& other) {
    resolve_contact(other, false);
}

void HeroStrike::on_sword_trigger_enter(platform::Collider& other) {
    resolve_contact(other, true);
}

void HeroStrike::resolve_contact(platform::Collider& other, bool from_sword) {
    platform::GameObject& entering = other.game_object();
    const std::string& tag = entering.tag();

    // Enemy kinds: only the sword hits, only while the window is open, and only while
    // the fight runs: an enemy that has just ended it (and the hero turned to face) stays for
    // its kick rather than dying to a window left open.
    if (is_enemy_kind(tag)) {
        if (!from_sword || strike_state != State::Striking || !GameManager::fight_running) return;
        platform::GameObject* parent = entering.parent();
        platform::GameObject& enemy_object = parent ? *parent : entering;
        auto* enemy = enemy_object.get_component<TapEnemy>();
        if (enemy == nullptr) {
            platform::Log::warning("HeroStrike: '" + enemy_object.name() + "' is tagged '" + tag +
                                   "' but has no TapEnemy; the hit is ignored");
            return;
        }
        hit_enemy(enemy_object, *enemy, tag);
        return;
    }
    // The body and the sword trigger may both touch a pickup in one step: it pays once.
    if (entering.destroy_pending()) return;
    if (is_arena_piece(tag)) {
        pick_up_piece(entering);
        return;
    }
    if (tag == kHealTag) pick_up_heal(entering);
    // Anything else: nothing.
}

void HeroStrike::stop_strike_tweens() {
    platform::tweens::kill_object(game_object());
    GameManager::instance->hit_sequence.kill();
}

void HeroStrike::hit_enemy(platform::GameObject& enemy_object, TapEnemy& enemy,
                           std::string_view kind) {
    GameManager& gm = *GameManager::instance;
    const platform::Transform& hero = game_object().transform();
    const Vec3 p = hero.position();
    const Vec3 f = hero.forward();
    const float t = time().delta_time();
    auto knock_back = [&](Vec3 to, float seconds) {
        platform::tweens::move(enemy_object, to, seconds).ease(platform::Ease::OutExpo);
    };

    stop_strike_tweens();
    if (kind == kNormalEnemyTag) {
        close_window_on_hit();
        enemy.take_hit();
        return;
    }

    // The other kinds are stunned, knocked back and play their hit.
    const bool boss = kind == kBossTag;
    enemy.stun_left = boss ? 0.6f : 1.0f;
    enemy.animator->set_bool("Moving", false);
    bool flip_side = false;
    if (kind == kGreenEnemyTag) {
        if (gm.fight_type == GameManager::GuardSword) {
            knock_back(p + f * 150.0f * t, 0.15f);
        } else {
            knock_back(p - f * 130.0f * t, 0.14f);  // thrown behind the hero
        }
        flip_side = true;
    } else if (kind == kRedEnemyTag) {
        knock_back(p + f * 150.0f * t, 0.14f);
    } else {
        if (platform::Random::global().range(0, 2) == 1) {
            knock_back(p - f * 150.0f * t, 0.7f);  // thrown behind the hero
            enemy.from_right = !enemy.from_right;
        } else {
            knock_back(p + f * 200.0f * t, 0.7f);
        }
    }
    enemy.animator->set_trigger("GetHit2Trigger");
    close_window_on_hit();
    enemy.take_hit();
    // Thrown to the hero's other side.
    if (flip_side) enemy.from_right = !enemy.from_right;
}

void HeroStrike::pick_up_piece(platform::GameObject& piece) {
    const Vec3 at = break_arena_piece(piece, "Character");
    CoinSpawner& spawner = *CoinSpawner::instance;
    spawner.start_routine(spawner.world_pile_routine(
        at + Vec3(0.0f, 0.5f, 0.0f), at + Vec3(0.0f, 4.0f, 0.0f),
        game_object().transform().position() + Vec3(0.0f, 0.5f, 0.0f), kPieceFlightCoins));
}

void HeroStrike::pick_up_heal(platform::GameObject& heal) {
    scene().destroy(heal);
    play_sound(scene(), sounds::kHeal);
    // No upper bound: a heal at full health still adds one.
    melee_links->hit_controller->health =
        platform::math::saturating_add(melee_links->hit_controller->health, 1);
    melee_links->health_bars->set_health_bar();
    melee_links->health_bars->update_health_bar();
}

}  // namespace dojo
