/*
 * Drives one enemy in a tap fight and settles what its death or its arrival means. While a fight
 * runs, physics steps lead to approach, which moves the enemy or, within reach of the target,
 * starts the losing finish. Hits come in through take_hit, which either lowers health or carries
 * out the kill: combo, coins, ragdoll, feedback, rewards and, for the boss, the end of the level.
 * The two finishes stop the spawners, clear the other enemies and leave a timed routine on this
 * enemy to call end_fight(false). GameManager::fight_running is the switch they share with the
 * movement.
 */
#include "enemies/tap_enemy.h"

#include <cstdint>
#include <vector>

#include "ads/analytics_events.h"
#include "arena/arena_generator.h"
#include "camera/camera_director.h"
#include "game/game_manager.h"
#include "game/hit_feedback.h"
#include "game/screen_states.h"
#include "game/sound_names.h"
#include "game/sounds.h"
#include "game/tags.h"
#include "hero/hero_strike.h"
#include "missions/belt_award_screen.h"
#include "missions/mission_manager.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/math.h"
#include "platform/math/random.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/tween/object_tweens.h"
#include "progress/progress_store.h"
#include "rewards/coin_spawner.h"

namespace dojo {

using platform::Log;
using platform::Vec3;

namespace {

// The flag on this enemy's animator also serves as the record of whether it walks; play_hero_death
// clears the flag of the same name on the hero's animator.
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
// Where the sword meets an enemy: chest high, on its side towards the hero (metres).
constexpr float kContactHeight = 1.15f;
constexpr float kContactTowardsHero = 0.3f;

}  // namespace

// Without a hit_object the result matches no kind, so a kill adds no points and the boss rules do
// not apply.
std::string TapEnemy::enemy_kind() const {
    return hit_object ? hit_object->tag() : std::string();
}

bool TapEnemy::is_moving() const {
    return animator->get_bool(kMoving);
}

void TapEnemy::set_moving(bool moving) {
    animator->set_bool(kMoving, moving);
}

void TapEnemy::face_target() {
    game_object().transform().look_at(target->transform().position());
}

// Sets the target that the later methods use without a null check. When guarding the sword the
// enemy waits for drop_in to enable its approach.
void TapEnemy::on_created() {
    GameManager& gm = *GameManager::instance;
    hide_indicator();
    if (rope) rope->set_active(false);
    if (gm.fight_type == GameManager::GuardSword) {
        if (tap_target) tap_target->set_active(true);
        approach_enabled = false;
        target = gm.guarded_sword;
    } else {
        if (tap_target) tap_target->set_active(false);
        approach_enabled = true;
        target = scene().find("Male");
    }
}

void TapEnemy::on_first_frame() {
    if (speech_bubble) speech_bubble->set_active(false);
}

// Lowers the enemy on its rope to target_y and sets it walking 0.5 s after the start, by which
// time the 0.3 s tween is over. self must be tested after each wait, before a member is used.
platform::Routine TapEnemy::drop_in(float target_y) {
    // This routine runs on the game manager, so it outlives an enemy killed while it drops in.
    platform::Ref<TapEnemy> self(this);
    if (rope) rope->set_active(true);
    face_target();
    animator->set_trigger("halfJumpLand");
    platform::tweens::move_axis(game_object(), 1, target_y, 0.3f);
    co_await platform::WaitForSeconds{0.1f};
    if (!self) co_return;
    co_await platform::WaitForSeconds{0.1f};
    if (!self) co_return;
    co_await platform::WaitForSeconds{0.3f};
    if (!self) co_return;
    if (rope) rope->set_active(false);
    set_moving(true);
    approach_enabled = true;
}

// Shows but does not hide: when the hero leaves Idle, an indicator already up stays up, and
// approach relies on that in its arrival test.
void TapEnemy::show_indicator() {
    GameManager& gm = *GameManager::instance;
    if (indicator && gm.fight_type == GameManager::Normal &&
        gm.hero_contacts->strike_state == HeroStrike::State::Idle)
        indicator->set_active(true);
}

void TapEnemy::hide_indicator() {
    if (indicator) indicator->set_active(false);
}

void TapEnemy::on_physics_step() {
    const float step = time().delta_time();
    // The stun counts down whether a fight runs or not.
    if (stun_left > 0.0f) stun_left -= step;
    if (!GameManager::fight_running || !approach_enabled) return;
    approach(step);
}

// Looks ahead, tests for arrival, sets the walking flag and moves by it. Distance is taken before
// the move, so an enemy that steps inside 1.5 m is seen as arrived on the next step.
void TapEnemy::approach(float step) {
    GameManager& gm = *GameManager::instance;
    platform::Transform& me = game_object().transform();
    const std::string kind = enemy_kind();

    const float d = glm::length(target->transform().position() - me.position());

    // Another enemy straight ahead?
    enemy_ahead = false;
    if (auto* physics = scene().module<platform::PhysicsWorld>()) {
        const auto hit = physics->raycast(me.position() + Vec3(0.0f, 1.0f, 0.0f), me.forward(),
                                          kAheadRayPerSecond * step);
        // Leaves out the enemy's own hit_object, and the boss too if it is not an ordinary kind,
        // so those do not hold the enemy back.
        if (hit && hit->game_object != hit_object.get() &&
            is_ordinary_enemy_kind(hit->game_object->tag())) {
            enemy_ahead = true;
            ahead_pause_left = kAheadPause;
        }
    }

    // With both spawners off an ordinary enemy stops here, keeping the walking flag it had; the
    // boss fights on without them.
    if (!gm.beside_hero_spawner_on && !gm.drop_in_spawner_on && kind != kBossTag) return;

    if (d < kReachDistance) {
        if (gm.fight_type == GameManager::GuardSword) {
            finish_sword_reached();
            hide_indicator();
        } else {
            const bool indicator_shown = indicator && indicator->active_self();
            const bool hero_idle = gm.hero_contacts->strike_state == HeroStrike::State::Idle;
            // The boss must be free of its stun and find the hero idle. An ordinary enemy needs
            // that only while its indicator shows; with none showing it wins at once, even against
            // a striking hero. If neither case holds it waits in place for the next step.
            if ((kind != kBossTag && !indicator_shown) || (stun_left <= 0.0f && hero_idle)) {
                finish_hero_reached();
                hide_indicator();
            }
        }
        return;
    }

    const float threshold = is_moving() ? kIndicatorWalking : kIndicatorStanding;
    if (d < threshold)
        show_indicator();
    else
        hide_indicator();

    // Someone ahead or a stun stops the walk at once. The pause is not counted down in this
    // branch, so what is left of it still has to pass afterwards.
    if (stun_left > 0.0f || enemy_ahead) {
        face_target();
        set_moving(false);
    } else if (ahead_pause_left > 0.0f) {
        ahead_pause_left -= step;
        set_moving(false);
    } else {
        set_moving(true);
    }

    if (is_moving()) {
        face_target();
        me.translate(me.forward() * move_speed * step);
    } else if (enemy_ahead) {
        face_target();
        // With move_speed 2 and a 0.02 s step this backs off 0.16 m, against 0.04 m for a step
        // forward. A stunned enemy with nobody ahead does neither and stays where it is.
        me.translate(-me.forward() * kBackOffFactor * move_speed * step);
    }
}

// Handles one landed hit. Health counts the hits survived, so the hit that finds it at 0 is the
// one that kills; a kind with 0 extra hits falls at the first.
void TapEnemy::take_hit() {
    GameManager& gm = *GameManager::instance;
    ProgressStore& prefs = *ProgressStore::instance;
    const std::string kind = enemy_kind();
    const bool boss = kind == kBossTag;

    // Rage fells every ordinary enemy at the first hit.
    if (gm.rage_mode_on && !boss) health = 0;
    if (health != 0) {
        health -= 1;
        // Shows the hits still needed, one more than health: after a drop from 1 to 0 the text
        // reads 1, and the next hit kills.
        if (boss) gm.boss_health_text->text = std::to_string(health + 1);
        play_sound(scene(), sounds::kHit);
        show_blow(game_object(), false);
        return;
    }

    // Combo.
    if (gm.combo_time_left > 0.0f) {
        // A kill while time is left raises the count and shows it; one after the time has run out
        // starts again at 0 with no effect.
        gm.combo_kills += 1.0f;
        gm.show_combo_effect(static_cast<int>(gm.combo_kills));
        gm.combo_time_left = 3.0f;
    } else {
        gm.combo_time_left = 3.0f;
        gm.combo_kills = 0.0f;
    }
    // Five coins fly from the enemy to the hero.
    {
        const Vec3 at = game_object().transform().position();
        const Vec3 hero = gm.hero_root->transform().position();
        // The routine is started on the spawner because this enemy is destroyed at the end of the
        // frame, before the coins could arrive.
        CoinSpawner& spawner = *CoinSpawner::instance;
        spawner.start_routine(
            spawner.world_pile_routine(at + Vec3(0.0f, 0.5f, 0.0f), at + Vec3(0.0f, 4.0f, 0.0f),
                                       hero + Vec3(0.0f, 0.5f, 0.0f), kKillFlightCoins));
    }
    // The destruction takes effect at the end of the frame; the rest still reads the kind.
    platform::GameObject* limp = become_ragdoll();
    play_sound(scene(), sounds::kKill);
    // The feedback goes to the ragdoll, as this enemy is hidden by now. Without a template there
    // is no ragdoll and the hidden enemy is passed instead.
    show_blow(limp != nullptr ? *limp : game_object(), true);
    if (kind == kNormalEnemyTag) {
        prefs.add_fight_points(100);
        prefs.add_fight_coins(30);
        prefs.add_fight_normal_kill();
    } else if (kind == kGreenEnemyTag) {
        prefs.add_fight_points(150);
        prefs.add_fight_coins(50);
        prefs.add_fight_green_kill();
    } else if (kind == kRedEnemyTag) {
        prefs.add_fight_points(150);
        prefs.add_fight_coins(50);
        prefs.add_fight_red_kill();
    }
    gm.show_score();
    prefs.add_lifetime_kill();
    prefs.add_fight_kill();
    if (on_kill) on_kill();
    // The boss wins the level.
    if (boss) {
        GameManager::fight_running = false;
        prefs.add_fight_coins(
            platform::math::saturate_to_int(std::int64_t{prefs.get_level()} * 100));
        // The boss fight ends here, not through End: its result is the level the boss guarded,
        // the stage reached and the coins with the level's bonus.
        gm.write_fight_event(true);
        // These calls must follow the bonus and write_fight_event, which both need the level and
        // stage the boss was fought on.
        prefs.clear_stage_missions();
        prefs.finish_level();
        prefs.reset_stage_index();
        gm.screens->change_state(kBeltAward);
        gm.boss_health_panel->set_active(false);
        gm.boss_health_text->text = std::string(1, '0');
        // Must follow change_state, since it asks for the object of the state just entered. If the
        // belt screen is missing, the win still stands and the error is logged.
        platform::GameObject* award = gm.screens->current_object();
        if (auto* belt = award ? award->get_component<BeltAwardScreen>() : nullptr)
            belt->present_belt();
        else
            Log::error("TapEnemy: main state 4 has no BeltAwardScreen; no belt is presented");
        send_event(scene(), kBeltAwarded, prefs.get_level());
    }
    if (!gm.battle_mode) MissionManager::instance->refresh_mission_list();
}

// Places the contact 1.15 m up and 0.3 m towards the hero. The height difference is dropped first
// so that it does not tilt the direction: an enemy at (2, 0, 0) and a hero at (0, 0, 0) give (1.7,
// 1.15, 0).
void TapEnemy::show_blow(platform::GameObject& figure, bool kill) const {
    if (!HitFeedback::instance || !GameManager::instance->hero_root) return;
    const Vec3 hero = GameManager::instance->hero_root->transform().position();
    const Vec3 at = game_object().transform().position();
    Vec3 towards = hero - at;
    towards.y = 0.0f;
    const Vec3 contact = at + Vec3(0.0f, kContactHeight, 0.0f) +
                         platform::math::normalized(towards) * kContactTowardsHero;
    HitFeedback::instance->landed_blow(figure, contact, hero, kill);
}

// Hides the enemy, puts a pushed ragdoll in its pose and returns that ragdoll, or null when there
// is no template. The enemy object itself lasts until the end of the frame, so take_hit can still
// use it after this call.
platform::GameObject* TapEnemy::become_ragdoll() {
    platform::GameObject& me = game_object();
    platform::Random& random = platform::Random::global();
    const Vec3 position = me.transform().position();
    const platform::Quat rotation = me.transform().rotation();
    const Vec3 back = -me.transform().forward();
    const Vec3 up = me.transform().up();
    me.set_active(false);
    platform::GameObject* limp = nullptr;
    if (ragdoll_template) {
        platform::GameObject& copy = scene().spawn(*ragdoll_template, position, rotation);
        limp = &copy;
        platform::RigidBody* body = nullptr;
        // The push needs a body on the first grandchild. Both child counts are tested before the
        // lookup, so a template built differently just falls unpushed.
        if (copy.child_count() > 0 && copy.child(0).child_count() > 0)
            body = copy.child(0).child(0).get_component<platform::RigidBody>();
        if (body) {
            body->add_force(back * static_cast<float>(random.range(20000, 34000)));
            body->add_force(up * static_cast<float>(random.range(30000, 50000)));
        } else {
            Log::error("TapEnemy: the ragdoll of '" + me.name() +
                       "' has no body on its first child's first child; it falls unpushed");
        }
    } else {
        Log::error("TapEnemy: '" + me.name() + "' has no ragdoll template");
    }
    scene().destroy(me);
    return limp;
}

// Sweeps away the rest of the container when a fight is lost. Active enemies fall as ragdolls,
// other children simply go, and no kill is counted. This enemy is spared because it still has to
// play the ending.
void TapEnemy::clear_other_enemies() {
    GameManager& gm = *GameManager::instance;
    for (platform::GameObject* child : gm.enemy_container->children()) {
        if (child == &game_object()) continue;
        auto* enemy = child->get_component<TapEnemy>();
        if (child->active_self() && enemy)
            enemy->become_ragdoll();
        else
            scene().destroy(*child);
    }
}

// May return null after logging; the finishes then skip the camera change and carry on.
CameraDirector* TapEnemy::camera_director() const {
    platform::GameObject* cam = scene().find_with_tag(kMainCameraTag);
    CameraDirector* director = cam ? cam->get_component<CameraDirector>() : nullptr;
    if (director == nullptr)
        Log::error("TapEnemy: no camera director on the object tagged MainCamera");
    return director;
}

// The lost finish at the hero. The score is kept before the ending routine is started, and this
// enemy is left alive and standing to deliver the kick.
void TapEnemy::finish_hero_reached() {
    GameManager& gm = *GameManager::instance;
    // The stage check of the finish may zero the score before the fight's end books it.
    gm.keep_decided_score();
    platform::Transform& me = game_object().transform();
    // An enemy arriving while the hero strikes blocks and slides back.
    bool anim = false;
    auto* hero = target->get_component<HeroStrike>();
    if (hero && hero->strike_state == HeroStrike::State::Striking) {
        animator->set_trigger("BlockTrigger");
        // The slide's length follows the step time: at 0.02 s it is 100 * 0.02 = 2 m. The flag set
        // below makes the ending routine bring the enemy forward again.
        platform::tweens::move(game_object(),
                               me.position() - me.forward() * 100.0f * time().delta_time(), 0.5f)
            .ease(platform::Ease::OutExpo);
        anim = true;
    }
    set_moving(false);
    approach_enabled = false;
    gm.beside_hero_spawner_on = false;
    gm.drop_in_spawner_on = false;
    clear_other_enemies();
    target->transform().look_at(me.position());
    if (CameraDirector* camera = camera_director()) camera->enter_hero_reached_mode();
    start_routine(hero_reached_ending(anim), "endWait");
    GameManager::fight_running = false;
}

// Credits the stage although the fight is lost, provided the missions were met and this is not
// battle mode. Level and stage are held in locals so that pass_stage cannot change which stage
// gets marked.
void TapEnemy::record_stage_on_loss() {
    if (GameManager::instance->battle_mode) return;
    if (!MissionManager::instance->stage_missions_met()) return;
    ProgressStore& prefs = *ProgressStore::instance;
    prefs.clear_stage_missions();
    const int level = prefs.get_level();
    const int stage = prefs.get_stage();
    const auto& levels = MissionManager::instance->catalogue.levels;
    const int stages = level >= 0 && level < static_cast<int>(levels.size())
                           ? static_cast<int>(levels[static_cast<std::size_t>(level)].stages.size())
                           : 0;
    // The last stage is marked but not moved past: of 3 stages, index 2 equals 3 - 1 and stays.
    if (stage != stages - 1) prefs.pass_stage();
    prefs.mark_stage_passed(level, stage);
}

// Timeline: kick at 1 s, camera shake and hero's fall at 1.2 s, end_fight at 3.2 s. The stage is
// recorded before the first wait, well ahead of end_fight.
platform::Routine TapEnemy::hero_reached_ending(bool anim) {
    record_stage_on_loss();
    co_await platform::WaitForSeconds{1.0f};
    if (anim) {
        platform::Transform& me = game_object().transform();
        platform::tweens::move(game_object(),
                               me.position() + me.forward() * 150.0f * time().delta_time(), 0.5f)
            .ease(platform::Ease::OutExpo);
    }
    animator->set_trigger("AttackKick2Trigger");
    co_await platform::WaitForSeconds{0.2f};
    if (platform::GameObject* cam = scene().find_with_tag(kMainCameraTag))
        platform::tweens::shake_position(*cam, 1.0f, 0.2f, 10, 90.0f, true);
    start_routine(play_hero_death());
    co_await platform::WaitForSeconds{2.0f};
    GameManager::instance->end_fight(false);
}

// A hero at x 2 with the enemy at x 3 is shoved to 1.5; at equal x the shove goes towards plus x.
// There is nothing to wait for, and co_return is what makes this a routine.
platform::Routine TapEnemy::play_hero_death() {
    GameManager& gm = *GameManager::instance;
    gm.hero_animator->set_trigger("Death1Trigger");
    gm.hero_animator->set_bool(kMoving, false);
    // Back means away from this enemy.
    platform::GameObject& hero = *target;
    const float hero_x = hero.transform().position().x;
    const float away = hero_x >= game_object().transform().position().x ? 1.0f : -1.0f;
    platform::tweens::move_axis(hero, 0, hero_x + away * kHeroShove, kHeroShoveTime);
    co_return;
}

// Leaves approach_enabled alone, so fight_running is what stops the next physics step from coming
// back here.
void TapEnemy::finish_sword_reached() {
    GameManager& gm = *GameManager::instance;
    gm.keep_decided_score();
    set_moving(false);
    gm.beside_hero_spawner_on = false;
    gm.drop_in_spawner_on = false;
    clear_other_enemies();
    if (CameraDirector* camera = camera_director()) camera->enter_sword_reached_mode();
    start_routine(sword_reached_ending(), "endWaitProtect");
    GameManager::fight_running = false;
}

// The arena piece sinks with this enemy after 1.2 s, so the enemy must still exist then; the fight
// ends 1 s later.
platform::Routine TapEnemy::sword_reached_ending() {
    record_stage_on_loss();
    co_await platform::WaitForSeconds{1.0f};
    co_await platform::WaitForSeconds{0.2f};
    ArenaGenerator::instance->current_arena->sink_center_piece_with(game_object());
    co_await platform::WaitForSeconds{1.0f};
    GameManager::instance->end_fight(false);
}

}  // namespace dojo
