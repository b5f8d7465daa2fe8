/*
 * Loads a font through stb_truetype and turns glyphs into distance fields packed on shelves in one
 * byte image. A lookup through glyph() bakes on a miss: bake() makes the field, find_room()
 * reserves a place and may grow the image, and the result is cached. Metrics are kept in ems, so
 * callers multiply by their font size. Changes to the image raise dirty_, which stays set until
 * the caller clears it after uploading.
 */
#include "render/ui/font_atlas.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "platform/log/log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace render {

namespace {
// Two texels of margin keep bilinear sampling of one glyph from reaching its neighbours.
constexpr int kGap = 2;
// The block of full texels panels sample sits in the top-left corner.
constexpr int kWhiteBlock = 4;
}  // namespace

struct FontAtlas::Font {
    // info keeps pointers into these bytes, so they must stay unchanged for as long as the font is
    // in use.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float bake_scale = 0.0f;  // font units to baked pixels
    float em_scale = 0.0f;    // font units to ems
    std::unordered_map<char32_t, Glyph> glyphs;
};

FontAtlas::FontAtlas() : font_(std::make_unique<Font>()) {}
// Defined here because Font is complete only in this file, and unique_ptr needs the full type to
// delete it.
FontAtlas::~FontAtlas() = default;

platform::Result<std::unique_ptr<FontAtlas>> FontAtlas::load(const std::filesystem::path& file,
                                                             int width, int initial_height) {
    using R = platform::Result<std::unique_ptr<FontAtlas>>;
    std::ifstream in(file, std::ios::binary);
    if (!in) return R::fail("font " + file.string() + ": cannot be opened");
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    Font& f = *atlas->font_;
    f.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(f.data.data(), 0);
    if (f.data.size() < 12 || offset < 0 || !stbtt_InitFont(&f.info, f.data.data(), offset))
        return R::fail("font " + file.string() + ": not a TrueType font");
    // With a font of 1000 units per em, bake_scale is 48 / 1000 = 0.048 and em_scale is 0.001, so
    // an advance of 500 units becomes 0.5 em.
    f.bake_scale = stbtt_ScaleForMappingEmToPixels(&f.info, kBakeEm);
    f.em_scale = f.bake_scale / kBakeEm;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
    atlas->ascent_ = static_cast<float>(ascent) * f.em_scale;
    atlas->descent_ = static_cast<float>(descent) * f.em_scale;
    atlas->line_gap_ = static_cast<float>(gap) * f.em_scale;

    atlas->width_ = std::max(width, 64);
    atlas->height_ = std::clamp(initial_height, 64, kMaxHeight);
    atlas->pixels_.assign(static_cast<std::size_t>(atlas->width_) * atlas->height_, 0);
    for (int y = 0; y < kWhiteBlock; ++y)
        std::fill_n(atlas->pixels_.begin() + static_cast<std::ptrdiff_t>(y) * atlas->width_,
                    kWhiteBlock, 255);
    // The first shelf starts to the right of the white block, at column 6, so no glyph can
    // overwrite it.
    atlas->shelf_x_ = kWhiteBlock + kGap;
    atlas->shelf_height_ = kWhiteBlock;
    return R::ok(std::move(atlas));
}

std::size_t FontAtlas::glyph_count() const {
    return font_->glyphs.size();
}

// Failed bakes are cached too, so a glyph that found no room stays invisible. The returned
// reference survives later calls, because unordered_map does not move its elements when it
// rehashes.
const Glyph& FontAtlas::glyph(char32_t codepoint) {
    auto it = font_->glyphs.find(codepoint);
    if (it == font_->glyphs.end()) it = font_->glyphs.emplace(codepoint, bake(codepoint)).first;
    return it->second;
}

float FontAtlas::kerning(char32_t left, char32_t right) const {
    const int k = stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(left),
                                                static_cast<int>(right));
    return static_cast<float>(k) * font_->em_scale;
}

Glyph FontAtlas::bake(char32_t codepoint) {
    Font& f = *font_;
    Glyph g;
    const int index = stbtt_FindGlyphIndex(&f.info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&f.info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * f.em_scale;

    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The value is 128 on the outline and drops by 128 / 6, about 21, per baked pixel outward,
    // reaching 0 at the edge of the padding.
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&f.info, f.bake_scale, index, kPadding, 128,
                          128.0f / static_cast<float>(kPadding), &w, &h, &xoff, &yoff);
    // The advance is already set, so a space still moves the pen.
    if (!sdf) return g;  // an empty outline (a space)
    int x = 0, y = 0;
    if (find_room(w, h, x, y)) {
        for (int row = 0; row < h; ++row)
            std::memcpy(&pixels_[static_cast<std::size_t>(y + row) * width_ + x],
                        sdf + static_cast<std::ptrdiff_t>(row) * w, static_cast<std::size_t>(w));
        dirty_ = true;
        g.tx0 = x, g.ty0 = y, g.tx1 = x + w, g.ty1 = y + h;
        // stb offsets run y down from the baseline, ems run y up. With yoff = -40 and h = 52, y1
        // is 40 / 48 = 0.83 and y0 is -12 / 48 = -0.25.
        g.x0 = static_cast<float>(xoff) / kBakeEm;
        g.x1 = static_cast<float>(xoff + w) / kBakeEm;
        g.y1 = static_cast<float>(-yoff) / kBakeEm;
        g.y0 = static_cast<float>(-(yoff + h)) / kBakeEm;
        g.visible = true;
    } else if (!full_reported_) {
        full_reported_ = true;
        platform::Log::warning("font atlas is full; glyphs not baked yet are left out");
    }
    stbtt_FreeSDF(sdf, nullptr);
    return g;
}

bool FontAtlas::find_room(int w, int h, int& x, int& y) {
    if (w + kGap > width_) return false;
    if (shelf_x_ + w + kGap > width_) {  // the shelf is full: open the next one below
        shelf_y_ += shelf_height_ + kGap;
        shelf_x_ = 0;
        shelf_height_ = 0;
    }
    while (shelf_y_ + h + kGap > height_) {
        if (height_ >= kMaxHeight) return false;
        // Only the height grows: with the width fixed, each old texel keeps its index and the
        // boxes already handed out stay valid in pixels. Coordinates normalised by height must be
        // worked out again.
        height_ *= 2;  // rows below the old height are new and empty
        pixels_.resize(static_cast<std::size_t>(width_) * height_, 0);
        dirty_ = true;
    }
    x = shelf_x_;
    y = shelf_y_;
    shelf_x_ += w + kGap;
    shelf_height_ = std::max(shelf_height_, h);
    return true;
}

}  // namespace render
