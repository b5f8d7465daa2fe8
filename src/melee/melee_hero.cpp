/*
 * Drives the hero in a melee fight, from stick and attack input to animation parameters, facing,
 * head look and the lost fight. Each frame on_update turns the stick into a world direction and a
 * strength, and on_after_update then rotates the body towards the target or that direction.
 * find_target supplies the target that both of them use, and attack opens a swing whose victims
 * the hit controller records. GameManager::fight_running gates walking, turning and attacking, and
 * die clears it before the delayed end of the fight.
 */
#include "melee/melee_hero.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/game_manager.h"
#include "game/sound_names.h"
#include "game/sounds.h"
#include "game/tags.h"
#include "melee/melee_links.h"
#include "melee/turn_to_face.h"
#include "platform/core/scene.h"
#include "platform/math/math.h"
#include "platform/math/random.h"
#include "progress/progress_store.h"

namespace dojo {

namespace {
constexpr float kWalkDeflection = 0.1f;  // deflections up to this walk at their own strength
constexpr float kLookBlendSeconds = 2.0f;
constexpr float kFocusRange = 2.0f;  // metres: enemies nearer than this can be the target
constexpr float kFindTargetEvery = 0.2f;
constexpr float kEndAfterRealSeconds = 2.0f;
const platform::Vec3 kIdleLookPoint{0.0f, 0.6f, 1.0f};  // in the hero's own space
}  // namespace

// The child poses are taken here in world space and in child order, because reset_ragdoll_pose
// pairs them with the children by index. The ragdoll reference must already be set.
void MeleeHero::on_created() {
    hit_controller = game_object().get_component<HitController>();
    ragdoll_positions.clear();
    ragdoll_rotations.clear();
    for (platform::GameObject* part : ragdoll->children()) {
        ragdoll_positions.push_back(part->transform().position());
        ragdoll_rotations.push_back(part->transform().euler_angles());
    }
}

void MeleeHero::on_first_frame() {
    rigid_body = game_object().get_component<platform::RigidBody>();
    animator = game_object().get_component<platform::Animator>();
    camera = scene().find_with_tag(kMainCameraTag);
    targets.clear();
    for (platform::GameObject* enemy : scene().find_all_with_tag(kEnemyTag))
        targets.emplace_back(enemy);
    // Full health grows by 50 per stage from a base of 300, so stage 4 gives 500.
    // HitController::revive uses the same formula, so the two must change together.
    hit_controller->set_health(platform::math::saturate_to_int(
        std::int64_t{ProgressStore::instance->get_stage()} * 50 + 300));
    animator->on_animator_ik.add(*this, [this](int layer) { point_head(layer); });
}

void MeleeHero::on_update() {
    // The joystick, turned by the camera's yaw. Without a joystick there is no input.
    float h = 0.0f, v = 0.0f;
    if (joystick) {
        h = joystick->horizontal;
        v = joystick->vertical;
    }
    const float camera_yaw = camera ? camera->transform().euler_angles().y : 0.0f;
    // Only the camera's yaw is applied, so its pitch cannot tilt the walking direction out of the
    // ground plane. Normalising drops the stick's deflection, which walk_strength carries
    // separately.
    input_direction = platform::math::rotate(platform::math::euler({0.0f, camera_yaw, 0.0f}),
                                             platform::math::normalized({h, 0.0f, v}));
    // The larger axis decides the strength: a deflection of 0.08 walks at 0.08, while 0.3 already
    // walks at the full 1.0.
    const float s = std::max(std::abs(h), std::abs(v));
    walk_strength = s <= kWalkDeflection ? s : 1.0f;

    // The look point follows the target, blending in after a change.
    const platform::Transform& body = game_object().transform();
    const platform::Vec3 desired =
        target ? target->transform().position() : body.transform_point(kIdleLookPoint);
    if (look_blend_timer > 0.0f) {
        look_blend_timer -= time().delta_time();
        // With 0.5 s left on the timer, k is (2.0 - 0.5) * 0.5 = 0.75. The clamp covers the frame
        // in which the timer drops below zero. Each lerp starts from the previous frame's look
        // point, so the approach is faster than linear.
        const float k = std::clamp((kLookBlendSeconds - look_blend_timer) * 0.5f, 0.0f, 1.0f);
        look_point = platform::math::lerp(look_point, desired, k);
    } else {
        look_point = desired;
    }

    // Locomotion only while a fight runs: once it stops, the hero stops walking too, rather
    // than running on at the pace the stick last gave him.
    if (!GameManager::fight_running) {
        animator->set_float("velocity", 0.0f);
        if (sword_trail) sword_trail->emitting = false;
        return;
    }
    animator->set_float(
        "direction",
        platform::math::signed_angle(body.forward(), input_direction, platform::vec3::up) / 180.0f);
    animator->set_float("velocity", walk_strength);
    // The old value has to be saved before the refresh, since the miss sound depends on the change
    // from attacking to not attacking. The victim list is still filled at that moment because only
    // start_swing clears it.
    const bool was_attacking = attacking;
    attacking = animator->current_state(0).is_tag(kAttackStateTag);
    // A swing that ends having hurt no one missed.
    if (was_attacking && !attacking && hit_controller && hit_controller->hurt_this_swing.empty())
        play_sound(scene(), sounds::kMiss);
    if (sword_trail) sword_trail->emitting = attacking;
}

void MeleeHero::on_after_update() {
    if (!GameManager::fight_running) return;
    // A swing without a target keeps the way it was started.
    if (!target && attacking) return;
    platform::Transform& body = game_object().transform();
    // A target takes precedence over the stick; with neither, the current forward is kept and the
    // body does not turn.
    platform::Vec3 way = body.forward();
    if (target)
        way = target->transform().position() - body.position();
    else if (walk_strength > 0.0f)
        way = input_direction;
    turn_to_face(body, way, time().delta_time());
}

void MeleeHero::point_head(int layer) {
    (void)layer;
    if (!head_look || !animator) return;
    animator->set_look_at_weight(1.0f, 0.5f);
    animator->set_look_at_position(look_point);
}

void MeleeHero::set_experience(int points, int points_to_fill) {
    experience = points;
    max_experience = points_to_fill;
    game_object().get_component<MeleeLinks>()->health_bars->set_experience_bar();
}

void MeleeHero::update_experience(int points) {
    experience = points;
    game_object().get_component<MeleeLinks>()->health_bars->update_experience_bar();
}

void MeleeHero::reset_ragdoll_pose() {
    const std::vector<platform::GameObject*> parts = ragdoll->children();
    const std::size_t n =
        std::min({parts.size(), ragdoll_positions.size(), ragdoll_rotations.size()});
    // The shortest of the three lists bounds the loop, so a change in the number of children
    // cannot index past the saved poses.
    for (std::size_t i = 0; i < n; ++i) {
        parts[i]->transform().set_position(ragdoll_positions[i]);
        parts[i]->transform().set_euler_angles(ragdoll_rotations[i]);
    }
}

// HitController::take_hit calls this on the victim, so it is damage received. At stage 3 the
// bounds passed to the random range are 40 and 50.
int MeleeHero::hit_damage() {
    const std::int64_t m = ProgressStore::instance->get_stage();
    return platform::Random::global().range(platform::math::saturate_to_int(5 * m + 25),
                                            platform::math::saturate_to_int(5 * m + 35));
}

void MeleeHero::attack() {
    // The attack control shows in the frame the fighter is switched on, before the fighter's
    // first frame has found its animator: a press then swings at nothing.
    if (!animator || !hit_controller) return;
    const platform::AnimatorStateInfo state = animator->current_state(0);
    // A new swing may chain out of the current one once that is more than half played. The
    // attacking check keeps other states, such as a half-played walk, from qualifying by their
    // time alone.
    const bool may_swing = state.is_name("Default") || (state.normalized_time > 0.5f && attacking);
    if (!may_swing || running || !GameManager::fight_running) return;
    animator->set_bool("side", !animator->get_bool("side"));
    animator->set_integer("number", platform::Random::global().range(1, 3));
    animator->set_trigger("attack");
    // Clearing the victims lets this swing hurt enemies that the previous one already hit; can_hit
    // refuses those still listed.
    hit_controller->start_swing();
    play_sound(scene(), sounds::kSwing);
}

void MeleeHero::die() {
    GameManager& manager = *GameManager::instance;
    manager.camera_director->start_slow_motion();
    manager.enemy_ring->stop_enemies();
    GameManager::fight_running = false;
    // The wait runs in real time, so a changed time scale does not stretch the two seconds.
    start_routine(end_fight_after_delay(), "EndFight");
}

platform::Routine MeleeHero::end_fight_after_delay() {
    co_await platform::WaitForSecondsRealtime{kEndAfterRealSeconds};
    GameManager::instance->end_fight(false);
}

void MeleeHero::find_target() {
    if (running) {
        find_target_timer = 0.0f;
        focused = false;
        target = nullptr;
        look_blend_timer = kLookBlendSeconds;
        return;
    }
    // The countdown advances by one frame's time per call, so the interval holds only when this is
    // called once a frame.
    if (find_target_timer > 0.0f) {
        find_target_timer -= time().delta_time();
        return;
    }
    if (targets.empty())
        for (platform::GameObject* enemy : scene().find_all_with_tag(kEnemyTag))
            targets.emplace_back(enemy);

    // The nearest live enemy strictly within range; the first found on a tie.
    const platform::Vec3 here = game_object().transform().position();
    HitController* nearest = nullptr;
    // Starting from the range makes one comparison do both jobs: enemies at 1.5 m and 1.2 m yield
    // the latter, and one at exactly 2.0 m is refused.
    float best = kFocusRange;
    for (const platform::Ref<platform::GameObject>& candidate : targets) {
        if (!candidate) continue;  // destroyed since the list was filled
        HitController* hc = candidate->get_component<HitController>();
        if (!hc || hc->is_dead()) continue;
        const float d = platform::math::distance(here, candidate->transform().position());
        if (d < best) {
            best = d;
            nearest = hc;
        }
    }
    focused = nearest != nullptr;
    target = nearest ? nearest->head : platform::Ref<platform::GameObject>();
    // The blend restarts with every completed search, even if the same enemy is found again. With
    // searches about 0.2 s apart the timer falls only to about 1.8, so k stays near 0.1 or below
    // and the look point trails its goal softly.
    look_blend_timer = kLookBlendSeconds;
    find_target_timer = kFindTargetEvery;
}

// The choice lasts until find_target next completes a search or runs while running is set, as both
// overwrite target.
void MeleeHero::change_target(const platform::Ref<platform::GameObject>& new_target) {
    target = new_target;
    look_blend_timer = kLookBlendSeconds;
}

}  // namespace dojo
