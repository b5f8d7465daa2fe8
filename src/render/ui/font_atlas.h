#pragma once
// A TrueType font baked into one 8-bit texture of signed distance fields, glyph by glyph as text
// first asks for them, so that any font size draws sharp from the same atlas. The top-left
// corner holds a block of full texels that panels sample, so that text and panels share one
// texture (and one draw call). No GL here: the renderer uploads pixels() when dirty().

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/result.h"

namespace render {

/// One glyph: its box and advance in ems (multiply by the font size), its texels in the atlas.
struct Glyph {
    /// Pen advance after the glyph, in ems.
    float advance = 0.0f;
    /// The quad's corners relative to the pen on the baseline, in ems, y up (padding included).
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    /// The texels in the atlas, in pixels from its top-left (x0, y0 inclusive; x1, y1 exclusive).
    int tx0 = 0, ty0 = 0, tx1 = 0, ty1 = 0;
    /// False for glyphs with nothing to draw (spaces).
    bool visible = false;
};

class FontAtlas {
  public:
    /// Pixels per em the distance fields are baked at.
    static constexpr float kBakeEm = 48.0f;
    /// Distance-field reach beyond the outline, in baked pixels.
    static constexpr int kPadding = 6;

    /// Reads a .ttf file; the error names the file and what was wrong with it.
    static platform::Result<std::unique_ptr<FontAtlas>> load(const std::filesystem::path& file,
                                                             int width = 1024,
                                                             int initial_height = 512);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// The glyph of `codepoint`, baked on first use. A codepoint the font lacks gives the font's
    /// missing-glyph box; when the atlas is full at its largest size a new glyph draws nothing.
    const Glyph& glyph(char32_t codepoint);
    /// Extra advance between `left` and `right`, in ems (usually negative or zero).
    float kerning(char32_t left, char32_t right) const;
    /// Baseline to the top of the tallest letters (positive), in ems.
    float ascent() const { return ascent_; }
    /// Baseline to the bottom of descenders (negative), in ems.
    float descent() const { return descent_; }
    /// Baseline-to-baseline distance of consecutive lines, in ems.
    float line_height() const { return ascent_ - descent_ + line_gap_; }

    int width() const { return width_; }
    int height() const { return height_; }
    /// The texels, one byte each, top row first: 128 on an outline, more inside, less outside.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// True when pixels() changed since clear_dirty() (new glyphs, or the atlas grew).
    bool dirty() const { return dirty_; }
    void clear_dirty() { dirty_ = false; }
    /// The centre of the block of full texels, in texels from the top-left.
    float white_x() const { return 2.0f; }
    float white_y() const { return 2.0f; }
    /// Glyphs baked so far.
    std::size_t glyph_count() const;

    /// The atlas's largest height; it doubles up to this as glyphs fill it.
    static constexpr int kMaxHeight = 4096;

  private:
    struct Font;
    FontAtlas();
    Glyph bake(char32_t codepoint);
    /// Finds room for a w x h block (shelf packing); false when even the largest atlas is full.
    bool find_room(int w, int h, int& x, int& y);

    std::unique_ptr<Font> font_;
    float ascent_ = 0.0f, descent_ = 0.0f, line_gap_ = 0.0f;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    bool dirty_ = true;
    // The shelf being filled: its top, its height so far, and the next free column.
    int shelf_y_ = 0, shelf_height_ = 0, shelf_x_ = 0;
    bool full_reported_ = false;
};

}  // namespace render
