/*
 * Chains an offscreen context, a frame renderer and the PNG writer, returning at the first step
 * that fails.
 */
#include "render/screenshot.h"

#include "render/frame_renderer.h"
#include "render/gl_context.h"

namespace render {

platform::Status write_screenshot(platform::Scene& scene, const std::filesystem::path& png,
                                  int width, int height) {
    // Declared before the renderer, so it is destroyed after it and the context outlives the
    // renderer's teardown.
    auto context = GlContext::create_offscreen(width, height);
    if (!context) return platform::Status::fail("no offscreen picture: " + context.error());
    FrameRenderer renderer;
    if (platform::Status s = renderer.init(); !s)
        return platform::Status::fail("the renderer cannot start: " + s.error());
    renderer.render(scene, width, height);
    return write_png(png, width, height, (*context)->read_pixels());
}

}  // namespace render
