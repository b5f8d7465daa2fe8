/*
 * Swaps arenas under one holder object and drops healing pickups under that same holder, so
 * clearing it for a new arena removes a leftover pickup too. A repeating schedule calls
 * place_heal_pickup, which draws spots around the hero and tests them against the four safe-area
 * markers. The holder, markers and templates have to be set before these calls, as they are used
 * unchecked.
 */
#include "arena/arena_generator.h"

#include <cmath>
#include <string>

#include "game/game_manager.h"
#include "game/tags.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/math.h"
#include "platform/math/portable_math.h"
#include "platform/math/random.h"
#include "platform/tween/object_tweens.h"

namespace dojo {

namespace {

constexpr float kPickupEverySeconds = 15.0f;
constexpr int kPickupAttempts = 100;

}  // namespace

void ArenaGenerator::on_created() {
    instance = this;
}

// A bad id is logged and leaves the present arena standing: with two templates, 0 and 1 pass while
// -1 and 2 do not.
void ArenaGenerator::generate_arena(int id) {
    if (id < 0 || id >= static_cast<int>(arena_templates.size())) {
        platform::Log::error("ArenaGenerator: no arena template " + std::to_string(id) +
                             " (environmentPrefabs holds " +
                             std::to_string(arena_templates.size()) + ")");
        return;
    }
    // The old arena and any pickup go.
    for (platform::GameObject* old : arena_holder->children()) scene().destroy(*old);
    platform::GameObject& arena = scene().spawn(*arena_templates[id], &*arena_holder);
    current_arena = arena.get_component<Arena>();
    arena.transform().set_local_position(platform::vec3::zero);
}

// `pos.y` carries world z. The markers are read afresh on each call, so moving one takes effect at
// once.
bool ArenaGenerator::inside_safe_area(platform::Vec2 pos) const {
    const float min_x = safe_area_right->transform().position().x;
    const float max_x = safe_area_left->transform().position().x;
    const float min_z = safe_area_top->transform().position().z;
    const float max_z = safe_area_bottom->transform().position().z;
    return pos.x >= min_x && pos.x <= max_x && pos.y >= min_z && pos.y <= max_z;
}

// Each call adds a further schedule; the ids are collected so that one stop ends them all.
void ArenaGenerator::start_heal_pickups() {
    pickup_schedules_.ids.push_back(scene().invoke_repeating(
        *this, [this] { place_heal_pickup(); }, kPickupEverySeconds, kPickupEverySeconds));
}

void ArenaGenerator::stop_heal_pickups() {
    for (std::uint64_t id : pickup_schedules_.ids) scene().cancel_invoke(id);
    pickup_schedules_.ids.clear();
}

void ArenaGenerator::place_heal_pickup() {
    // At most one pickup at a time.
    for (platform::GameObject* child : arena_holder->children())
        if (child->compare_tag(kHealTag)) scene().destroy(*child);

    // A spot 3 or 4 m from the hero; the last try stands when none is in the safe area.
    const platform::Vec3 hero = GameManager::instance->hero_root->transform().position();
    platform::Random& random = platform::Random::global();
    float x = hero.x;
    float z = hero.z;
    for (int attempt = 0; attempt < kPickupAttempts; ++attempt) {
        // The upper bounds are left out, giving whole degrees 0 to 359 and a radius of 3 or 4.
        // With the hero at x 5 and the right-hand limit at 7.5, angle 0 and radius 3 give x 8 and
        // another try; angle 180 gives x 2, which fits.
        const int a = random.range(0, 360);
        const int r = random.range(3, 5);
        const float radians = glm::radians(static_cast<float>(a));
        x = hero.x + static_cast<float>(r) * platform::math::cos(radians);
        z = hero.z + static_cast<float>(r) * platform::math::sin(radians);
        if (inside_safe_area({x, z})) break;
    }

    scene().spawn(*heal_pickup_template, platform::Vec3(x, 0.5f, z),
                  platform::math::euler(90.0f, 0.0f, 0.0f), &*arena_holder);
}

void ArenaGenerator::sink_and_destroy(const platform::Ref<platform::GameObject>& go) {
    if (!go) return;
    platform::Scene& world = scene();
    // Axis 1 is height. The callback holds its own reference and tests it again, since the object
    // may be gone before the second is over.
    platform::tweens::local_move_axis(*go, 1, -1.5f, 1.0f)
        .ease(platform::Ease::OutBounce)
        .on_complete([go, &world] {
            if (go) world.destroy(*go);
        });
}

}  // namespace dojo
