/*
 * Turns the scene's spark bursts and blade trails into one list of coloured triangles on the CPU,
 * draws the list in a single call, then tints the edges of the view with one large triangle.
 * init() comes first, as draw() returns at once while the effect program is 0. Each frame draw()
 * empties the shared vertex list, lets add_sparks() and add_trail() append quads to it, and has
 * upload() copy it into the GPU buffer. Both passes use premultiplied colours and the same blend
 * function.
 */
#include "render/effects_renderer.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/blade_trail.h"
#include "platform/render/camera.h"
#include "platform/render/screen_vignette.h"
#include "platform/render/spark_bursts.h"
#include "render/gl_program.h"

namespace render {

namespace {

using platform::Color;
using platform::Mat4;
using platform::Vec3;
using platform::Vec4;

// Positions arrive in world space, so the view-projection is the one transform applied. Locations
// 0 and 1 must match the attribute pointers set in init().
const char* const kEffectVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_view_projection;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

// Colours come premultiplied by their alpha, so one blend serves both: a spark (alpha 0) adds
// its light, a band (alpha > 0) covers what is behind it.
const char* const kEffectFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

// One triangle that covers the screen; v_at runs -1..1 across the view.
const char* const kVignetteVertex = R"(#version 300 es
out vec2 v_at;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    v_at = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// u_clear must stay below 1, as smoothstep needs its first edge under its second; draw() clamps
// it. With an aspect of 2, the middle of the right edge gives at = (2, 0) and d = 2 / 2.236 =
// 0.89, so it is tinted a little less than the corners.
const char* const kVignetteFragment = R"(#version 300 es
precision mediump float;
uniform vec4 u_color;
uniform float u_clear;
uniform float u_aspect;
in vec2 v_at;
out vec4 o_color;
void main() {
    // 0 in the middle, 1 in the corners, round on any screen shape.
    vec2 at = v_at * vec2(u_aspect, 1.0);
    float d = length(at) / length(vec2(u_aspect, 1.0));
    float edge = smoothstep(u_clear, 1.0, d);
    float a = u_color.a * edge;
    o_color = vec4(u_color.rgb * a, a);
}
)";

// The GPU reads this layout directly: a change to the members needs matching attribute pointers in
// init().
struct EffectVertex {
    Vec3 position;
    Vec4 color;  // premultiplied
};

// Steps drawn between two samples of a trail, so that a fast swing bends smoothly.
constexpr int kTrailSubsteps = 4;
// Metres across a spark's streak.
constexpr float kSparkWidth = 0.06f;

// A curve that passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only bend it. For evenly
// spaced values 0, 1, 2, 3 the square and cubic terms cancel, and t = 0.5 gives 1.5.
Vec3 catmull_rom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// The colour's own alpha is ignored in favour of `alpha`: pure red at 0.5 becomes (0.5, 0, 0,
// 0.5).
Vec4 premultiplied(Color c, float alpha) {
    return {Vec3(c) * alpha, alpha};
}

// Appends two triangles, six vertices, because the batch is drawn without an index buffer. The
// corners must go round the quad in order, or the triangles would overlap and leave a gap.
void add_quad(std::vector<EffectVertex>& out, const EffectVertex& a, const EffectVertex& b,
              const EffectVertex& c, const EffectVertex& d) {
    // a-b one edge, d-c the other (a next to d).
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Streaks along each spark's flight, facing the eye, dimming as they age.
void add_sparks(const platform::SparkBursts& bursts, Vec3 eye, std::vector<EffectVertex>& out) {
    for (const platform::Spark& s : bursts.sparks()) {
        // The floor keeps a lifetime of zero from dividing by zero.
        const float life = std::max(s.lifetime, 1e-4f);
        // Share of life remaining: age 0.3 of a 0.4 lifetime leaves 0.25.
        const float left = 1.0f - std::clamp(s.age / life, 0.0f, 1.0f);
        const float speed = glm::length(s.velocity);
        // A spark that hardly moves has no usable direction, and normalising its velocity would
        // divide by almost nothing, so it points up instead.
        const Vec3 along = speed > 1e-4f ? s.velocity / speed : platform::vec3::up;
        const Vec3 head = s.position;
        // The streak grows with speed up to 4 and then stays at full length; the extra 0.02 keeps
        // a resting spark visible. Length 0.5 at speed 2 gives 0.5 * 0.5 + 0.02 = 0.27.
        const Vec3 tail = head - along * (s.length * std::min(1.0f, speed / 4.0f) + 0.02f);
        // Perpendicular to both the flight and the line of sight, which turns the flat quad
        // towards the eye.
        Vec3 side = glm::cross(along, eye - head);
        const float side_length = glm::length(side);
        // A spark flying straight along the line of sight has no sideways direction; skipping it
        // also avoids the division by zero below.
        if (side_length < 1e-5f) continue;
        // From here `side` is half the width, since it is both added and subtracted: 0.03 for a
        // new spark, shrinking to 0.012 at the end of its life.
        side *= kSparkWidth * (0.4f + 0.6f * left) * 0.5f / side_length;
        // Additive: alpha 0, the light in rgb.
        const Vec4 hot(Vec3(s.colour) * (1.6f * left), 0.0f);
        const Vec4 cool(Vec3(s.colour) * (0.5f * left), 0.0f);
        add_quad(out, {head - side, hot}, {head + side, hot}, {tail + side, cool},
                 {tail - side, cool});
    }
}

// The band between the tip's path and, reaching back towards the base, a line that draws in
// to the tip as the samples age.
void add_trail(const platform::BladeTrail& trail, double now, std::vector<EffectVertex>& out) {
    const auto& samples = trail.samples();
    const std::size_t n = samples.size();
    // One sample spans no band. This also keeps the unsigned n - 1 and n - 2 below from wrapping
    // round.
    if (n < 2) return;
    struct Edge {
        Vec3 outer, inner;
        Vec4 outer_color, inner_color;
    };
    std::vector<Edge> edges;
    // Four edges per gap between samples plus the closing one: 3 samples give 9 edges, hence 8
    // quads.
    edges.reserve((n - 1) * kTrailSubsteps + 1);
    // `i` may be at most n - 2, because samples[i + 1] is read without a clamp. The outer
    // neighbours are clamped, so the first and last samples stand in for the ones beyond the ends.
    const auto edge_at = [&](std::size_t i, float t) {
        const auto& s0 = samples[i == 0 ? 0 : i - 1];
        const auto& s1 = samples[i];
        const auto& s2 = samples[i + 1];
        const auto& s3 = samples[std::min(i + 2, n - 1)];
        const Vec3 tip = catmull_rom(s0.tip, s1.tip, s2.tip, s3.tip, t);
        const Vec3 base = catmull_rom(s0.base, s1.base, s2.base, s3.base, t);
        // The time is interpolated as well, so that the fade runs smoothly between samples instead
        // of changing in jumps.
        const double time = s1.time + (s2.time - s1.time) * static_cast<double>(t);
        const float left = 1.0f - trail.age_share({tip, base, time}, now);
        // Squared, so the band fades faster than it narrows: with half its life left it has a
        // quarter of its alpha.
        const float alpha = trail.colour.a * left * left;
        // With `left` at 1 the inner edge lies on the base, at 0.25 a quarter of the way from tip
        // to base, and at 0 on the tip, where the band has no width.
        return Edge{tip, glm::mix(tip, base, left), premultiplied(trail.colour, alpha),
                    premultiplied(trail.colour, alpha * 0.15f)};
    };
    // Each gap stops short of t = 1, since that point is the next gap's t = 0 and would be
    // doubled.
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (int k = 0; k < kTrailSubsteps; ++k)
            edges.push_back(edge_at(i, static_cast<float>(k) / kTrailSubsteps));
    // The last sample has no gap after it, so its edge is added by hand.
    edges.push_back(edge_at(n - 2, 1.0f));
    // Neighbouring quads share an edge's exact positions and colours, so the band shows no seams.
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const Edge& a = edges[i];
        const Edge& b = edges[i + 1];
        add_quad(out, {a.outer, a.outer_color}, {a.inner, a.inner_color}, {b.inner, b.inner_color},
                 {b.outer, b.outer_color});
    }
}

}  // namespace

// Names of 0 mean "not created", which lets the destructor clean up after an init() that stopped
// halfway.
struct EffectsRenderer::Impl {
    GLuint effect_program = 0, vignette_program = 0;
    GLint effect_view_projection = -1;
    GLint vignette_color = -1, vignette_clear = -1, vignette_aspect = -1;
    GLuint vao = 0, buffer = 0, empty_vao = 0;
    // Size in bytes of the buffer's store; it grows and does not shrink.
    std::size_t capacity = 0;
    std::vector<EffectVertex> vertices;

    // Deleting GL objects needs the context they belong to, so it must still be current when the
    // renderer is destroyed.
    ~Impl() {
        if (vao) glDeleteVertexArrays(1, &vao);
        if (empty_vao) glDeleteVertexArrays(1, &empty_vao);
        if (buffer) glDeleteBuffers(1, &buffer);
        if (effect_program) glDeleteProgram(effect_program);
        if (vignette_program) glDeleteProgram(vignette_program);
    }

    void upload() {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        const std::size_t bytes = vertices.size() * sizeof(EffectVertex);
        // A fresh store each frame, so that the driver need not wait for the last one.
        if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
        // The whole capacity is allocated but only the first `bytes` are filled; the draw call
        // stops at vertices.size(), so the rest is not read. Needing 1200 bytes with a capacity of
        // 1000 allocates max(1200, 2000) = 2000.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    }
};

EffectsRenderer::EffectsRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr cannot delete the type the header
// merely declares.
EffectsRenderer::~EffectsRenderer() = default;

// Stops at the first failure; whatever was created by then stays in Impl for its destructor to
// delete.
platform::Status EffectsRenderer::init() {
    Impl& m = *impl_;
    auto effect = link_program("effects", kEffectVertex, kEffectFragment);
    if (!effect) return platform::Status::fail(effect.error());
    m.effect_program = *effect;
    auto vignette = link_program("vignette", kVignetteVertex, kVignetteFragment);
    if (!vignette) return platform::Status::fail(vignette.error());
    m.vignette_program = *vignette;
    m.effect_view_projection = glGetUniformLocation(m.effect_program, "u_view_projection");
    m.vignette_color = glGetUniformLocation(m.vignette_program, "u_color");
    m.vignette_clear = glGetUniformLocation(m.vignette_program, "u_clear");
    m.vignette_aspect = glGetUniformLocation(m.vignette_program, "u_aspect");

    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.buffer);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.buffer);
    glEnableVertexAttribArray(0);
    // The pointer call records the buffer bound at that moment in the bound vertex array, so both
    // binds must come before it.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<const void*>(offsetof(EffectVertex, color)));
    glBindVertexArray(0);
    // The vignette builds its corners from gl_VertexID and reads no attributes, hence a vertex
    // array with none enabled.
    glGenVertexArrays(1, &m.empty_vao);
    if (GLenum e = glGetError(); e != GL_NO_ERROR)
        return platform::Status::fail("OpenGL error " + std::to_string(e) +
                                      " while setting up the effects");
    return platform::Status::ok();
}

// Call it after the 3D scene, with that scene's depth still in the framebuffer, so that walls hide
// the effects behind them.
void EffectsRenderer::draw(const platform::Scene& scene, const Mat4& view_projection, int width,
                           int height, FrameStats& stats) {
    Impl& m = *impl_;
    if (!m.effect_program || view_projection == Mat4(0.0f)) return;
    const platform::Camera* camera = platform::Camera::viewing(scene);
    if (!camera) return;
    const Vec3 eye = camera->game_object().transform().position();
    const double now = scene.time().time();

    // Clearing keeps the vector's storage for reuse in the next frame.
    m.vertices.clear();
    for (const platform::SparkBursts* b : scene.find_objects_of_type<platform::SparkBursts>())
        if (b->enabled()) add_sparks(*b, eye, m.vertices);
    for (platform::BladeTrail* t : scene.find_objects_of_type<platform::BladeTrail>()) {
        if (!t->enabled()) continue;
        // Runs before add_trail() so that the band is built from the samples as they stand after
        // it, with both using the same `now`.
        t->expire(now);
        add_trail(*t, now, m.vertices);
    }
    const platform::ScreenVignette* vignette = nullptr;
    // When several are enabled and visible, the last one found is the one drawn.
    for (const platform::ScreenVignette* v : scene.find_objects_of_type<platform::ScreenVignette>())
        if (v->enabled() && v->colour.a > 0.0f) vignette = v;

    glViewport(0, 0, width, height);
    // The quads may show either side to the eye, so culling would drop some of them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Result = source + (1 - source alpha) * background: alpha 0 adds pure light, alpha 0.25 keeps
    // three quarters of the background.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Effects are tested against depth but do not write it, so overlapping ones do not cut each
    // other out.
    glDepthMask(GL_FALSE);
    if (!m.vertices.empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glUseProgram(m.effect_program);
        glUniformMatrix4fv(m.effect_view_projection, 1, GL_FALSE, glm::value_ptr(view_projection));
        m.upload();
        glBindVertexArray(m.vao);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m.vertices.size()));
        stats.draw_calls += 1;
        stats.triangles += static_cast<std::int64_t>(m.vertices.size() / 3);
    }
    if (vignette) {
        // The tint covers the view whatever the scene's depth holds.
        glDisable(GL_DEPTH_TEST);
        glUseProgram(m.vignette_program);
        // A pulse of 0.2 swings the alpha between 0.8 and 1.2 times its value; at 2 pulses per
        // second the first peak comes at 0.125 s.
        const float swell = 1.0f + vignette->pulse * std::sin(2.0f * std::numbers::pi_v<float> *
                                                              vignette->pulses_per_second *
                                                              static_cast<float>(now));
        Color c = vignette->colour;
        c.a = std::clamp(c.a * swell, 0.0f, 1.0f);
        glUniform4fv(m.vignette_color, 1, glm::value_ptr(c));
        glUniform1f(m.vignette_clear, std::clamp(vignette->clear_share, 0.0f, 0.99f));
        // The floor of 1 avoids dividing by a height of zero.
        glUniform1f(m.vignette_aspect,
                    static_cast<float>(width) / static_cast<float>(std::max(height, 1)));
        glBindVertexArray(m.empty_vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        stats.draw_calls += 1;
        stats.triangles += 1;
    }
    // Leave the state the interface expects to start from.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace render
