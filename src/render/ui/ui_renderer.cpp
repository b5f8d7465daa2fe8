/*
 * Turns the triangles that UiPainter collects into a single indexed draw over whatever the current
 * framebuffer holds. init() must succeed on a live GL context first; until then draw() returns
 * without touching GL. Each frame the painter fills the batch, the caller's GL state is saved,
 * changed atlas pixels are uploaded, the batch is streamed into the buffers and drawn, and the
 * saved state is put back. The font atlas links the two halves: the painter refers to it while
 * filling the batch, and the shader samples its uploaded copy.
 */
#include "render/ui/ui_renderer.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <string>

#include "platform/core/scene.h"
#include "render/gl_program.h"
#include "render/ui/font_atlas.h"
#include "render/ui/ui_batch.h"
#include "render/ui/ui_painter.h"

namespace render {

namespace {

// Positions arrive in framebuffer pixels with the origin at the bottom left: on an 800 pixel wide
// viewport x = 200 becomes 200 / 800 * 2 - 1 = -0.5. Texture coordinates arrive in texels and are
// divided by the texture's real size here, so vertices need not know the atlas height. The clip
// rectangle is compared with gl_FragCoord, so it is in the same pixels.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_texel;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_shape;
layout(location = 4) in vec4 a_params;
layout(location = 5) in vec4 a_clip;
uniform vec2 u_viewport;
uniform sampler2D u_atlas;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_shape;
out vec4 v_params;
flat out vec4 v_clip;
void main() {
    v_uv = a_texel / vec2(textureSize(u_atlas, 0));
    v_color = a_color;
    v_shape = a_shape;
    v_params = a_params;
    v_clip = a_clip;
    gl_Position = vec4(a_pos / u_viewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Coverage is the product of the atlas's distance field (glyphs; panels read full texels) and a
// rounded rectangle's distance in pixels (panels; glyphs use one too big to reach them).
constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D u_atlas;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shape;
in vec4 v_params;
flat in vec4 v_clip;
out vec4 o_color;
void main() {
    if (any(lessThan(gl_FragCoord.xy, v_clip.xy)) || any(greaterThan(gl_FragCoord.xy, v_clip.zw)))
        discard;
    float field = texture(u_atlas, v_uv).r;
    float soft = max(fwidth(field) * 0.75, 1.0 / 255.0);
    float glyph = smoothstep(v_params.z - soft, v_params.z + soft, field);
    vec2 q = abs(v_shape.xy) - v_shape.zw + v_params.x;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_params.x;
    // A feathered shape (a shadow) fades over that many pixels; others over one.
    float cover = clamp(0.5 - d / max(v_params.w, 1.0), 0.0, 1.0);
    if (v_params.y > 0.0) cover *= clamp(d + v_params.y + 0.5, 0.0, 1.0);
    float alpha = v_color.a * glyph * cover;
    if (alpha <= 0.0) discard;
    o_color = vec4(v_color.rgb, alpha);
}
)";

// The GL state draw() changes, to put back afterwards.
struct SavedState {
    GLboolean blend, depth, cull, scissor, stencil;
    GLint src_rgb, dst_rgb, src_alpha, dst_alpha, eq_rgb, eq_alpha;
    GLint program, vao, array_buffer, active_texture, texture, unpack;
    GLint viewport[4];

    // Texture bindings belong to a unit, so the caller's active unit is read before switching to
    // unit 0, the only unit draw() binds to. Unit 0 is still active on return.
    void save() {
        blend = glIsEnabled(GL_BLEND);
        depth = glIsEnabled(GL_DEPTH_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        stencil = glIsEnabled(GL_STENCIL_TEST);
        glGetIntegerv(GL_BLEND_SRC_RGB, &src_rgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &dst_rgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &src_alpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &dst_alpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &eq_rgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &eq_alpha);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &array_buffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &active_texture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
        glGetIntegerv(GL_VIEWPORT, viewport);
    }
    static void set_enabled(GLenum cap, GLboolean on) {
        if (on)
            glEnable(cap);
        else
            glDisable(cap);
    }
    // Unit 0's texture is put back before the caller's unit is selected again; the other way
    // round, the binding could land on the wrong unit. The index buffer needs no entry of its own
    // because its binding is part of the vertex array.
    void restore() const {
        set_enabled(GL_BLEND, blend);
        set_enabled(GL_DEPTH_TEST, depth);
        set_enabled(GL_CULL_FACE, cull);
        set_enabled(GL_SCISSOR_TEST, scissor);
        set_enabled(GL_STENCIL_TEST, stencil);
        glBlendFuncSeparate(src_rgb, dst_rgb, src_alpha, dst_alpha);
        glBlendEquationSeparate(eq_rgb, eq_alpha);
        glUseProgram(program);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, array_buffer);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glActiveTexture(active_texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpack);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
};

}  // namespace

std::filesystem::path default_font_path() {
    return DOJO_DEFAULT_FONT;
}

// Owns the GL objects, where 0 means not made yet. The painter keeps a plain pointer to the atlas,
// so font is declared first and thus destroyed after it.
struct UiRenderer::Impl {
    std::unique_ptr<FontAtlas> font;
    std::unique_ptr<UiPainter> painter;
    UiBatch batch;
    GLuint program = 0, vao = 0, vbo = 0, ibo = 0, texture = 0;
    GLint u_viewport = -1, u_atlas = -1;
    int texture_height = 0;  // the atlas height last uploaded; 0 before the first upload
    int draw_calls = 0;

    // Objects that were made need their context current here. An Impl that init() never filled
    // makes no GL call, so it can go without a context.
    ~Impl() {
        if (texture) glDeleteTextures(1, &texture);
        if (ibo) glDeleteBuffers(1, &ibo);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (vao) glDeleteVertexArrays(1, &vao);
        if (program) glDeleteProgram(program);
    }

    platform::Status make_program() {
        auto linked = link_program("interface", kVertexShader, kFragmentShader);
        if (!linked) return platform::Status::fail(linked.error());
        program = linked.value();
        u_viewport = glGetUniformLocation(program, "u_viewport");
        u_atlas = glGetUniformLocation(program, "u_atlas");
        return platform::Status::ok();
    }

    // The index buffer is bound while the vertex array is, which records it there; draw() relies
    // on that and binds only the vertex array before filling the indices.
    void make_buffers() {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
        auto attribute = [&](GLuint index, GLint count, GLenum type, GLboolean normalised,
                             std::size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, count, type, normalised, stride,
                                  reinterpret_cast<const void*>(offset));
        };
        attribute(0, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, x));
        attribute(1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, tx));
        // Normalised, so a byte of 255 reaches the shader as 1.0.
        attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, rgba));
        // This and the next two attributes each read four floats in a row from the named member,
        // so the order of the members after lx, radius and cx0 in UiVertex matters.
        attribute(3, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, lx));
        attribute(4, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, radius));
        attribute(5, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, cx0));
        glBindVertexArray(0);

        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The texture has only level 0; the default minifying filter expects mipmaps and would
        // leave it incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    // Sends the atlas when glyphs were added (the whole of it: it changes only while new
    // characters first show, a few times in a run).
    void upload_atlas() {
        // The caller must have bound the atlas texture. Only the height is compared, so the atlas
        // width has to stay fixed after the first upload.
        if (!font->dirty() && texture_height == font->height()) return;
        // Rows are one byte per texel with no padding. With the default alignment of 4, a row of
        // 1022 texels would be read as 1024 bytes and the image would slant.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (texture_height != font->height()) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->width(), font->height(), 0, GL_RED,
                         GL_UNSIGNED_BYTE, font->pixels().data());
            texture_height = font->height();
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, font->width(), font->height(), GL_RED,
                            GL_UNSIGNED_BYTE, font->pixels().data());
        }
        font->clear_dirty();
    }
};

// An empty Impl lets draw() and draw_calls() run before init().
UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
UiRenderer::~UiRenderer() = default;

// Everything is built in a fresh Impl that replaces the current one only at the end, so a failed
// call leaves an earlier working renderer as it was.
platform::Status UiRenderer::init(const std::filesystem::path& font) {
    auto atlas = FontAtlas::load(font);
    if (!atlas) return platform::Status::fail(atlas.error());
    auto fresh = std::make_unique<Impl>();
    fresh->font = std::move(*atlas);
    fresh->painter = std::make_unique<UiPainter>(*fresh->font);
    if (auto status = fresh->make_program(); !status) return status;
    fresh->make_buffers();
    impl_ = std::move(fresh);
    return platform::Status::ok();
}

void UiRenderer::draw(platform::Scene& scene, int width, int height) {
    Impl& d = *impl_;
    d.draw_calls = 0;
    if (!d.program || width <= 0 || height <= 0) return;
    // Painting comes before upload_atlas(), so glyphs added for this frame's text are in the
    // texture when it is drawn.
    d.painter->paint(scene, {static_cast<float>(width), static_cast<float>(height)}, d.batch);
    if (d.batch.empty()) return;

    SavedState saved;
    saved.save();
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    // Colour uses ordinary alpha blending, while alpha accumulates as coverage: 0.5 over 0.5 gives
    // 0.5 + 0.5 * 0.5 = 0.75. A source factor of GL_SRC_ALPHA there would give only 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    // With no depth test, later triangles in the batch cover earlier ones, so index order is the
    // layering.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);

    glUseProgram(d.program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, d.texture);
    d.upload_atlas();
    glUniform1i(d.u_atlas, 0);
    glUniform2f(d.u_viewport, static_cast<float>(width), static_cast<float>(height));

    glBindVertexArray(d.vao);
    // Binding the vertex array does not bring back GL_ARRAY_BUFFER, which the upload below writes
    // to.
    glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
    const auto& vertices = d.batch.vertices();
    const auto& indices = d.batch.indices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    d.draw_calls = 1;

    saved.restore();
}

int UiRenderer::draw_calls() const {
    return impl_->draw_calls;
}

}  // namespace render
