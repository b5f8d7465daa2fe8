/*
 * Measures labels by running the same layout_text that places glyphs and keeping only the sizes,
 * so wrapping and rich text count as they do when drawn.
 */
#include "render/ui/font_text_measure.h"

#include <algorithm>

#include "platform/ui/text.h"
#include "render/ui/font_atlas.h"

namespace render {

TextLayoutOptions label_options(const platform::Text& text, float scale) {
    TextLayoutOptions o;
    o.font_size = text.font_size;
    o.color = text.color;
    o.alignment = text.alignment;
    o.rich_text = text.rich_text;
    o.scale = scale;
    return o;
}

platform::Result<std::shared_ptr<FontTextMeasure>> FontTextMeasure::load(
    const std::filesystem::path& file) {
    using R = platform::Result<std::shared_ptr<FontTextMeasure>>;
    // Measuring bakes the glyphs it meets; a small atlas grows as the labels need.
    auto atlas = FontAtlas::load(file, 512, 128);
    if (!atlas) return R::fail(atlas.error());
    return R::ok(std::make_shared<FontTextMeasure>(std::shared_ptr<FontAtlas>(std::move(*atlas))));
}

// The box sits at the origin, since position does not affect size. Though const, this can bake
// glyphs into the shared atlas.
platform::Vec2 FontTextMeasure::measure(const platform::Text& text, float scale,
                                        platform::Vec2 box) const {
    const TextLayout layout =
        layout_text(*font_, text.text, {{0.0f, 0.0f}, box}, label_options(text, scale));
    // Starts at zero, so a label of blank lines measures zero wide but keeps its height.
    float widest = 0.0f;
    for (float w : layout.line_widths) widest = std::max(widest, w);
    return {widest, layout.height};
}

}  // namespace render
