#pragma once
// Draws the interface over the 3D frame: every shown canvas of the scene's Interface, back to
// front, plus the world's floating labels (damage numbers) projected through the main camera.
// All of it goes through one shader, one dynamic vertex buffer and one texture (the font atlas,
// whose corner is a white texel for panels), so a busy frame costs one or two draw calls.

#include <filesystem>
#include <memory>

#include "platform/core/result.h"

namespace platform {
class Scene;
}

namespace render {

/// DejaVu Sans, the interface's font.
std::filesystem::path default_font_path();

class UiRenderer {
  public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Loads the font and makes the GL resources on the current context; the error names what
    /// failed (the font file, a shader).
    platform::Status init(const std::filesystem::path& font);
    /// Draws every shown canvas of the scene's platform::Interface over the current framebuffer
    /// of width x height pixels (blending on, depth off; restores the state it changed).
    void draw(platform::Scene& scene, int width, int height);
    /// Draw calls issued by the last draw().
    int draw_calls() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace render
