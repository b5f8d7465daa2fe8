#pragma once
// A text label. Under a canvas it is laid out in its rectangle (font size in canvas units); with
// no canvas above it is a label in the 3D world, standing at its object's position, with glyphs
// font_size × character_size metres tall.

#include <string>

#include "platform/core/component.h"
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

    /// The characters shown: the text with its rich-text tags removed when rich_text is on.
    std::string displayed_text() const;
};

}  // namespace platform
