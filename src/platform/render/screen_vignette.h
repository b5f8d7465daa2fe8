#pragma once
// A tint of the screen's edges, fading to clear towards the middle (a power-up's look). The
// renderer draws it over the 3D scene and under the interface while its object is active and it
// is enabled.

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace platform {

class ScreenVignette : public Cloneable<ScreenVignette, Component> {
  public:
    /// The edges' colour; its alpha is their opacity at the corners.
    Color colour{1.0f, 0.25f, 0.0f, 0.6f};
    /// Share of the half-diagonal, from the middle, where the tint begins (0..1).
    float clear_share = 0.55f;
    /// How far the opacity swells and ebbs, as a share of it, and how often per second.
    float pulse = 0.2f;
    float pulses_per_second = 1.5f;
};

}  // namespace platform
