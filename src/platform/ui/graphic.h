#pragma once
// The base of everything the interface draws (images, text). A graphic under a canvas is laid
// out by the rectangle transform on its object; presses hit it when it is a raycast target. A
// graphic with no canvas above stands in the world, drawn over the scene facing the camera.

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace platform {

class Canvas;
class RectTransform;

class Graphic : public Component {
  public:
    /// Tint with alpha, each channel 0–1.
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// True when presses stop on this graphic (and go to the control it belongs to).
    bool raycast_target = true;

    float alpha() const { return color.a; }
    void set_alpha(float alpha) { color.a = alpha; }
    /// The colour's alpha times the alpha of every canvas group above.
    float effective_alpha() const;
    /// The rectangle transform on this object, or nullptr.
    RectTransform* rect_transform() const;
    /// The root canvas above, or nullptr for a graphic in the world.
    Canvas* canvas() const;
    /// True when no canvas is above: the graphic stands in the 3D world at its object's
    /// position, facing the camera.
    bool in_world() const { return canvas() == nullptr; }
};

}  // namespace platform
