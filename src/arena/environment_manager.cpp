/*
 * Keeps one arena at a time under environmentContent and, on a repeating schedule, one healing
 * pickup beside it. GenerateEnvironment empties that holder before it spawns, which takes the
 * pickup along with the old arena. invokeGenerate starts the schedule, invokeGenerate2 does the
 * placing with the help of InsideSafeArea, and CancelInvokeGenerate ends it.
 */
#include "arena/environment_manager.h"

#include <cmath>
#include <string>

#include "game/gamemanager.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/math.h"
#include "platform/math/random.h"
#include "platform/tween/object_tweens.h"

namespace dojo {

namespace {

constexpr float kPickupEverySeconds = 15.0f;
constexpr int kPickupAttempts = 100;

}  // namespace

void environmentManager::on_created() {
    instance = this;
}

void environmentManager::GenerateEnvironment(int id) {
    // Checked before anything is destroyed, so a bad id costs a log entry and not the arena in
    // play.
    if (id < 0 || id >= static_cast<int>(environmentPrefabs.size())) {
        platform::Log::error("environmentManager: no arena template " + std::to_string(id) +
                             " (environmentPrefabs holds " +
                             std::to_string(environmentPrefabs.size()) + ")");
        return;
    }
    // 1. The old arena and any pickup go.
    for (platform::GameObject* old : environmentContent->children()) scene().destroy(*old);
    // 2.
    platform::GameObject& arena = scene().spawn(*environmentPrefabs[id], &*environmentContent);
    currentEnvironment = arena.get_component<EnvironmentItem>();
    // Puts the arena at the holder's origin, whatever position the spawned copy came with.
    arena.transform().set_local_position(platform::vec3::zero);
}

// Compares `pos.y` with the z of top and bottom, as the vector holds ground coordinates. A spot
// right on an edge counts as inside.
bool environmentManager::InsideSafeArea(platform::Vec2 pos) const {
    const float min_x = right->transform().position().x;
    const float max_x = left->transform().position().x;
    const float min_z = top->transform().position().z;
    const float max_z = bottom->transform().position().z;
    return pos.x >= min_x && pos.x <= max_x && pos.y >= min_z && pos.y <= max_z;
}

void environmentManager::invokeGenerate() {
    schedules_.ids.push_back(scene().invoke_repeating(
        *this, [this] { invokeGenerate2(); }, kPickupEverySeconds, kPickupEverySeconds));
}

void environmentManager::CancelInvokeGenerate() {
    // Goes through all collected ids, because invokeGenerate may have run more than once; clearing
    // the list keeps a later call from cancelling them again.
    for (std::uint64_t id : schedules_.ids) scene().cancel_invoke(id);
    schedules_.ids.clear();
}

void environmentManager::invokeGenerate2() {
    // 1. At most one pickup at a time.
    for (platform::GameObject* child : environmentContent->children())
        if (child->compare_tag("heal")) scene().destroy(*child);

    // 2. A spot 3 or 4 m from the hero; the last try stands when none is in the safe area.
    const platform::Vec3 hero = Gamemanager::instance->myCharacter->transform().position();
    platform::Random& random = platform::Random::global();
    float x = hero.x;
    float z = hero.z;
    for (int attempt = 0; attempt < kPickupAttempts; ++attempt) {
        const int a = random.range(0, 360);
        const int r = random.range(3, 5);
        const float radians = glm::radians(static_cast<float>(a));
        // Angle 0 points along x and angle 90 along z: from a hero at (1, 2), angle 0 with radius
        // 4 gives (5, 2).
        x = hero.x + static_cast<float>(r) * std::cos(radians);
        z = hero.z + static_cast<float>(r) * std::sin(radians);
        if (InsideSafeArea({x, z})) break;
    }

    // 3.
    scene().spawn(*healObj, platform::Vec3(x, 0.5f, z), platform::math::euler(90.0f, 0.0f, 0.0f),
                  &*environmentContent);
}

// The reference is captured by value, so the callback can tell whether the object still exists
// when the tween completes.
void environmentManager::HideAndDestroy(platform::Ref<platform::GameObject> go) {
    if (!go) return;
    platform::Scene& world = scene();
    platform::tweens::local_move_axis(*go, 1, -1.5f, 1.0f)
        .ease(platform::Ease::OutBounce)
        .on_complete([go, &world] {
            if (go) world.destroy(*go);
        });
}

}  // namespace dojo
