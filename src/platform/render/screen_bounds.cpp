/*
 * Projects the eight box corners of each enabled mesh through the camera and grows a pixel
 * rectangle around them. Corners at or behind the near plane stay out of the rectangle and show up
 * only in the two flags, so the tests consult a flag before the rectangle. Results can then be
 * merged or compared for overlap.
 */
#include "platform/render/screen_bounds.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

bool ScreenBounds::entirely_within(Vec2 size) const {
    return all_in_front && rect.min.x >= 0.0f && rect.min.y >= 0.0f && rect.max.x <= size.x &&
           rect.max.y <= size.y;
}

bool ScreenBounds::partly_within(Vec2 size) const {
    return any_in_front && rect.max.x >= 0.0f && rect.max.y >= 0.0f && rect.min.x <= size.x &&
           rect.min.y <= size.y;
}

// The rectangle is settled before any_in_front changes, because the old flag tells whether there
// is one to extend. all_in_front can only go from true to false here, so merging into a
// default-constructed value leaves it false.
void ScreenBounds::merge(const ScreenBounds& other) {
    if (other.any_in_front)
        rect = any_in_front
                   ? Rect{glm::min(rect.min, other.rect.min), glm::max(rect.max, other.rect.max)}
                   : other.rect;
    any_in_front = any_in_front || other.any_in_front;
    all_in_front = all_in_front && other.all_in_front;
}

float ScreenBounds::overlap_area(const ScreenBounds& other) const {
    if (!any_in_front || !other.any_in_front) return 0.0f;
    const float w = std::min(rect.max.x, other.rect.max.x) - std::max(rect.min.x, other.rect.min.x);
    const float h = std::min(rect.max.y, other.rect.max.y) - std::max(rect.min.y, other.rect.min.y);
    // Both sides are tested because two negative gaps would multiply to a positive area: -3 by -4
    // gives 12.
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

ScreenBounds screen_bounds(const Camera& camera, const GameObject& object, bool descendants) {
    ScreenBounds out;
    out.all_in_front = true;
    bool drawn = false;
    const std::vector<MeshRenderer*> shapes =
        descendants ? object.get_components_in_children<MeshRenderer>()
                    : object.get_components<MeshRenderer>();
    for (const MeshRenderer* shape : shapes) {
        if (!shape->enabled()) continue;
        drawn = true;
        // The corners of the shape's box in its object's space, taken to the world and the screen.
        const Mat4& world = shape->game_object().transform().local_to_world();
        const Vec3 half = shape->size * 0.5f;
        // Bits 0, 1 and 2 choose the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local = shape->center + Vec3((corner & 1) ? half.x : -half.x,
                                                    (corner & 2) ? half.y : -half.y,
                                                    (corner & 4) ? half.z : -half.z);
            const Vec3 p = camera.world_to_screen_point(Vec3(world * Vec4(local, 1.0f)));
            if (p.z <= camera.near_clip) {
                out.all_in_front = false;
                continue;
            }
            const Vec2 at(p.x, p.y);
            out.rect = out.any_in_front
                           ? Rect{glm::min(out.rect.min, at), glm::max(out.rect.max, at)}
                           : Rect{at, at};
            out.any_in_front = true;
        }
    }
    // With no enabled shape, nothing in the loop clears the flag set at the start.
    if (!drawn) out.all_in_front = false;
    return out;
}

}  // namespace platform
