/*
 * Walks the scene's trails once a frame: an enabled, emitting one has its blade's tip and base
 * carried through the blade's world matrix and the pose delta of the limb holding it, while an
 * enabled one that no longer emits only expires.
 */
#include "render/blade_trail_sampler.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/blade_trail.h"
#include "render/character_pose.h"

namespace render {

void BladeTrailSampler::sample(platform::BladeTrail& trail, double now) {
    const platform::GameObject& blade = trail.game_object();
    // The blade moves with the limb that holds it: only that limb of its character is posed.
    platform::Mat4 world = blade.transform().local_to_world();
    // The delta acts in world space, so it multiplies on the left; with no animator or posed part
    // above the blade, the plain matrix stands.
    if (const auto* animator = blade.get_component_in_parent<platform::Animator>())
        if (const std::optional<platform::Mat4> delta = posed_delta_at(*animator, blade))
            world = *delta * world;
    trail.add_sample(platform::Vec3(world * platform::Vec4(trail.tip, 1.0f)),
                     platform::Vec3(world * platform::Vec4(trail.base, 1.0f)), now);
}

void BladeTrailSampler::animate(float delta_seconds) {
    (void)delta_seconds;
    const double now = scene_.time().time();
    for (platform::BladeTrail* trail : trails_.find(scene_)) {
        if (!trail->enabled()) continue;
        if (trail->emitting)
            sample(*trail, now);
        else
            trail->expire(now);
    }
}

}  // namespace render
