#pragma once
// Records the blade trails' paths as they are drawn. After the frame's animation it takes, for
// every emitting BladeTrail, where its tip and base are with the limbs posed the way the
// renderer poses them, so that a trail follows the blade the player sees, with or without a
// window. It reads the scene and writes only the trails' samples.

#include <cstdint>
#include <vector>

#include "platform/core/scene_module.h"

namespace platform {
class BladeTrail;
}

namespace render {

class BladeTrailSampler : public platform::SceneModule {
  public:
    explicit BladeTrailSampler(platform::Scene& scene) : scene_(scene) {}

    void animate(float delta_seconds) override;

    /// Records one sample of `trail` now: its tip and base as drawn.
    static void sample(platform::BladeTrail& trail, double now);

  private:
    platform::Scene& scene_;
    // The scene's trails, found again only when its structure changes.
    std::vector<platform::BladeTrail*> trails_;
    std::uint64_t found_at_version_ = ~std::uint64_t{0};
};

}  // namespace render
