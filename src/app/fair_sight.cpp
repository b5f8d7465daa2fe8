/*
 * Rebuilds the list behind ready() at each look(), while the sightings last from call to call and
 * hold when each enemy first showed. An enemy is listed only if it shows now and its sighting is
 * old enough. Leaving the screen does not end a sighting, so an enemy that returns later needs no
 * new reaction time.
 */
#include "app/fair_sight.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/screen_bounds.h"

namespace app {

void FairSight::look(const platform::Scene& scene, const platform::GameObject& enemies,
                     double now) {
    // Cleared before the camera check, so without a camera the list is empty rather than stale.
    ready_.clear();
    // Enemies gone from the scene are forgotten.
    std::erase_if(sightings_, [](const Sighting& m) { return !m.enemy; });
    const platform::Camera* camera = platform::Camera::viewing(scene);
    if (!camera) return;
    const platform::Vec2 screen = camera->screen_size();
    for (platform::GameObject* enemy : enemies.children()) {
        if (enemy->destroy_pending() || !enemy->active_in_hierarchy()) continue;
        // The body the player looks at; what hangs from it (a rope, an indicator) is no enemy.
        const platform::GameObject* body = enemy->find_child("Ragdoll");
        const platform::ScreenBounds shown =
            platform::screen_bounds(*camera, body ? *body : *enemy);
        if (!shown.partly_within(screen)) continue;
        auto known = std::find_if(sightings_.begin(), sightings_.end(),
                                  [&](const Sighting& m) { return m.enemy.get() == enemy; });
        if (known == sightings_.end()) {
            sightings_.push_back({enemy, now});
            continue;
        }
        // First seen at 10.0, an enemy is passed over at 10.2 and listed from 10.25.
        if (now - known->first_seen < kReactionSeconds) continue;
        const platform::Rect visible{glm::max(shown.rect.min, platform::Vec2(0.0f)),
                                     glm::min(shown.rect.max, screen)};
        ready_.push_back({enemy, visible});
    }
}

}  // namespace app
