#pragma once
// Draws the 3D part of a scene: every active object with an enabled mesh renderer, from the main
// camera, lit by sky and ground ambient and the sun with a soft-edged shadow map, plus the
// switched-on point lights nearest the camera (up to eight); materials add surface patterns and a
// rim light, distance adds haze, and a sky gradient fills what nothing covers. Equal looks are
// drawn instanced; transparent surfaces after the opaque ones, back to front. Characters' limbs
// are posed from their animators at draw time only: the scene's transforms are never changed.

#include <cstdint>
#include <memory>

#include "platform/core/result.h"
#include "platform/math/vec.h"
#include "render/frame_stats.h"

namespace platform {
class Scene;
}

namespace render {

class SceneRenderer {
  public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Compiles the shaders and builds the primitive meshes; needs a current GL context.
    platform::Status init();
    /// Clears to the camera's background and draws the scene into the bound framebuffer.
    void render(platform::Scene& scene, int width, int height);
    /// Draw calls and triangles of the last render().
    const FrameStats& stats() const { return stats_; }
    /// The view-projection the last render() drew the scene with (all zero when it drew no
    /// scene), for passes drawn over it.
    const platform::Mat4& view_projection() const { return view_projection_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    FrameStats stats_;
    platform::Mat4 view_projection_{0.0f};
};

}  // namespace render
