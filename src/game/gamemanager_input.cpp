// Tap input of the tap fights: a tap turns the hero to a side (Normal) or dashes him at the
// tapped enemy (ProtectToSword), opens his strike window and plays one of three attacks; and
// the sword trails shown for each strike.

#include <array>
#include <string_view>

#include "game/gamemanager.h"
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
bool TapBegan(const platform::Scene& scene, platform::Vec2& at) {
    const platform::Input* input = platform::Input::of(scene);
    if (input == nullptr || !input->pointer_pressed_this_frame()) return false;
    at = input->pointer_position();
    return true;
}

}  // namespace

void Gamemanager::NormalInput() {
    // 1. Not while a strike window is open or cooling down.
    if (!start) return;
    if (characterScript->myDirection != Character::Direction::Stop) return;
    if (characterScript->wait > 0.0f) return;
    platform::Vec2 tap;
    if (!TapBegan(scene(), tap)) return;
    // 2. to 4.
    BeginStrike();
    // 5. Never the same attack twice in a row.
    int k = platform::Random::global().range(0, 3);
    if (k == preAttack) k = (k + 1) % 3;
    preAttack = k;
    // 6. A tap on the right half faces -x, on the left half (its middle included) +x.
    const platform::Input* input = platform::Input::of(scene());
    const int half = input->screen_width() / 2;
    const float yaw = tap.x > static_cast<float>(half) ? -90.0f : 90.0f;
    character->transform().set_euler_angles({0.0f, yaw, 0.0f});
    // 7.
    animator->set_trigger(kAttackTriggers[static_cast<std::size_t>(k)]);
}

void Gamemanager::ProtectToSwordInput() {
    // 1.
    if (!start) return;
    platform::Vec2 tap;
    if (!TapBegan(scene(), tap)) return;
    // 2.
    const platform::Camera* camera = platform::Camera::main(scene());
    auto* physics = scene().module<platform::PhysicsWorld>();
    if (camera == nullptr || physics == nullptr) {
        platform::Log::error("Gamemanager: a tap needs a main camera and physics to find enemies");
        return;
    }
    const platform::Ray ray = camera->screen_point_to_ray(tap);
    const auto hits = physics->raycast_all(ray.origin, ray.direction, kTapRayLength);
    // 3. Every tapped enemy along the ray, in the order the ray met them.
    for (const platform::RaycastHit& hit : hits) {
        if (hit.game_object == nullptr || !hit.game_object->compare_tag("protectEnemy")) continue;
        platform::GameObject* enemyObject = hit.game_object->parent();
        if (enemyObject == nullptr) continue;
        // 3.2.
        BeginStrike();
        // 3.3. On the enemy's side towards the sword, 5 m off.
        const platform::Vec3 target = enemyObject->transform().position();
        const float swordX = Sword ? Sword->transform().position().x : 0.0f;
        const float d = target.x < swordX ? kDashOffset : -kDashOffset;
        myCharacter->transform().set_position({target.x + d, target.y, target.z});
        // 3.4.
        myCharacter->transform().look_at(target);
        // 3.5.
        platform::tweens::move_axis(*myCharacter, 0, target.x, kDashSeconds);
        // 3.6.
        const int k = platform::Random::global().range(0, 3);
        animator->set_trigger(kAttackTriggers[static_cast<std::size_t>(k)]);
    }
}

void Gamemanager::Attack() {
    fighterController->Attack();
}

void Gamemanager::BeginStrike() {
    animator->set_speed(1.0f);
    // The strike window of the Character on the hero's root.
    Character* hero = myCharacter->get_component<Character>();
    (hero != nullptr ? *hero : *characterScript).Move();
    trailCoroutine = start_routine(StartTrail(), "StartTrail");
}

platform::Routine Gamemanager::StartTrail() {
    // 1. The field still holds the previous strike's trail here.
    stop_routine(trailCoroutine);
    leftTrail->set_active(true);
    rightTrail->set_active(true);
    // 2.
    co_await platform::WaitForSeconds{kTrailSeconds};
    // 3.
    leftTrail->set_active(false);
    rightTrail->set_active(false);
}

}  // namespace dojo
