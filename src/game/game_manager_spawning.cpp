// The manager's every-frame work and its three enemy spawners, with the level tables that pace
// them. The three spawners share the one countdown `spawn_countdown`.

#include <cmath>
#include <cstdint>

#include "arena/arena_generator.h"
#include "enemies/tap_enemy.h"
#include "game/game_manager.h"
#include "melee/melee_links.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/portable_math.h"
#include "platform/math/random.h"
#include "progress/progress_store.h"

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

int random_int(int min, int max) {
    return platform::Random::global().range(min, max);
}

// A radius of [min, max) units on one side or the other, each side with even odds.
int random_sided_radius(int min, int max) {
    int r = random_int(min, max);
    if (random_int(0, 2) == 0) r = random_int(-(max - 1), -(min - 1));
    return r;
}

}  // namespace

void GameManager::on_update() {
    const float dt = time().delta_time();
    if (combo_time_left > 0.0f) combo_time_left -= dt;
    // One countdown for all: with two spawners on it falls twice per frame.
    if (beside_hero_spawner_on && spawn_due(dt)) spawn_beside_hero(0);
    if (drop_in_spawner_on && spawn_due(dt)) spawn_drop_in();
    if (ring_spawner_on && spawn_due(dt)) spawn_on_ring();
}

bool GameManager::spawn_due(float dt) {
    if (spawn_countdown > 0.0f) {
        spawn_countdown -= dt;
        return false;
    }
    return true;
}

void GameManager::spawn_beside_hero(int enemy_id) {
    (void)enemy_id;  // the kind is drawn by random_enemy_template
    // A full container still restarts the countdown.
    spawn_countdown = spawn_interval;
    if (enemy_container->child_count() > kMaxNormalChildren) return;
    const platform::Ref<platform::GameObject> templ = random_enemy_template();
    // After 100 rejections the last candidate stands.
    const platform::Vec3 hero = hero_root->transform().position();
    int r = 0;
    float x = hero.x;
    float z = hero.z;
    for (int attempt = 0; attempt < kPlacementTries; ++attempt) {
        const float theta = static_cast<float>(random_int(-45, 45)) * kDegToRad;
        r = random_sided_radius(3, 7);
        x = hero.x + platform::math::cos(theta) * static_cast<float>(r);
        z = hero.z + platform::math::sin(theta) * static_cast<float>(r);
        if (ArenaGenerator::instance->inside_safe_area({x, z})) break;
    }
    platform::GameObject& copy =
        scene().spawn(*templ, platform::Vec3(x, hero.y, z), platform::identity_rotation());
    if (r >= 0)
        left_enemy = copy;
    else
        right_enemy = copy;
    copy.set_parent(&*enemy_container);
    register_with_ring(copy);
    spawn_countdown = spawn_interval;
}

void GameManager::spawn_drop_in() {
    const int r = random_sided_radius(14, 18);
    const float theta = static_cast<float>(random_int(-45, 45)) * kDegToRad;
    const platform::Ref<platform::GameObject> templ = random_enemy_template();
    // Around the world origin, where the hero and the sword stand.
    const float hero_y = hero_root->transform().position().y;
    const platform::Vec3 at(platform::math::cos(theta) * static_cast<float>(r),
                            hero_y + kDropHeight,
                            platform::math::sin(theta) * static_cast<float>(r));
    platform::GameObject& copy = scene().spawn(*templ, at, platform::identity_rotation());
    TapEnemy* movement = copy.get_component<TapEnemy>();
    if (movement != nullptr) movement->from_right = r < 0;
    copy.set_parent(&*enemy_container);
    // It drops to the ground, then runs in. The routine is the copy's own, so it goes when a
    // new fight clears the copy away in mid-drop.
    if (movement != nullptr)
        movement->start_routine(movement->drop_in(hero_y));
    else
        platform::Log::error("GameManager: enemy template \"" + templ->name() +
                             "\" has no TapEnemy; the dropped enemy stays where it is");
    spawn_countdown = spawn_interval;
}

void GameManager::spawn_on_ring() {
    // On the x-z plane.
    const platform::Vec3 middle = arena_center->transform().position();
    const platform::Vec3 hero = hero_body->transform().position();
    float a = angle_to({middle.x, middle.z}, {hero.x, hero.z});
    const bool added = random_int(0, 2) == 1;
    a += added ? kRingOffsetDegrees : -kRingOffsetDegrees;
    const platform::Ref<platform::GameObject> templ = random_enemy_template();
    const platform::Vec2 offset = point_on_circle(a, kRingRadius);
    const platform::Vec3 at(middle.x + offset.x, hero_root->transform().position().y,
                            middle.z + offset.y);
    platform::GameObject& copy = scene().spawn(*templ, at, platform::identity_rotation());
    if (TapEnemy* movement = copy.get_component<TapEnemy>()) movement->from_right = !added;
    copy.set_parent(&*enemy_container);
    spawn_countdown = spawn_interval;
}

void GameManager::register_with_ring(platform::GameObject& copy) {
    // Only melee enemies (a link record naming their enemy controller) can stand in the ring;
    // a tap-fight enemy walks in on its own.
    const MeleeLinks* link = copy.get_component<MeleeLinks>();
    if (link == nullptr || !link->enemy) return;
    enemy_ring->add_enemy(static_cast<int>(enemy_ring->enemies.size()), copy);
}

platform::Ref<platform::GameObject> GameManager::random_enemy_template() {
    const int level = ProgressStore::instance->get_level();
    const int n = random_int(1, 101);
    if (n < 80 - 10 * std::int64_t{level})
        return enemy_templates.at(0);  // a save's level may be any int
    // The second and third kinds share the rest evenly.
    return random_int(1, 3) == 2 ? enemy_templates.at(1) : enemy_templates.at(2);
}

float GameManager::spawn_ramp_seconds() {
    switch (ProgressStore::instance->get_level()) {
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

float GameManager::min_spawn_interval() {
    switch (ProgressStore::instance->get_level()) {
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

platform::Vec2 GameManager::point_on_circle(float angle_degrees, float radius) {
    const float a = angle_degrees * kDegToRad;
    return {platform::math::cos(a) * radius, platform::math::sin(a) * radius};
}

float GameManager::angle_to(platform::Vec2 from, platform::Vec2 to) {
    float degrees = platform::math::atan2(to.y - from.y, to.x - from.x) * kRadToDeg;
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees;
}

}  // namespace dojo
