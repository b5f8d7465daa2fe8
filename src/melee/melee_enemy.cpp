#include "melee/melee_enemy.h"

#include <algorithm>
#include <cstdint>

#include "ads/analytics_events.h"
#include "game/game_manager.h"
#include "game/screen_states.h"
#include "game/sound_names.h"
#include "game/sounds.h"
#include "game/tags.h"
#include "melee/melee_links.h"
#include "melee/turn_to_face.h"
#include "missions/belt_award_screen.h"
#include "missions/mission_manager.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/math.h"
#include "platform/math/random.h"
#include "progress/progress_store.h"

namespace dojo {

namespace {
constexpr float kSwingReach = 0.5f;  // metres from the hero's body within which it swings
constexpr float kRunFrom = 4.0f;     // metres from the hero beyond which it runs
}  // namespace

bool MeleeEnemy::fight_running() const {
    return GameManager::fight_running;
}

bool MeleeEnemy::is_dead() {
    if (!hit_controller) hit_controller = game_object().get_component<HitController>();
    return hit_controller->dead;
}

int MeleeEnemy::hit_damage() {
    const std::int64_t m = ProgressStore::instance->get_stage();
    return platform::Random::global().range(platform::math::saturate_to_int(5 * m + 25),
                                            platform::math::saturate_to_int(5 * m + 35));
}

float MeleeEnemy::random_swing_delay() {
    return platform::Random::global().range(0.1f, 0.3f);
}

void MeleeEnemy::set_move_target(platform::Vec3 pos, bool attack) {
    (void)attack;
    move_target = pos;
}

void MeleeEnemy::set_ring(const platform::Ref<EnemyRing>& enemy_ring) {
    ring = enemy_ring;
}

void MeleeEnemy::on_first_frame() {
    swing_delay = random_swing_delay();
    platform::GameObject& self = game_object();
    rigid_body = self.get_component<platform::RigidBody>();
    animator = self.get_component<platform::Animator>();
    hit_controller = self.get_component<HitController>();
    const std::int64_t m = ProgressStore::instance->get_stage();
    hit_controller->set_health(
        platform::math::saturate_to_int(is_boss ? m * 200 + 300 : m * 20 + 60));
    animator->on_animator_ik.add(*this, [this](int layer) { point_head(layer); });
}

void MeleeEnemy::on_update() {
    if (is_dead() || !fight_running()) return;
    const platform::Transform& body = game_object().transform();

    // Walk towards the coordinator's point, slowing within half a metre of it.
    input_direction = hero_head ? move_target - body.position() : platform::vec3::zero;
    walk_strength = std::min(2.0f * platform::math::magnitude(input_direction), 1.0f);
    animator->set_float(
        "direction",
        platform::math::signed_angle(body.forward(), input_direction, platform::vec3::up) / 180.0f);
    attacking = animator->current_state(0).is_tag(kAttackStateTag);
    animator->set_float("velocity", walk_strength);

    // At the hero and standing: swing after a short pause.
    const float d = platform::math::distance(body.position(), hero_body->transform().position());
    if (d <= kSwingReach && !running && animator->current_state(0).is_name("Default")) {
        if (swing_delay < 0.0f) {
            animator->set_bool("side", !animator->get_bool("side"));
            animator->set_integer("number", platform::Random::global().range(0, 3));
            animator->set_trigger("attack");
            hit_controller->start_swing();
            play_sound(scene(), sounds::kEnemySwing);
            swing_delay = random_swing_delay();
        } else {
            animator->set_float("velocity", 0.0f);
            swing_delay -= time().delta_time();
        }
    }

    if (d > kRunFrom && !running) {
        running = true;
        animator->set_bool("run", true);
    }
    if (d <= kRunFrom && running) {
        animator->set_bool("run", false);
        running = false;
    }
}

void MeleeEnemy::on_after_update() {
    // An enemy not registered yet has no hero to face.
    if (!fight_running() || !hero_body) return;
    platform::Transform& body = game_object().transform();
    turn_to_face(body, hero_body->transform().position() - body.position(), time().delta_time());
}

void MeleeEnemy::point_head(int layer) {
    (void)layer;
    if (!head_look || !animator || !hero_head) return;
    animator->set_look_at_weight(1.0f, 0.5f);
    animator->set_look_at_position(hero_head->transform().position());
}

void MeleeEnemy::die() {
    ProgressStore& prefs = *ProgressStore::instance;
    GameManager& manager = *GameManager::instance;
    // The boss wins the level; any other enemy pays its kill.
    if (is_boss) {
        GameManager::fight_running = false;
        prefs.add_fight_coins(
            platform::math::saturate_to_int(std::int64_t{prefs.get_level()} * 100));
        // The boss fight ends here, not through End: its result is the level the boss guarded,
        // the stage reached and the coins with the level's bonus.
        manager.write_fight_event(true);
        prefs.clear_stage_missions();
        prefs.finish_level();
        prefs.reset_stage_index();
        manager.screens->change_state(kBeltAward);
        platform::GameObject* award = manager.screens->current_object();
        if (auto* belt = award ? award->get_component<BeltAwardScreen>() : nullptr)
            belt->present_belt();
        else
            platform::Log::error(
                "MeleeEnemy: main state 4 has no BeltAwardScreen; no belt is shown");
        send_event(scene(), kBeltAwarded, prefs.get_level());
    } else {
        prefs.add_fight_normal_kill();
        prefs.add_fight_points(100);
        prefs.add_fight_coins(30);
    }
    manager.hero_fighter->update_experience(ProgressStore::fight_points);
    may_attack = false;
    ring->form_ring();
    game_object().get_component<MeleeLinks>()->health_bars->game_object().set_active(false);
    manager.show_score();
    prefs.add_lifetime_kill();
    prefs.add_fight_kill();
    // As with the tap enemies' kills: a battle's kills never pass a story stage (the mission
    // display's refresh would end the battle as a won story fight).
    if (!manager.battle_mode) MissionManager::instance->refresh_mission_list();
}

}  // namespace dojo
