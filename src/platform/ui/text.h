#pragma once
// A text label. Under a canvas it is laid out in its rectangle (font size in canvas units); with
// no canvas above it is a label in the 3D world, standing at its object's position, with glyphs
// font_size × character_size metres tall.
//
// A label that shrinks to fit is drawn at the largest size, up to its font size, at which its
// text fits its rectangle, as measured by the interface's text measure (the renderer's glyph
// metrics); without a measure it keeps its font size.

#include <string>

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/ui/graphic.h"

namespace platform {

// clang-format off
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// clang-format on

class Text : public Cloneable<Text, Graphic> {
  public:
    Text() = default;
    explicit Text(std::string value) : text(std::move(value)) {}

    std::string text;
    /// Glyph height: canvas units under a canvas; see character_size in the world.
    float font_size = 36.0f;
    TextAlignment alignment = TextAlignment::UpperLeft;
    /// True lets <b>, <i>, <size=..> and <color=..> tags style the text; they are not shown.
    bool rich_text = true;
    /// Metres per unit of font size for a label in the world.
    float character_size = 0.01f;
    /// True lets the text shrink, down to min_font_size, until it fits its rectangle.
    bool shrink_to_fit = false;
    /// The smallest size shrinking goes to (canvas units).
    float min_font_size = 12.0f;

    /// The characters shown: the text with its rich-text tags removed when rich_text is on.
    std::string displayed_text() const;
    /// The factor every size of the text is drawn at: 1, or less while it shrinks to fit its
    /// rectangle as laid out now.
    float fit_scale() const;

  private:
    // The last fit, and what it was worked out for.
    struct Fit {
        std::string text;
        float font_size = 0.0f;
        float min_font_size = 0.0f;
        bool rich_text = true;
        Vec2 box{-1.0f};
        const void* measure = nullptr;
        float scale = 1.0f;
    };
    mutable Fit fit_;
};

}  // namespace platform
