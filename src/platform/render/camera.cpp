/*
 * Chooses which camera views a scene and converts between world, viewport and screen coordinates.
 * Viewport x and y run from 0 to 1 with y upwards, and z is the distance ahead of the camera, not
 * a depth-buffer value. The projection and the conversions share vertical_field_of_view() and
 * aspect(), which keeps picking in line with what is drawn. Nothing is cached, so changes to the
 * transform or screen size take effect on the next call.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/math/math.h"
#include "platform/math/portable_math.h"

namespace platform {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Wider than this the view would turn inside out.
constexpr float kWidestField = 179.0f;

}  // namespace

Camera* Camera::main(const Scene& scene) {
    for (GameObject* object : scene.find_all_with_tag("MainCamera"))
        if (auto* camera = object->get_component<Camera>(); camera && camera->enabled())
            return camera;
    return nullptr;
}

namespace {

// Walks the tree depth first and skips the whole subtree of an inactive object. The strict
// comparison means a tie keeps the camera found earlier, so the main camera, passed in as the
// starting best, loses just to a greater depth.
void deepest_camera(GameObject& object, Camera*& best) {
    if (!object.active_self()) return;
    if (auto* camera = object.get_component<Camera>();
        camera && camera->enabled() && (!best || camera->depth > best->depth))
        best = camera;
    for (GameObject* child : object.children()) deepest_camera(*child, best);
}

}  // namespace

Camera* Camera::viewing(const Scene& scene) {
    Camera* best = main(scene);
    for (GameObject* root : scene.roots()) deepest_camera(*root, best);
    return best;
}

Vec2 Camera::screen_size() const {
    if (const Input* input = Input::of(game_object().scene())) return input->screen_size();
    return {1080.0f, 1920.0f};
}

float Camera::aspect() const {
    const Vec2 s = screen_size();
    return s.y > 0.0f ? s.x / s.y : 1.0f;
}

float Camera::vertical_field_of_view() const {
    if (min_horizontal_field_of_view <= 0.0f) return field_of_view;
    const float across = std::min(min_horizontal_field_of_view, kWidestField);
    // Turns the wanted horizontal angle into a vertical one through the half-angle tangents. For
    // 60° across at aspect 0.5, tan 30° / 0.5 = 1.155, which gives about 98.2°, so a field_of_view
    // of 60 is widened to that.
    const float needed =
        2.0f * math::atan(math::tan(across * kDegToRad * 0.5f) / aspect()) / kDegToRad;
    return std::min(std::max(field_of_view, needed), kWidestField);
}

float Camera::horizontal_field_of_view() const {
    const float tan_half = math::tan(vertical_field_of_view() * kDegToRad * 0.5f);
    return 2.0f * math::atan(tan_half * aspect()) / kDegToRad;
}

Mat4 Camera::view_matrix() const {
    // Camera space: +x right, +y up, +z forward (left-handed, like the world).
    const Transform& t = game_object().transform();
    // Scale is left at one so that a scaled object does not stretch the view.
    const Mat4 world = math::trs(t.position(), t.rotation(), vec3::one);
    return glm::inverse(world);
}

Mat4 Camera::projection_matrix() const {
    // Maps camera space (+z forward) to clip space with depth in -1..1.
    const float f = 1.0f / math::tan(vertical_field_of_view() * kDegToRad * 0.5f);
    const float n = near_clip, fa = far_clip;
    Mat4 p(0.0f);
    p[0][0] = f / aspect();
    p[1][1] = f;
    // With the 1 in p[2][3], w becomes the camera-space z. A point at near_clip gets depth -n / n
    // = -1 and one at far_clip gets 1.
    p[2][2] = (fa + n) / (fa - n);
    p[2][3] = 1.0f;
    p[3][2] = -2.0f * fa * n / (fa - n);
    return p;
}

Ray Camera::screen_point_to_ray(Vec2 pixels) const {
    const Vec2 size = screen_size();
    const Vec3 far_point = viewport_to_world_point({pixels.x / size.x, pixels.y / size.y, 1.0f});
    const Vec3 origin = game_object().transform().position();
    Ray ray;
    ray.origin = origin;
    ray.direction = math::normalized(far_point - origin);
    return ray;
}

Vec3 Camera::world_to_viewport_point(Vec3 world) const {
    const Vec4 view = view_matrix() * Vec4(world, 1.0f);
    const Vec4 clip = projection_matrix() * view;
    // A point in the camera's own plane has w near 0; the view centre is returned instead of
    // dividing by it. Behind the camera w is negative, which mirrors x and y, so callers must
    // check that z is positive.
    if (std::fabs(clip.w) < 1e-6f) return {0.5f, 0.5f, view.z};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::viewport_to_world_point(Vec3 viewport) const {
    // A point z units ahead, on the line through the viewport point.
    const float tan_half = math::tan(vertical_field_of_view() * kDegToRad * 0.5f);
    // Undoes the projection: at 90° and aspect 1, viewport (1, 0.5, 10) becomes (10, 0, 10) in
    // camera space.
    const Vec3 local{(viewport.x * 2.0f - 1.0f) * tan_half * aspect() * viewport.z,
                     (viewport.y * 2.0f - 1.0f) * tan_half * viewport.z, viewport.z};
    const Transform& t = game_object().transform();
    return t.position() + math::rotate(t.rotation(), local);
}

Vec3 Camera::world_to_screen_point(Vec3 world) const {
    const Vec3 v = world_to_viewport_point(world);
    const Vec2 size = screen_size();
    return {v.x * size.x, v.y * size.y, v.z};
}

Vec3 Camera::screen_to_world_point(Vec3 screen) const {
    const Vec2 size = screen_size();
    return viewport_to_world_point({screen.x / size.x, screen.y / size.y, screen.z});
}

}  // namespace platform
