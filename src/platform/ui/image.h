#pragma once
// A sprite drawn in its rectangle, optionally only partly (bars, radial timers); in the world
// (no canvas above) a sprite of world_size metres facing the camera, such as a bar over a
// character.

#include <string>

#include "platform/core/component.h"
#include "platform/ui/graphic.h"

namespace platform {

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// How a plain rectangle stands off the screen: flat; a card, with a soft shadow and a fine
/// border; or a raised control, with a lip under it and light on its top.
enum class ImageFrame { Flat, Card, Raised };

class Image : public Cloneable<Image, Graphic> {
  public:
    /// Name of the sprite asset; empty draws a plain rectangle of the colour.
    std::string sprite;
    FillMethod fill_method = FillMethod::Horizontal;
    /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fill_origin = 0;
    /// Radial fills sweep clockwise from the origin when true.
    bool fill_clockwise = true;
    /// Width and height in metres of an image in the world (no canvas above), centred on its
    /// object's position.
    Vec2 world_size{1.0f, 1.0f};
    /// Only drawn for an image without a sprite on a canvas.
    ImageFrame frame = ImageFrame::Flat;

    /// The drawn part, 0–1 (1 draws the whole sprite).
    float fill_amount() const { return fill_amount_; }
    /// Clamped to 0–1 (a bar of negative health shows empty).
    void set_fill_amount(float amount);

  private:
    float fill_amount_ = 1.0f;
};

}  // namespace platform
