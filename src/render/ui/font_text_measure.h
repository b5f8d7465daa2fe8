#pragma once
// The interface's text measure on the renderer's font and text layout: a label that shrinks to
// fit its rectangle is measured exactly as the interface draws it.

#include <filesystem>
#include <memory>

#include "platform/core/result.h"
#include "platform/math/vec.h"
#include "platform/ui/text_measure.h"
#include "render/ui/text_layout.h"

namespace platform {
class Text;
}

namespace render {

class FontAtlas;

/// The options the interface lays a label out with: its own, with every size times `scale`.
TextLayoutOptions label_options(const platform::Text& text, float scale);

class FontTextMeasure : public platform::TextMeasure {
  public:
    explicit FontTextMeasure(std::shared_ptr<FontAtlas> font) : font_(std::move(font)) {}

    /// A measure on the font in `file`; the error names the file and what was wrong with it.
    static platform::Result<std::shared_ptr<FontTextMeasure>> load(
        const std::filesystem::path& file);

    /// Width of the widest line and height of the lines, in the units of `box`.
    platform::Vec2 measure(const platform::Text& text, float scale,
                           platform::Vec2 box) const override;

  private:
    std::shared_ptr<FontAtlas> font_;
};

}  // namespace render
