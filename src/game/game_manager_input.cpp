// Tap input of the tap fights: a tap turns the hero to a side (Normal) or dashes him at the
// tapped enemy (GuardSword), opens his strike window and plays one of three attacks; and
// the sword's trail drawn for each strike.

#include <array>
#include <string_view>

#include "game/game_manager.h"
#include "game/sound_names.h"
#include "game/sounds.h"
#include "game/tags.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/tween/object_tweens.h"

namespace dojo {

namespace {

constexpr float kTapRayLength = 100.0f;
constexpr float kDashOffset = 5.0f;
constexpr float kDashSeconds = 0.2f;
constexpr float kTrailSeconds = 1.0f;
constexpr std::array<std::string_view, 3> kAttackTriggers = {"Attack1Trigger", "Attack2Trigger",
                                                             "AttackKick1Trigger"};

// The position (pixels) of a tap that began this frame, if one did.
bool tap_began(const platform::Scene& scene, platform::Vec2& at) {
    const platform::Input* input = platform::Input::of(scene);
    if (input == nullptr || !input->pointer_pressed_this_frame()) return false;
    at = input->pointer_position();
    return true;
}

}  // namespace

void GameManager::normal_tap_input() {
    // Not while a strike window is open or cooling down.
    if (!fight_running) return;
    if (hero_contacts->strike_state != HeroStrike::State::Idle) return;
    if (hero_contacts->cooldown_left > 0.0f) return;
    platform::Vec2 tap;
    if (!tap_began(scene(), tap)) return;
    begin_strike();
    // Never the same attack twice in a row.
    int k = platform::Random::global().range(0, 3);
    if (k == previous_attack_) k = (k + 1) % 3;
    previous_attack_ = k;
    // A tap on the right half faces -x, on the left half (its middle included) +x.
    const platform::Input* input = platform::Input::of(scene());
    const int half = input->screen_width() / 2;
    const float yaw = tap.x > static_cast<float>(half) ? -90.0f : 90.0f;
    hero_body->transform().set_euler_angles({0.0f, yaw, 0.0f});
    hero_animator->set_trigger(kAttackTriggers[static_cast<std::size_t>(k)]);
}

void GameManager::guard_sword_tap_input() {
    if (!fight_running) return;
    platform::Vec2 tap;
    if (!tap_began(scene(), tap)) return;
    const platform::Camera* camera = platform::Camera::main(scene());
    auto* physics = scene().module<platform::PhysicsWorld>();
    if (camera == nullptr || physics == nullptr) {
        platform::Log::error("GameManager: a tap needs a main camera and physics to find enemies");
        return;
    }
    const platform::Ray ray = camera->screen_point_to_ray(tap);
    const auto hits = physics->raycast_all(ray.origin, ray.direction, kTapRayLength);
    // Every tapped enemy along the ray, in the order the ray met them.
    for (const platform::RaycastHit& hit : hits) {
        if (hit.game_object == nullptr || !hit.game_object->compare_tag(kEnemyTapTargetTag))
            continue;
        platform::GameObject* enemy_object = hit.game_object->parent();
        if (enemy_object == nullptr) continue;
        begin_strike();
        // On the enemy's side towards the sword, 5 m off.
        const platform::Vec3 target = enemy_object->transform().position();
        const float sword_x = guarded_sword ? guarded_sword->transform().position().x : 0.0f;
        const float d = target.x < sword_x ? kDashOffset : -kDashOffset;
        hero_root->transform().set_position({target.x + d, target.y, target.z});
        hero_root->transform().look_at(target);
        platform::tweens::move_axis(*hero_root, 0, target.x, kDashSeconds);
        const int k = platform::Random::global().range(0, 3);
        hero_animator->set_trigger(kAttackTriggers[static_cast<std::size_t>(k)]);
    }
}

void GameManager::attack() {
    hero_fighter->attack();
}

void GameManager::begin_strike() {
    hero_animator->set_speed(1.0f);
    // The strike window of the Character on the hero's root.
    HeroStrike* hero = hero_root->get_component<HeroStrike>();
    (hero != nullptr ? *hero : *hero_contacts).open_strike_window();
    trail_routine = start_routine(show_trails(), "StartTrail");
    play_sound(scene(), sounds::kSwing);
}

platform::Routine GameManager::show_trails() {
    // The field still holds the previous strike's trail here.
    stop_routine(trail_routine);
    if (sword_trail) sword_trail->emitting = true;
    co_await platform::WaitForSeconds{kTrailSeconds};
    if (sword_trail) sword_trail->emitting = false;
}

}  // namespace dojo
