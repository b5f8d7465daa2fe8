#pragma once
// An OpenGL ES 3.0 context to draw into: offscreen through EGL (no window, no X server needed),
// with an RGBA8 colour and 24-bit depth framebuffer of a fixed size.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/result.h"

namespace render {

class GlContext {
  public:
    /// A context drawing into an offscreen framebuffer of `width` x `height` pixels, current on
    /// return. The error names the step that failed (for example "no EGL display").
    static platform::Result<std::unique_ptr<GlContext>> create_offscreen(int width, int height);

    virtual ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    /// Makes this context current on the calling thread, with its framebuffer bound.
    void make_current();
    int width() const { return width_; }
    int height() const { return height_; }
    /// The framebuffer's pixels, RGBA, top row first.
    std::vector<std::uint8_t> read_pixels() const;

  protected:
    GlContext(int width, int height);

  private:
    struct Egl;
    std::unique_ptr<Egl> egl_;
    int width_;
    int height_;
};

}  // namespace render
