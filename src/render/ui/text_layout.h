#pragma once
// Lays a label's text out in its rectangle: rich-text styling (<b>, <i>, <size=..>,
// <color=..>), line breaks, word wrapping at the rectangle's width and the label's nine-way
// alignment. Units are the rectangle's own (canvas units for the interface), y up.

#include <string_view>
#include <vector>

#include "platform/math/vec.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace render {

class FontAtlas;

/// One glyph placed by the layout.
struct PlacedGlyph {
    /// The quad, in the rectangle's units (y up), before any slant.
    platform::Rect quad;
    /// Its texels in the atlas (pixels from the top-left).
    int tx0 = 0, ty0 = 0, tx1 = 0, ty1 = 0;
    platform::Color color{1.0f};
    bool bold = false;
    bool italic = false;
};

struct TextLayoutOptions {
    /// Height of an em, in the rectangle's units.
    float font_size = 36.0f;
    platform::Color color{1.0f};
    platform::TextAlignment alignment = platform::TextAlignment::UpperLeft;
    /// Honour the styling tags (and hide them); off shows the text as written.
    bool rich_text = true;
    /// Break lines between words that would run past the rectangle's width.
    bool wrap = true;
    /// Multiplies every size, the font size and <size=..> tags alike (a label shrunk to fit).
    float scale = 1.0f;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    /// Width of each line without its trailing spaces, in the rectangle's units.
    std::vector<float> line_widths;
    /// Height of the block of lines.
    float height = 0.0f;
};

/// The glyphs of `text` laid out in `rect`.
TextLayout layout_text(FontAtlas& font, std::string_view text, const platform::Rect& rect,
                       const TextLayoutOptions& options);

/// A colour written as "#rgb", "#rrggbb", "#rrggbbaa" or one of the common names ("red",
/// "white", ...); false when it is none of these.
bool parse_color(std::string_view value, platform::Color& out);

/// The next codepoint of UTF-8 `text` from `at` (advanced past it); a malformed byte reads as
/// U+FFFD and skips one byte.
char32_t next_codepoint(std::string_view text, std::size_t& at);

}  // namespace render
