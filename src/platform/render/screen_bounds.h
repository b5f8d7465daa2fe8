#pragma once
// Where an object shows on the screen: the rectangle its drawn shapes (and those of its active
// descendants) cover, seen through a camera. Players' eyes and framing checks read the view this
// way rather than from single points.

#include "platform/ui/rect.h"

namespace platform {

class Camera;
class GameObject;

struct ScreenBounds {
    /// Pixels, origin bottom-left, over the shape corners in front of the camera.
    Rect rect;
    /// Some shape corner lies beyond the camera's near plane.
    bool any_in_front = false;
    /// Every shape corner does, so `rect` holds the whole of the object.
    bool all_in_front = false;

    /// True when the whole object lies on a screen of `size` pixels.
    bool entirely_within(Vec2 size) const;
    /// True when some of the object lies on a screen of `size` pixels.
    bool partly_within(Vec2 size) const;
    /// Adds `other`'s shapes to these bounds.
    void merge(const ScreenBounds& other);
    /// The area in square pixels that this and `other` share.
    float overlap_area(const ScreenBounds& other) const;
    /// The area of `rect` in square pixels.
    float area() const { return rect.width() * rect.height(); }
};

/// The screen bounds of every enabled shape drawn by `object` and, with `descendants`, by its
/// active descendants, as `camera` sees them on its screen; nothing in front when nothing is drawn.
ScreenBounds screen_bounds(const Camera& camera, const GameObject& object, bool descendants = true);

}  // namespace platform
