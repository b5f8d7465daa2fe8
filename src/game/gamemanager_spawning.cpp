// The manager's every-frame work and its three enemy spawners, with the level tables that pace
// them. The three spawners share the one countdown `timeRemaining`.

#include <cmath>
#include <cstdint>

#include "arena/environment_manager.h"
#include "enemies/enemy_movement.h"
#include "game/gamemanager.h"
#include "melee/redirector.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "progress/player_preferences.h"

namespace dojo {

namespace {

constexpr int kPlacementTries = 100;
constexpr std::size_t kMaxNormalChildren = 2;  // the Normal spawner stops above this
constexpr float kDropHeight = 5.0f;
constexpr float kRingRadius = 50.0f;
constexpr float kRingOffsetDegrees = 50.0f;
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

int RandomInt(int min, int max) {
    return platform::Random::global().range(min, max);
}

// A radius of [min, max) units on one side or the other, each side with even odds.
int RandomSidedRadius(int min, int max) {
    int r = RandomInt(min, max);
    if (RandomInt(0, 2) == 0) r = RandomInt(-(max - 1), -(min - 1));
    return r;
}

}  // namespace

void Gamemanager::on_update() {
    const float dt = time().delta_time();
    // 1.
    if (comboTime > 0.0f) comboTime -= dt;
    // 2. to 4. One countdown for all: with two spawners on it falls twice per frame.
    if (timerStarted && SpawnDue(dt)) SpawnObject(0);
    if (timerStarted2 && SpawnDue(dt)) SpawnObject2();
    if (timerStarted3 && SpawnDue(dt)) SpawnObject3();
}

bool Gamemanager::SpawnDue(float dt) {
    if (timeRemaining > 0.0f) {
        timeRemaining -= dt;
        return false;
    }
    return true;
}

void Gamemanager::SpawnObject(int enemyId) {
    (void)enemyId;  // the kind is drawn by getRandomEnemy
    // 1. A full container still restarts the countdown.
    timeRemaining = TotaltimeRemaining;
    // 2.
    if (enemiesGo->child_count() > kMaxNormalChildren) return;
    // 3.
    const platform::Ref<platform::GameObject> templ = getRandomEnemy();
    // 4. After 100 rejections the last candidate stands.
    const platform::Vec3 hero = myCharacter->transform().position();
    int r = 0;
    float x = hero.x;
    float z = hero.z;
    for (int attempt = 0; attempt < kPlacementTries; ++attempt) {
        const float theta = static_cast<float>(RandomInt(-45, 45)) * kDegToRad;
        r = RandomSidedRadius(3, 7);
        x = hero.x + std::cos(theta) * static_cast<float>(r);
        z = hero.z + std::sin(theta) * static_cast<float>(r);
        if (environmentManager::instance->InsideSafeArea({x, z})) break;
    }
    // 5.
    platform::GameObject& copy =
        scene().spawn(*templ, platform::Vec3(x, hero.y, z), platform::identity_rotation());
    // 6.
    if (r >= 0)
        leftEnemy = copy;
    else
        rightEnemy = copy;
    // 7.
    copy.set_parent(&*enemiesGo);
    // 8.
    RegisterWithRing(copy);
    // 9.
    timeRemaining = TotaltimeRemaining;
}

void Gamemanager::SpawnObject2() {
    // 1. and 2.
    const int r = RandomSidedRadius(14, 18);
    const float theta = static_cast<float>(RandomInt(-45, 45)) * kDegToRad;
    // 3.
    const platform::Ref<platform::GameObject> templ = getRandomEnemy();
    // 4. Around the world origin, where the hero and the sword stand.
    const float heroY = myCharacter->transform().position().y;
    const platform::Vec3 at(std::cos(theta) * static_cast<float>(r), heroY + kDropHeight,
                            std::sin(theta) * static_cast<float>(r));
    platform::GameObject& copy = scene().spawn(*templ, at, platform::identity_rotation());
    // 5. and 6.
    enemyMovement* movement = copy.get_component<enemyMovement>();
    if (movement != nullptr) movement->right = r < 0;
    copy.set_parent(&*enemiesGo);
    // 7. It drops to the ground, then runs in. The routine is the copy's own, so it goes when a
    // new fight clears the copy away in mid-drop.
    if (movement != nullptr)
        movement->start_routine(movement->StartJumpAnim(heroY));
    else
        platform::Log::error("Gamemanager: enemy template \"" + templ->name() +
                             "\" has no enemyMovement; the dropped enemy stays where it is");
    // 8.
    timeRemaining = TotaltimeRemaining;
}

void Gamemanager::SpawnObject3() {
    // 1. On the x-z plane.
    const platform::Vec3 middle = center->transform().position();
    const platform::Vec3 hero = character->transform().position();
    float a = AngleTo({middle.x, middle.z}, {hero.x, hero.z});
    // 2.
    const bool added = RandomInt(0, 2) == 1;
    a += added ? kRingOffsetDegrees : -kRingOffsetDegrees;
    // 3.
    const platform::Ref<platform::GameObject> templ = getRandomEnemy();
    // 4.
    const platform::Vec2 offset = GetUnitOncircle(a, kRingRadius);
    const platform::Vec3 at(middle.x + offset.x, myCharacter->transform().position().y,
                            middle.z + offset.y);
    platform::GameObject& copy = scene().spawn(*templ, at, platform::identity_rotation());
    // 5.
    if (enemyMovement* movement = copy.get_component<enemyMovement>()) movement->right = !added;
    // 6.
    copy.set_parent(&*enemiesGo);
    // 7.
    timeRemaining = TotaltimeRemaining;
}

void Gamemanager::RegisterWithRing(platform::GameObject& copy) {
    // Only melee enemies (a link record naming their enemy controller) can stand in the ring;
    // a tap-fight enemy walks in on its own.
    const Redirector* link = copy.get_component<Redirector>();
    if (link == nullptr || !link->enemyController) return;
    enemyController->AddEnemy(static_cast<int>(enemyController->enemies.size()), copy);
}

platform::Ref<platform::GameObject> Gamemanager::getRandomEnemy() {
    const int level = PlayerPreferences::instance->GetLevel();
    const int n = RandomInt(1, 101);
    if (n < 80 - 10 * std::int64_t{level}) return enemy.at(0);  // a save's level may be any int
    // The second and third kinds share the rest evenly.
    return RandomInt(1, 3) == 2 ? enemy.at(1) : enemy.at(2);
}

float Gamemanager::getTimeByLevel() {
    switch (PlayerPreferences::instance->GetLevel()) {
        case 0:
            return 80.0f;
        case 1:
            return 50.0f;
        case 2:
            return 30.0f;
        default:
            return 20.0f;
    }
}

float Gamemanager::getMinByLevel() {
    switch (PlayerPreferences::instance->GetLevel()) {
        case 0:
            return 2.5f;
        case 1:
            return 2.0f;
        case 2:
            return 1.7f;
        default:
            return 0.8f;
    }
}

platform::Vec2 Gamemanager::GetUnitOncircle(float angleDegrees, float radius) {
    const float a = angleDegrees * kDegToRad;
    return {std::cos(a) * radius, std::sin(a) * radius};
}

float Gamemanager::AngleTo(platform::Vec2 this_, platform::Vec2 to) {
    float degrees = std::atan2(to.y - this_.y, to.x - this_.x) * kRadToDeg;
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees;
}

}  // namespace dojo
