/*
 * Opens an EGL display, creates an OpenGL ES 3 context on it and draws into framebuffer objects of
 * its own instead of a window. create_offscreen() builds everything in order and leaves the
 * context current. Drawing goes to a framebuffer with 4 samples where possible; read_pixels() then
 * resolves it into a plain one before copying the picture out. The destructor releases whatever
 * was created, which also serves the early failure returns.
 */
#include "render/gl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstring>
#include <string>

namespace render {

// Each handle starts at its "none" value, so the destructor can tell how far creation got.
struct GlContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;  // a 1x1 pbuffer when the display cannot go surfaceless
    // Drawing goes into a multisampled framebuffer; reading resolves it into a plain one.
    GLuint draw_fbo = 0, draw_color = 0, draw_depth = 0;
    // Both stay 0 without multisampling, when the drawing framebuffer is read directly.
    GLuint read_fbo = 0, read_color = 0;
    int samples = 0;
};

namespace {

// Matches whole names in a space-separated list, so that a name which merely begins a longer one
// does not count: "EGL_KHR_image" is not found in "EGL_KHR_image_base".
bool has_extension(const char* list, const char* name) {
    // eglQueryString() returns null on failure, for instance where extensions cannot be queried
    // without a display.
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// Mesa's surfaceless platform first (no X, no GPU device needed), then the default display.
EGLDisplay open_display() {
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (has_extension(client, "EGL_MESA_platform_surfaceless")) {
        // An extension function, so its address has to be looked up at run time.
        auto get_platform_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (get_platform_display) {
            EGLDisplay d =
                get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            // A display that fails to initialise is passed over, and the default one below gets
            // its turn.
            if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
        }
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    return EGL_NO_DISPLAY;
}

// A colour renderbuffer and a depth one, multisampled when `samples` > 0; false when incomplete.
bool make_framebuffer(int width, int height, int samples, GLuint& fbo, GLuint& color,
                      GLuint* depth) {
    // On failure the names made so far stay in the caller's variables, to be passed to
    // delete_framebuffer(). Either way the new framebuffer is left bound.
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    // With 0 samples this allocates ordinary single-sample storage, so one path serves both kinds.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth) {
        glGenRenderbuffers(1, depth);
        glBindRenderbuffer(GL_RENDERBUFFER, *depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width,
                                         height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  *depth);
    }
    // The error check catches failures that the completeness status alone need not show, such as a
    // rejected storage call.
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
           glGetError() == GL_NO_ERROR;
}

// Names of 0 are skipped and the rest are set to 0 afterwards, so a repeated call does nothing and
// the variables can be reused.
void delete_framebuffer(GLuint& fbo, GLuint& color, GLuint* depth) {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth && *depth) glDeleteRenderbuffers(1, depth);
    fbo = color = 0;
    if (depth) *depth = 0;
}

}  // namespace

platform::Result<std::unique_ptr<GlContext>> GlContext::create_offscreen(int width, int height) {
    using R = platform::Result<std::unique_ptr<GlContext>>;
    // Checked before any EGL work, so a bad size leaves nothing to undo.
    if (width < 1 || height < 1 || width > 8192 || height > 8192)
        return R::fail("offscreen size " + std::to_string(width) + "x" + std::to_string(height) +
                       " is out of range (1 to 8192)");
    // The constructor is protected, so std::make_unique cannot call it. From here on every early
    // return destroys `ctx`, and with it what was created so far.
    std::unique_ptr<GlContext> ctx(new GlContext(width, height));
    ctx->egl_ = std::make_unique<Egl>();
    Egl& e = *ctx->egl_;

    e.display = open_display();
    if (e.display == EGL_NO_DISPLAY) return R::fail("no EGL display");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return R::fail("EGL cannot bind OpenGL ES");

    const bool surfaceless =
        has_extension(eglQueryString(e.display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
    // A surface type of 0 asks for no kind of surface, so configs without pbuffer support qualify
    // when none is needed.
    const EGLint config_attribs[] = {EGL_SURFACE_TYPE,
                                     surfaceless ? 0 : EGL_PBUFFER_BIT,
                                     EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_ES3_BIT,
                                     EGL_RED_SIZE,
                                     8,
                                     EGL_GREEN_SIZE,
                                     8,
                                     EGL_BLUE_SIZE,
                                     8,
                                     EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // The call can succeed and still find no match, so the count is tested too.
    if (!eglChooseConfig(e.display, config_attribs, &config, 1, &configs) || configs < 1)
        return R::fail("no EGL config for OpenGL ES 3");

    const EGLint context_attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                      EGL_NONE};
    e.context = eglCreateContext(e.display, config, EGL_NO_CONTEXT, context_attribs);
    if (e.context == EGL_NO_CONTEXT) return R::fail("no OpenGL ES 3.0 context");
    // Without surfaceless support a context needs some surface to become current; 1x1 is enough
    // because drawing goes to the framebuffer object.
    if (!surfaceless) {
        const EGLint pbuffer_attribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        e.surface = eglCreatePbufferSurface(e.display, config, pbuffer_attribs);
        if (e.surface == EGL_NO_SURFACE) return R::fail("no EGL pbuffer surface");
    }
    if (!eglMakeCurrent(e.display, e.surface, e.surface, e.context))
        return R::fail("the EGL context cannot be made current");

    // GL calls work only from here on, now that the context is current.
    GLint max_samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    e.samples = max_samples >= 4 ? 4 : 0;
    // If the multisampled attempt fails, its remains are deleted before the retry, because
    // make_framebuffer() overwrites the names without freeing them.
    if (!make_framebuffer(width, height, e.samples, e.draw_fbo, e.draw_color, &e.draw_depth)) {
        delete_framebuffer(e.draw_fbo, e.draw_color, &e.draw_depth);
        e.samples = 0;
        if (!make_framebuffer(width, height, 0, e.draw_fbo, e.draw_color, &e.draw_depth))
            return R::fail("the offscreen framebuffer is incomplete");
    }
    // Needs no depth, as it just receives resolved colour.
    if (e.samples > 0 && !make_framebuffer(width, height, 0, e.read_fbo, e.read_color, nullptr))
        return R::fail("the offscreen resolve framebuffer is incomplete");
    // Creating the resolve framebuffer left that one bound; this binds the drawing framebuffer
    // again and sets the viewport.
    ctx->make_current();
    return R::ok(std::move(ctx));
}

GlContext::GlContext(int width, int height) : width_(width), height_(height) {}

// The context is made current first because the GL objects can be deleted only through it.
// Afterwards the calling thread has no current context, even if another one was current before.
GlContext::~GlContext() {
    if (!egl_ || egl_->display == EGL_NO_DISPLAY) return;
    Egl& e = *egl_;
    if (e.context != EGL_NO_CONTEXT && eglMakeCurrent(e.display, e.surface, e.surface, e.context)) {
        delete_framebuffer(e.draw_fbo, e.draw_color, &e.draw_depth);
        delete_framebuffer(e.read_fbo, e.read_color, nullptr);
    }
    // Released before it is destroyed, since EGL puts off destroying a context that is still
    // current.
    eglMakeCurrent(e.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (e.surface != EGL_NO_SURFACE) eglDestroySurface(e.display, e.surface);
    if (e.context != EGL_NO_CONTEXT) eglDestroyContext(e.display, e.context);
    // The display stays initialised: EGL displays are shared per process, and terminating one
    // would pull it from under any other context still alive.
}

void GlContext::make_current() {
    eglMakeCurrent(egl_->display, egl_->surface, egl_->surface, egl_->context);
    glBindFramebuffer(GL_FRAMEBUFFER, egl_->draw_fbo);
    glViewport(0, 0, width_, height_);
}

// Expects this context to be current already, as it does not call make_current() itself.
std::vector<std::uint8_t> GlContext::read_pixels() const {
    const Egl& e = *egl_;
    std::vector<std::uint8_t> bottom_up(static_cast<std::size_t>(width_) * height_ * 4);
    glFinish();
    if (e.samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, e.draw_fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, e.read_fbo);
        // glReadPixels() cannot read a multisampled framebuffer, so this blit first averages the
        // samples into the plain one. A resolve needs equal source and target rectangles, so it
        // cannot scale.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, e.read_fbo);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, e.draw_fbo);
    }
    // No padding between rows, so that row y starts at exactly y * width * 4, as the flip below
    // assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    // Restores both the read and draw bindings, so drawing can go on after a picture is taken.
    glBindFramebuffer(GL_FRAMEBUFFER, e.draw_fbo);

    // GL's rows run bottom-up; pictures run top-down.
    std::vector<std::uint8_t> top_down(bottom_up.size());
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // With a height of 3, row 0 takes GL's row 2, row 1 stays in place and row 2 takes row 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(top_down.data() + static_cast<std::size_t>(y) * row,
                    bottom_up.data() + static_cast<std::size_t>(height_ - 1 - y) * row, row);
    return top_down;
}

}  // namespace render
