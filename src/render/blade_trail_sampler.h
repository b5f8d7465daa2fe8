#pragma once
// Records the blade trails' paths as they are drawn. After the frame's animation it takes, for
// every emitting BladeTrail, where its tip and base are with the limbs posed the way the
// renderer poses them, so that a trail follows the blade the player sees, with or without a
// window. It reads the scene and writes only the trails' samples.

#include "platform/core/component_search.h"
#include "platform/core/scene_module.h"
#include "platform/render/blade_trail.h"

namespace render {

class BladeTrailSampler : public platform::SceneModule {
  public:
    explicit BladeTrailSampler(platform::Scene& scene) : scene_(scene) {}

    void animate(float delta_seconds) override;

    /// Records one sample of `trail` now: its tip and base as drawn.
    static void sample(platform::BladeTrail& trail, double now);

  private:
    platform::Scene& scene_;
    // The scene's trails, looked for again only where its structure changes.
    platform::ComponentSearch<platform::BladeTrail> trails_;
};

}  // namespace render
