#pragma once
// One whole frame: the 3D scene, its effects (sparks, blade trails, an edge tint), then the
// interface over it.

#include <memory>

#include "platform/core/result.h"
#include "render/frame_stats.h"

namespace platform {
class Scene;
}

namespace render {

class EffectsRenderer;
class SceneRenderer;
class UiRenderer;

class FrameRenderer {
  public:
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// Sets up the renderers; needs a current GL context.
    platform::Status init();
    /// Draws `scene` into the bound framebuffer of `width` x `height` pixels.
    void render(platform::Scene& scene, int width, int height);
    /// Draw calls and triangles of the last frame (3D, effects and interface), and its
    /// milliseconds.
    FrameStats stats() const { return stats_; }

  private:
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<EffectsRenderer> effects_;
    std::unique_ptr<UiRenderer> ui_;
    FrameStats stats_;
};

}  // namespace render
