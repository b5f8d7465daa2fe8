#pragma once
// Draws the short-lived effects over the 3D scene, in its depth but without writing to it: the
// sparks of every SparkBursts and the swept bands of every BladeTrail in one batch, then the
// active ScreenVignette over the whole view. Sparks add their light; bands and the vignette
// blend over what is behind them.

#include <memory>

#include "platform/core/result.h"
#include "platform/math/vec.h"
#include "render/frame_stats.h"

namespace platform {
class Scene;
}

namespace render {

class EffectsRenderer {
  public:
    EffectsRenderer();
    ~EffectsRenderer();
    EffectsRenderer(const EffectsRenderer&) = delete;
    EffectsRenderer& operator=(const EffectsRenderer&) = delete;

    /// Compiles the shaders; needs a current GL context.
    platform::Status init();
    /// Draws the effects of `scene` seen through `view_projection` (the scene's own) into the
    /// bound framebuffer of `width` x `height` pixels; adds its draw calls and triangles to
    /// `stats`. Draws nothing when the view-projection is all zero (no scene was drawn).
    void draw(const platform::Scene& scene, const platform::Mat4& view_projection, int width,
              int height, FrameStats& stats);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace render
