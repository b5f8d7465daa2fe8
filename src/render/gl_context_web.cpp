#include "render/gl_context.h"

// The browser draws into the page's canvas only; a headless run there has no offscreen context
// to draw a screenshot with.

namespace render {

struct GlContext::Egl {};

GlContext::GlContext(int width, int height) : width_(width), height_(height) {}

GlContext::~GlContext() = default;

platform::Result<std::unique_ptr<GlContext>> GlContext::create_offscreen(int, int) {
    return platform::Result<std::unique_ptr<GlContext>>::fail(
        "no offscreen drawing in the browser build");
}

void GlContext::make_current() {}

std::vector<std::uint8_t> GlContext::read_pixels() const {
    return {};
}

}  // namespace render
