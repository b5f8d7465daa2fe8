#pragma once
// One whole frame: the 3D scene, then the interface over it.

#include <memory>

#include "platform/core/result.h"
#include "render/frame_stats.h"

namespace platform {
class Scene;
}

namespace render {

class SceneRenderer;
class UiRenderer;

class FrameRenderer {
  public:
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// Sets up both renderers; needs a current GL context.
    platform::Status init();
    /// Draws `scene` into the bound framebuffer of `width` x `height` pixels.
    void render(platform::Scene& scene, int width, int height);
    /// Draw calls and triangles of the last frame (3D and interface), and its milliseconds.
    FrameStats stats() const { return stats_; }

  private:
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    FrameStats stats_;
};

}  // namespace render
