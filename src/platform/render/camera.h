#pragma once
// A perspective camera on its object: it looks along the object's forward (+z) with the object's
// up, and converts between world points, screen pixels (origin bottom-left) and viewport
// fractions. The screen size comes from the scene's Input (1080 x 1920 without one). It can keep
// a horizontal field as well as a vertical one, so that a narrow screen still shows the width a
// view needs.

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace platform {

class Scene;

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    Vec3 point_at(float distance) const { return origin + direction * distance; }
};

class Camera : public Cloneable<Camera, Component> {
  public:
    /// Vertical field of view in degrees.
    float field_of_view = 60.0f;
    /// The least horizontal field of view in degrees; 0 for none. On a screen too narrow for
    /// `field_of_view` to show this much across, the vertical field widens until it does.
    float min_horizontal_field_of_view = 0.0f;
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    /// What the renderer clears to.
    Color background{0.45f, 0.62f, 0.82f, 1.0f};
    /// Cameras of a higher depth draw over those of a lower one: the view shown is the enabled
    /// camera's of the highest depth.
    float depth = 0.0f;

    /// The enabled camera on the first active object tagged "MainCamera", or nullptr.
    static Camera* main(const Scene& scene);
    /// The camera whose view is shown: the enabled camera of an active object with the highest
    /// depth, the main camera on a tie; nullptr when there is none.
    static Camera* viewing(const Scene& scene);

    Vec2 screen_size() const;
    float aspect() const;
    /// The vertical field of view in degrees on the current screen.
    float vertical_field_of_view() const;
    /// The horizontal field of view in degrees on the current screen.
    float horizontal_field_of_view() const;
    Mat4 view_matrix() const;
    Mat4 projection_matrix() const;

    /// The ray from the camera's position through a screen point in pixels.
    Ray screen_point_to_ray(Vec2 pixels) const;
    /// Pixels (x, y) and, in z, the distance in front of the camera along its forward.
    Vec3 world_to_screen_point(Vec3 world) const;
    /// The world point at pixels (x, y), z units in front of the camera.
    Vec3 screen_to_world_point(Vec3 screen) const;
    /// Like the screen forms, with x and y as fractions of the screen (0..1).
    Vec3 world_to_viewport_point(Vec3 world) const;
    Vec3 viewport_to_world_point(Vec3 viewport) const;
};

}  // namespace platform
