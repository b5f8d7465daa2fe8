#pragma once
// Measures a label's text as it will be drawn, so that a label can shrink to fit its rectangle.
// The renderer provides one built on the glyph metrics it draws with; the interface module
// holds it for the scene.

#include "platform/math/vec.h"

namespace platform {

class Text;

class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    /// The block `text`'s string makes, with every size multiplied by `scale`, laid out in a
    /// rectangle of `box` (canvas units; lines wrap at its width): the width of its widest line
    /// and the height of its lines, in canvas units.
    virtual Vec2 measure(const Text& text, float scale, Vec2 box) const = 0;
};

}  // namespace platform
