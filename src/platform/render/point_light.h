#pragma once
// A light that shines from its object's position in every direction and fades out at its range.
// It shines while the component is enabled; switching it off is disabling it. The renderer
// lights with the enabled ones nearest the camera, up to a fixed number (no shadows).

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace platform {

class PointLight : public Cloneable<PointLight, Component> {
  public:
    PointLight() = default;
    explicit PointLight(Color color) : color(color) {}

    /// Colour of the light (alpha is not used).
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Metres from the light at which it has faded to nothing.
    float range = 5.0f;
    /// Brightness at the light itself, as a factor of the colour.
    float intensity = 1.0f;
};

}  // namespace platform
