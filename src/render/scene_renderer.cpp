/*
 * Draws a scene's mesh renderers into the framebuffer bound by the caller, using instancing to
 * keep draw calls few. After a successful setup, each frame gathers the visible renderers into an
 * opaque and a blended list, sorts them and uploads all their instances to one buffer. That single
 * upload then serves a depth pass from the light, the opaque pass, and the blended pass that
 * follows the sky. The order of the lists and the offsets into the buffer must therefore agree
 * from sorting to drawing. Setup, drawing and destruction all need the GL context to be current.
 */
#include "render/scene_renderer.h"

#include <GLES3/gl3.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/camera_shake.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/point_light.h"
#include "render/character_pose.h"
#include "render/gl_program.h"
#include "render/primitive_mesh.h"
#include "render/scene_shaders.h"

namespace render {

namespace {

using platform::Mat4;
using platform::Vec3;
using platform::Vec4;

// Texels along one side of the shadow map. Spread over 2 * 18 = 36 metres, a texel covers about
// 1.76 cm, so a wider extent makes shadows coarser unless this grows too.
constexpr int kShadowMapSize = 2048;
// Half the side of the square the shadow map covers, in metres, about where the camera looks.
constexpr float kShadowHalfExtent = 18.0f;
// Capsules are kept round at their ends: one mesh per height-to-width ratio, in these steps.
constexpr float kCapsuleRatioStep = 0.25f;
// Fully opaque from this alpha on; below it the surface is blended.
constexpr float kOpaqueAlpha = 0.999f;

// Light travels along this direction: from above, behind the menu camera and to its left.
const Vec3 kLightTravel = glm::normalize(Vec3(-0.4f, -1.0f, -0.6f));
const Vec3 kLightColor(0.62f, 0.6f, 0.55f);
const Vec3 kSkyAmbient(0.52f, 0.55f, 0.62f);
const Vec3 kGroundAmbient(0.36f, 0.33f, 0.3f);
// The haze of distance: clear to about where the arena's far side stands from its camera, then
// thickening towards the horizon's colour.
constexpr float kHazeStart = 28.0f;     // metres from the eye
constexpr float kHazeDensity = 0.012f;  // per metre beyond

// The sky's gradient from the camera's background colour, which it shows halfway up: deeper
// overhead, paler and warmer at the horizon (where distant things fade to), a little darker below.
struct SkyColors {
    Vec3 zenith, horizon, below;
};
// The default background (0.45, 0.62, 0.82) gives a horizon halfway to the warm white, about
// (0.725, 0.785, 0.84), and a zenith of about (0.28, 0.46, 0.75). The colour below derives from
// the horizon, so it must be computed after it.
SkyColors sky_colors(platform::Color background) {
    const Vec3 middle(background);
    SkyColors c;
    c.zenith = middle * Vec3(0.62f, 0.74f, 0.92f);
    c.horizon = glm::mix(middle, Vec3(1.0f, 0.95f, 0.86f), 0.5f);
    c.below = glm::mix(c.horizon, Vec3(0.55f, 0.5f, 0.45f), 0.4f);
    return c;
}

// One instance as the shaders read it.
struct Instance {
    // The matrix goes to the shader as four columns in attributes 2 to 5, and the three vectors
    // below it as 6, 7 and 8. Any change to this layout must be matched in draw_instances and in
    // the shaders.
    Mat4 model;
    Vec4 color;
    Vec4 emission;  // w: the rim light's strength
    Vec4 surface;   // pattern, tiles per metre, scroll offset in metres (x, z)
};
// The distance in bytes from one instance to the next, as the attribute pointers need it.
constexpr GLsizei kInstanceStride = sizeof(Instance);

// Bare GL names without a destructor, so the struct can be copied freely while the vector grows;
// Impl's destructor deletes them.
struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei index_count = 0;
    std::int64_t triangles = 0;
};

// What one renderer draws this frame.
struct DrawItem {
    // An index rather than a pointer, because a new capsule mesh may reallocate the vector while
    // items are still being collected.
    int mesh;  // index into Impl::meshes
    bool casts_shadows;
    float depth;  // along the camera's forward, for the blended ones
    Instance instance;
};

}  // namespace

// Holds the GL objects, the uniform locations and the lists reused from frame to frame. Names
// start at 0 and locations at -1, so a partly finished setup can still be destroyed.
struct SceneRenderer::Impl {
    GLuint main_program = 0, shadow_program = 0, sky_program = 0, sky_vao = 0;
    GLint main_view_projection = -1, main_light_view_projection = -1, main_shadow_map = -1,
          main_to_light = -1, main_light_color = -1, main_sky = -1, main_ground = -1,
          main_texel = -1, main_point_count = -1, main_point_position = -1, main_point_color = -1,
          main_eye = -1, main_haze_color = -1, main_haze = -1;
    GLint shadow_light_view_projection = -1;
    GLint sky_inverse_view_projection = -1, sky_eye = -1, sky_zenith = -1, sky_horizon = -1,
          sky_below = -1, sky_to_light = -1;
    GLuint shadow_fbo = 0, shadow_texture = 0;
    GLuint instance_buffer = 0;
    // Size of the instance buffer's store in bytes, not in instances; it never shrinks.
    std::size_t instance_capacity = 0;

    // The first four places must match the constants below, so init uploads those shapes in that
    // order before any capsule can be added.
    std::vector<GpuMesh> meshes;  // box, sphere, cylinder, plane, then capsules by ratio
    // Filled on demand by mesh_for and never trimmed, so a ratio is built and uploaded once.
    std::map<int, int> capsules;  // ratio step -> mesh index
    static constexpr int kBox = 0, kSphere = 1, kCylinder = 2, kPlane = 3;

    // Cleared and refilled each frame; keeping them as members saves their memory from being
    // allocated anew.
    std::vector<DrawItem> opaque, blended;
    std::vector<const platform::PointLight*> lights;
    // xyz is the world position and w the range. Entries past the count returned by
    // gather_point_lights are left over from earlier frames.
    std::array<Vec4, kMaxPointLights> light_positions{};
    std::array<Vec3, kMaxPointLights> light_colors{};
    std::vector<Instance> instance_uploads;
    PoseDeltas pose_deltas;

    // Issues GL deletes, so the context must still be current when the renderer goes away.
    ~Impl() {
        for (GpuMesh& m : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vertices);
            glDeleteBuffers(1, &m.indices);
        }
        if (instance_buffer) glDeleteBuffers(1, &instance_buffer);
        if (shadow_fbo) glDeleteFramebuffers(1, &shadow_fbo);
        if (shadow_texture) glDeleteTextures(1, &shadow_texture);
        if (main_program) glDeleteProgram(main_program);
        if (shadow_program) glDeleteProgram(shadow_program);
        if (sky_program) glDeleteProgram(sky_program);
        if (sky_vao) glDeleteVertexArrays(1, &sky_vao);
    }

    // Copies the mesh into static buffers, interleaved as three floats of position and three of
    // normal per vertex, and returns its index in `meshes`. The positions and normals must be
    // equally long.
    int upload_mesh(const MeshData& data) {
        GpuMesh m;
        std::vector<float> interleaved;
        interleaved.reserve(data.positions.size() * 6);
        for (std::size_t i = 0; i < data.positions.size(); ++i) {
            const Vec3 p = data.positions[i], n = data.normals[i];
            interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                     interleaved.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        // The element buffer binding is part of the vertex array's state, so it has to be bound
        // while the vertex array is; draw_instances then needs to bind just the vertex array.
        glGenBuffers(1, &m.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        // A divisor of 1 advances these attributes once per instance instead of once per vertex.
        // Their pointers are left for draw_instances to set, as they depend on where a run starts
        // in the instance buffer.
        for (GLuint a = 2; a <= 8; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        m.index_count = static_cast<GLsizei>(data.indices.size());
        m.triangles = static_cast<std::int64_t>(data.triangle_count());
        meshes.push_back(m);
        return static_cast<int>(meshes.size() - 1);
    }

    // The mesh for a renderer and the scale that sizes it.
    int mesh_for(const platform::MeshRenderer& r, Vec3& scale) {
        // For all but the capsule the size itself is the scale, since the meshes are of unit size.
        scale = r.size;
        switch (r.shape) {
            case platform::MeshShape::Box:
                return kBox;
            case platform::MeshShape::Sphere:
                return kSphere;
            case platform::MeshShape::Cylinder:
                return kCylinder;
            case platform::MeshShape::Plane:
                return kPlane;
            case platform::MeshShape::Capsule:
                break;
        }
        // The mean of x and z stands for the diameter; absolute values keep a mirrored size from
        // giving a negative ratio.
        const float width = 0.5f * (std::fabs(r.size.x) + std::fabs(r.size.z));
        // Avoids dividing by a width of zero; the sphere then takes the size as its scale.
        if (width <= 1e-6f) return kSphere;
        // Rounds the ratio to the nearest quarter, at least 1. For size (1, 2.3, 1) the ratio 2.3
        // / 0.25 = 9.2 becomes step 9, a mesh 2.25 tall.
        const int step =
            std::max(static_cast<int>(std::lround(std::fabs(r.size.y) / width / kCapsuleRatioStep)),
                     static_cast<int>(1.0f / kCapsuleRatioStep));
        auto it = capsules.find(step);
        if (it == capsules.end())
            it = capsules.emplace(step, upload_mesh(make_capsule(step * kCapsuleRatioStep))).first;
        // Takes up what the rounding left: 2.3 / 2.25 is about 1.02, so the height is exact and
        // the ends are stretched by about 2 percent.
        scale.y = r.size.y / (step * kCapsuleRatioStep);
        return it->second;
    }

    // Turns the scene's renderers into sorted draw items. It may upload new capsule meshes, which
    // rebinds GL_ARRAY_BUFFER, so it runs before upload_instances binds its own buffer.
    void collect_draw_items(const platform::Scene& scene, const Mat4& view) {
        opaque.clear();
        blended.clear();
        pose_deltas.clear();
        // The deltas must be complete before the loop, which reads them for each renderer's world
        // matrix.
        pose_characters(scene, pose_deltas);
        for (platform::MeshRenderer* r : scene.find_objects_of_type<platform::MeshRenderer>()) {
            if (!r->enabled()) continue;
            const platform::MaterialRef& material = r->shared_material();
            // Renderers without a material, or with one that is practically invisible, cost no
            // instance.
            if (!material || material->color.a <= 0.001f) continue;
            Vec3 scale;
            DrawItem item;
            item.mesh = mesh_for(*r, scale);
            item.casts_shadows = r->casts_shadows;
            const Mat4 world = posed_world_matrix(r->game_object(), pose_deltas);
            // The shape is scaled first, then moved by its centre, then placed in the world, so
            // the centre offset is not multiplied by the size.
            item.instance.model = glm::scale(glm::translate(world, r->center), scale);
            item.instance.color = material->color;
            // The figure's own glow (a flash, rage) adds to its material's; w carries the rim.
            item.instance.emission = Vec4(Vec3(material->emission) + Vec3(r->glow), material->rim);
            // A scrolled texture moves by whole shapes per texture unit, as a texture laid once
            // over the shape would.
            item.instance.surface = Vec4(static_cast<float>(material->pattern),
                                         1.0f / std::max(material->pattern_scale, 1e-3f),
                                         material->texture_offset.x * r->size.x,
                                         material->texture_offset.y * r->size.z);
            if (material->color.a >= kOpaqueAlpha) {
                // Opaque items are not sorted by depth, as the depth test settles which of them
                // shows.
                item.depth = 0.0f;
                opaque.push_back(item);
            } else {
                // View-space z of the shape's origin. One value stands for the whole shape, so
                // large blended shapes that cross each other are ordered by their centres.
                item.depth = (view * item.instance.model * Vec4(0.0f, 0.0f, 0.0f, 1.0f)).z;
                blended.push_back(item);
            }
        }
        // Opaque: by mesh, the shadow casters of each mesh first. Blended: back to front.
        std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
            // Equal meshes end up side by side and become one draw call. Casters lead each run, so
            // the shadow pass can draw a prefix of it without a second upload.
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            return a.casts_shadows && !b.casts_shadows;
        });
        // The stable sort leaves items of equal depth in the order the scene listed them.
        std::stable_sort(blended.begin(), blended.end(),
                         [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    }

    // Writes the opaque instances from index 0 and the blended ones right after, so blended item i
    // sits at opaque.size() + i; render passes that same offset to for_each_run.
    void upload_instances() {
        instance_uploads.clear();
        for (const DrawItem& i : opaque) instance_uploads.push_back(i.instance);
        for (const DrawItem& i : blended) instance_uploads.push_back(i.instance);
        glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
        // Counts at least one instance, so an empty scene still gets a buffer with a store.
        const std::size_t bytes =
            std::max<std::size_t>(instance_uploads.size(), 1) * sizeof(Instance);
        if (bytes > instance_capacity) {
            // At least doubles, so a slowly growing scene does not reallocate each frame. With
            // instances of 112 bytes, going from 100 to 101 raises the store from 11200 to 22400
            // bytes.
            instance_capacity = std::max(bytes, instance_capacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity), nullptr,
                         GL_DYNAMIC_DRAW);
        } else {
            // Orphan last frame's store so the driver need not wait for it.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity), nullptr,
                         GL_DYNAMIC_DRAW);
        }
        if (!instance_uploads.empty())
            glBufferSubData(GL_ARRAY_BUFFER, 0,
                            static_cast<GLsizeiptr>(instance_uploads.size() * sizeof(Instance)),
                            instance_uploads.data());
    }

    // Draws instances [first, first + count) of the upload with mesh `mesh`.
    void draw_instances(int mesh, std::size_t first, std::size_t count, FrameStats& stats) {
        // A run without shadow casters arrives here with a count of 0 and must not count as a draw
        // call.
        if (count == 0) return;
        const GpuMesh& m = meshes[static_cast<std::size_t>(mesh)];
        glBindVertexArray(m.vao);
        // glVertexAttribPointer records the buffer bound at the time of the call, so this has to
        // come before the pointers below.
        glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
        // OpenGL ES 3.0 has no base instance parameter, so a run is chosen by shifting the
        // attribute pointers instead. A run from instance 3 starts 3 * 112 = 336 bytes in.
        const std::size_t base = first * sizeof(Instance);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                  reinterpret_cast<const void*>(base + c * sizeof(Vec4)));
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, color)));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, emission)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, surface)));
        glDrawElementsInstanced(GL_TRIANGLES, m.index_count, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(count));
        stats.draw_calls += 1;
        // Shadow and scene passes both add to the totals, so a caster is counted twice.
        stats.triangles += m.triangles * static_cast<std::int64_t>(count);
    }

    // Runs of the same mesh among `items` (which start at `offset` in the upload).
    template <typename F>
    static void for_each_run(const std::vector<DrawItem>& items, std::size_t offset, F&& fn) {
        // Calls fn(items, position in the upload, i, j) for each half-open run [i, j). Meshes 0,
        // 0, 2 at offset 5 give (5, 0, 2) and (7, 2, 3). An empty list gives no call.
        for (std::size_t i = 0; i < items.size();) {
            std::size_t j = i + 1;
            while (j < items.size() && items[j].mesh == items[i].mesh) ++j;
            fn(items, offset + i, i, j);
            i = j;
        }
    }

    // The shining point lights nearest `eye`, at most kMaxPointLights; returns how many.
    int gather_point_lights(const platform::Scene& scene, Vec3 eye) {
        // The pointers are collected anew for each frame, so none outlives a light removed in
        // between.
        lights.clear();
        for (const platform::PointLight* l : scene.find_objects_of_type<platform::PointLight>())
            if (l->enabled() && l->range > 0.0f && l->intensity > 0.0f) lights.push_back(l);
        // Squared distance orders the lights as well as the true one and saves a square root.
        const auto distance2 = [eye](const platform::PointLight* l) {
            const Vec3 d = l->game_object().transform().position() - eye;
            return glm::dot(d, d);
        };
        const std::size_t n = std::min<std::size_t>(lights.size(), kMaxPointLights);
        // Only the first n places need sorting; lights beyond the limit are left out of this
        // frame.
        std::partial_sort(lights.begin(), lights.begin() + static_cast<std::ptrdiff_t>(n),
                          lights.end(),
                          [&](const platform::PointLight* a, const platform::PointLight* b) {
                              return distance2(a) < distance2(b);
                          });
        for (std::size_t i = 0; i < n; ++i) {
            const platform::PointLight& l = *lights[i];
            light_positions[i] = Vec4(l.game_object().transform().position(), l.range);
            // Intensity is folded into the colour, which may therefore exceed 1.
            light_colors[i] = Vec3(l.color) * l.intensity;
        }
        return static_cast<int>(n);
    }

    // Orthographic light view about the ground point the camera looks at.
    static Mat4 light_view_projection(const platform::Camera& camera) {
        const platform::Transform& t = camera.game_object().transform();
        const Vec3 eye = t.position(), forward = t.forward();
        float distance = 15.0f;
        // Distance along the view ray to the ground at y = 0: an eye 10 up with forward.y -0.5
        // gives 20 metres. A camera looking level or upwards would meet it far away or never, so
        // it keeps 15.
        if (forward.y < -0.05f) distance = std::clamp(-eye.y / forward.y, 2.0f, 40.0f);
        Vec3 focus = eye + forward * distance;
        focus.y = 0.0f;
        // Whole texels, so that the shadows' edges hold still while the camera moves.
        const float texel = 2.0f * kShadowHalfExtent / kShadowMapSize;
        // The light's eye sits 60 metres back from the focus. With the depth range of 1 to 140
        // below, casters up to 59 metres towards the light and surfaces up to 80 metres past the
        // focus are covered.
        const Mat4 view = glm::lookAt(focus - kLightTravel * 60.0f, focus, Vec3(0.0f, 1.0f, 0.0f));
        // The light's direction is fixed, so moving the focus merely shifts this view. Where the
        // world origin lands shows by how much, and rounding that to whole texels makes the shift
        // a whole number of them. With a texel of about 0.0176, an x of 0.025 snaps by about
        // -0.0074.
        Vec4 origin = view * Vec4(0.0f, 0.0f, 0.0f, 1.0f);
        const Vec3 snap(std::round(origin.x / texel) * texel - origin.x,
                        std::round(origin.y / texel) * texel - origin.y, 0.0f);
        // Multiplied from the left, so the shift is applied in light space, after the view.
        const Mat4 snapped = glm::translate(Mat4(1.0f), snap) * view;
        const Mat4 projection = glm::ortho(-kShadowHalfExtent, kShadowHalfExtent,
                                           -kShadowHalfExtent, kShadowHalfExtent, 1.0f, 140.0f);
        return projection * snapped;
    }
};

// Makes no GL calls; those wait for init.
SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, as destroying a unique_ptr to it requires.
SceneRenderer::~SceneRenderer() = default;

// Meant to be called once, before the first render. Each program is stored as soon as it links, so
// on a later failure the destructor still deletes it.
platform::Status SceneRenderer::init() {
    Impl& m = *impl_;
    auto main = link_program("scene", lit_vertex_source(), lit_fragment_source());
    if (!main) return platform::Status::fail(main.error());
    m.main_program = *main;
    auto shadow = link_program("shadow", shadow_vertex_source(), shadow_fragment_source());
    if (!shadow) return platform::Status::fail(shadow.error());
    m.shadow_program = *shadow;
    auto sky = link_program("sky", sky_vertex_source(), sky_fragment_source());
    if (!sky) return platform::Status::fail(sky.error());
    m.sky_program = *sky;
    const GLuint p = m.main_program;
    // A name the linked program does not use yields -1, and GL ignores uniform calls with that
    // location, so a missing uniform raises no error here.
    m.main_view_projection = glGetUniformLocation(p, "u_view_projection");
    m.main_light_view_projection = glGetUniformLocation(p, "u_light_view_projection");
    m.main_shadow_map = glGetUniformLocation(p, "u_shadow_map");
    m.main_to_light = glGetUniformLocation(p, "u_to_light");
    m.main_light_color = glGetUniformLocation(p, "u_light_color");
    m.main_sky = glGetUniformLocation(p, "u_sky");
    m.main_ground = glGetUniformLocation(p, "u_ground");
    m.main_texel = glGetUniformLocation(p, "u_texel");
    m.main_point_count = glGetUniformLocation(p, "u_point_count");
    m.main_point_position = glGetUniformLocation(p, "u_point_position");
    m.main_point_color = glGetUniformLocation(p, "u_point_color");
    m.main_eye = glGetUniformLocation(p, "u_eye");
    m.main_haze_color = glGetUniformLocation(p, "u_haze_color");
    m.main_haze = glGetUniformLocation(p, "u_haze");
    m.sky_inverse_view_projection =
        glGetUniformLocation(m.sky_program, "u_inverse_view_projection");
    m.sky_eye = glGetUniformLocation(m.sky_program, "u_eye");
    m.sky_zenith = glGetUniformLocation(m.sky_program, "u_zenith");
    m.sky_horizon = glGetUniformLocation(m.sky_program, "u_horizon");
    m.sky_below = glGetUniformLocation(m.sky_program, "u_below");
    m.sky_to_light = glGetUniformLocation(m.sky_program, "u_to_light");
    // The sky triangle reads no vertex buffers, but it is still drawn with a vertex array of its
    // own, one with no attributes enabled.
    glGenVertexArrays(1, &m.sky_vao);
    m.shadow_light_view_projection =
        glGetUniformLocation(m.shadow_program, "u_light_view_projection");

    // This order gives the indices 0 to 3 that kBox, kSphere, kCylinder and kPlane stand for.
    m.upload_mesh(make_box());
    m.upload_mesh(make_sphere());
    m.upload_mesh(make_cylinder());
    m.upload_mesh(make_plane());
    glGenBuffers(1, &m.instance_buffer);

    // The caller may have its own framebuffer bound, so it is put back below rather than assuming
    // 0.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &m.shadow_texture);
    glBindTexture(GL_TEXTURE_2D, m.shadow_texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a depth texture works in OpenGL ES 3.0 only together with the compare
    // mode set below; without it the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup passes where the compared depth is no farther than the stored one, which means lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &m.shadow_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m.shadow_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m.shadow_texture, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has depth and no colour attachment, so colour output is turned off.
    glDrawBuffers(1, &none);
    // Checks whichever framebuffer is bound, so it must precede the restore on the next line.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) return platform::Status::fail("the shadow map framebuffer is incomplete");
    // GL keeps an error flag until it is read, so this can also report an error raised before init
    // began.
    if (GLenum e = glGetError(); e != GL_NO_ERROR)
        return platform::Status::fail("OpenGL error " + std::to_string(e) + " while setting up");
    return platform::Status::ok();
}

void SceneRenderer::render(platform::Scene& scene, int width, int height) {
    Impl& m = *impl_;
    stats_ = {};
    // Stays all zero when there is no camera to draw from.
    view_projection_ = Mat4(0.0f);
    GLint target = 0;
    // The shadow pass binds another framebuffer, so the caller's is remembered for the scene pass.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);

    const platform::Camera* camera = platform::Camera::viewing(scene);
    const platform::Color sky =
        camera ? camera->background : platform::Color(0.45f, 0.62f, 0.82f, 1.0f);
    if (!camera || !m.main_program) {
        glViewport(0, 0, width, height);
        glClearColor(sky.r, sky.g, sky.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }

    // The camera's view (shaken, when it shakes) with this framebuffer's aspect (the same
    // projection as Camera's).
    const Mat4 view = platform::CameraShake::shaken_view(*camera);
    Mat4 projection = camera->projection_matrix();
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    // Replaces the horizontal scale alone, which keeps the vertical field of view. At 1920 by 1080
    // a vertical scale of 1.732 gives 1.732 / 1.778, about 0.974.
    projection[0][0] = projection[1][1] / aspect;
    const Mat4 light = Impl::light_view_projection(*camera);

    // Collecting must come first, since the upload copies the sorted lists; both passes then read
    // from it.
    m.collect_draw_items(scene, view);
    m.upload_instances();

    // The shadow map: opaque casters, seen from the light.
    glBindFramebuffer(GL_FRAMEBUFFER, m.shadow_fbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glEnable(GL_DEPTH_TEST);
    // glClear obeys the depth mask, so writing has to be on before the clear below.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the casters' stored depth slightly away from the light, so that lit surfaces do not
    // speckle themselves with shadow.
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(m.shadow_program);
    glUniformMatrix4fv(m.shadow_light_view_projection, 1, GL_FALSE, glm::value_ptr(light));
    Impl::for_each_run(
        m.opaque, 0,
        [&](const std::vector<DrawItem>& items, std::size_t at, std::size_t i, std::size_t j) {
            // The sort put casters first within a run, so counting up to the first non-caster
            // finds them all.
            std::size_t casters = 0;
            while (i + casters < j && items[i + casters].casts_shadows) ++casters;
            m.draw_instances(items[i].mesh, at, casters, stats_);
        });
    glDisable(GL_POLYGON_OFFSET_FILL);

    // The scene from the camera: opaque by mesh, then the blended back to front.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The world is left-handed: a face whose corners turn with its outward normal shows
    // clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glUseProgram(m.main_program);
    const Mat4 view_projection = projection * view;
    view_projection_ = view_projection;
    glUniformMatrix4fv(m.main_view_projection, 1, GL_FALSE, glm::value_ptr(view_projection));
    glUniformMatrix4fv(m.main_light_view_projection, 1, GL_FALSE, glm::value_ptr(light));
    // The shaders take the direction from a surface towards the light, the reverse of its travel.
    const Vec3 to_light = -kLightTravel;
    glUniform3fv(m.main_to_light, 1, glm::value_ptr(to_light));
    glUniform3fv(m.main_light_color, 1, glm::value_ptr(kLightColor));
    glUniform3fv(m.main_sky, 1, glm::value_ptr(kSkyAmbient));
    glUniform3fv(m.main_ground, 1, glm::value_ptr(kGroundAmbient));
    // One texel in texture coordinates, unlike the texel in light_view_projection, which is in
    // metres.
    glUniform1f(m.main_texel, 1.0f / kShadowMapSize);
    const Vec3 eye = camera->game_object().transform().position();
    const SkyColors colors = sky_colors(sky);
    glUniform3fv(m.main_eye, 1, glm::value_ptr(eye));
    // The same colour the sky has at its horizon, so distant things fade into it without an edge.
    glUniform3fv(m.main_haze_color, 1, glm::value_ptr(colors.horizon));
    glUniform2f(m.main_haze, kHazeStart, kHazeDensity);
    const int points = m.gather_point_lights(scene, eye);
    glUniform1i(m.main_point_count, points);
    // With no lights the arrays are left alone and the count of 0 stands for them.
    if (points > 0) {
        glUniform4fv(m.main_point_position, points, glm::value_ptr(m.light_positions[0]));
        glUniform3fv(m.main_point_color, points, glm::value_ptr(m.light_colors[0]));
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.shadow_texture);
    // A sampler uniform takes the number of the texture unit, here GL_TEXTURE0, not the texture's
    // name.
    glUniform1i(m.main_shadow_map, 0);
    Impl::for_each_run(m.opaque, 0,
                       [&](const std::vector<DrawItem>& items, std::size_t at, std::size_t i,
                           std::size_t j) { m.draw_instances(items[i].mesh, at, j - i, stats_); });
    // The sky where nothing opaque was drawn: at the far plane, behind everything.
    glUseProgram(m.sky_program);
    // The inverse of the very matrix the scene was drawn with, so the sky moves with the view,
    // shake included.
    glUniformMatrix4fv(m.sky_inverse_view_projection, 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(view_projection)));
    glUniform3fv(m.sky_eye, 1, glm::value_ptr(eye));
    glUniform3fv(m.sky_zenith, 1, glm::value_ptr(colors.zenith));
    glUniform3fv(m.sky_horizon, 1, glm::value_ptr(colors.horizon));
    glUniform3fv(m.sky_below, 1, glm::value_ptr(colors.below));
    glUniform3fv(m.sky_to_light, 1, glm::value_ptr(to_light));
    // The cleared depth is the far plane's own, so GL_LESS would reject the sky everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(m.sky_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats_.draw_calls += 1;
    stats_.triangles += 1;
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    // Uniforms belong to their program and keep their values, so those set for the opaque pass
    // still hold.
    glUseProgram(m.main_program);
    glEnable(GL_BLEND);
    // Alpha is blended with its own factors so that an opaque target stays opaque: 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones but write no depth, so they cannot cut each
    // other out.
    glDepthMask(GL_FALSE);
    // Sorted by depth, the same mesh can come up in several runs, each its own draw call.
    Impl::for_each_run(m.blended, m.opaque.size(),
                       [&](const std::vector<DrawItem>& items, std::size_t at, std::size_t i,
                           std::size_t j) { m.draw_instances(items[i].mesh, at, j - i, stats_); });

    // Leave the state the interface expects to start from.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

}  // namespace render
