// Font atlas, text layout and the measure labels shrink by, on the real font, without GL.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/interface.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "render/ui/font_atlas.h"
#include "render/ui/font_text_measure.h"
#include "render/ui/text_layout.h"
#include "render/ui/ui_renderer.h"

namespace render {
namespace {

using platform::Rect;
using platform::TextAlignment;

class TextLayoutTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the tests can use font_ without
    // checking it.
    void SetUp() override {
        auto loaded = FontAtlas::load(default_font_path());
        ASSERT_TRUE(loaded) << loaded.error();
        font_ = std::move(*loaded);
    }
    TextLayout lay(std::string_view text, Rect rect, TextLayoutOptions o = {}) {
        return layout_text(*font_, text, rect, o);
    }
    // Starts inside out, so the first glyph replaces both corners. A layout without glyphs returns
    // that inverted box, so callers need visible text.
    static Rect bounds(const TextLayout& l) {
        Rect b{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const PlacedGlyph& g : l.glyphs) {
            b.min = glm::min(b.min, g.quad.min);
            b.max = glm::max(b.max, g.quad.max);
        }
        return b;
    }
    std::unique_ptr<FontAtlas> font_;
};

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRectangle) {
    const Rect rect{{100, 50}, {900, 450}};
    TextLayoutOptions o;
    o.font_size = 40.0f;
    const TextLayout ref = lay("Hi there", rect, o);  // upper left
    const float w = ref.line_widths.at(0), h = ref.height;
    // The line must be narrower than the rectangle, or there would be no free width and left,
    // centre and right would coincide.
    ASSERT_GT(w, 40.0f);
    ASSERT_LT(w, rect.width());
    const Rect ref_box = bounds(ref);
    // The pen starts at the left edge and the first line hangs from the top (glyph quads carry
    // a few units of distance-field padding).
    EXPECT_NEAR(ref_box.min.x, rect.min.x, 8.0f);
    EXPECT_LE(ref_box.max.y, rect.max.y + 8.0f);
    EXPECT_GT(ref_box.max.y, rect.max.y - 20.0f);
    struct Case {
        TextAlignment a;
        float dx, dy;  // offset from the upper-left placement
    };
    const float fx = rect.width() - w, fy = rect.height() - h;
    const Case cases[] = {
        {TextAlignment::UpperLeft, 0, 0},
        {TextAlignment::UpperCenter, fx / 2, 0},
        {TextAlignment::UpperRight, fx, 0},
        {TextAlignment::MiddleLeft, 0, -fy / 2},
        {TextAlignment::MiddleCenter, fx / 2, -fy / 2},
        {TextAlignment::MiddleRight, fx, -fy / 2},
        {TextAlignment::LowerLeft, 0, -fy},
        {TextAlignment::LowerCenter, fx / 2, -fy},
        {TextAlignment::LowerRight, fx, -fy},
    };
    for (const Case& c : cases) {
        o.alignment = c.a;
        const Rect box = bounds(lay("Hi there", rect, o));
        // Comparing two boxes of the same glyphs cancels the padding around their quads, so the
        // tolerance can be far tighter than the 8 units allowed above.
        EXPECT_NEAR(box.min.x - ref_box.min.x, c.dx, 0.01f) << static_cast<int>(c.a);
        EXPECT_NEAR(box.min.y - ref_box.min.y, c.dy, 0.01f) << static_cast<int>(c.a);
    }
}

TEST_F(TextLayoutTest, LineWidthFollowsTheFontSizeAndTheText) {
    TextLayoutOptions o;
    o.font_size = 20.0f;
    const float small = lay("FIGHT", {{0, 0}, {1000, 100}}, o).line_widths.at(0);
    o.font_size = 60.0f;
    const float large = lay("FIGHT", {{0, 0}, {1000, 100}}, o).line_widths.at(0);
    // Exactly three times as wide only if the advances scale with the size and are not rounded to
    // whole pixels.
    EXPECT_NEAR(large, 3.0f * small, 0.01f);
    EXPECT_GT(lay("WWW", {{0, 0}, {1000, 100}}).line_widths.at(0),
              lay("iii", {{0, 0}, {1000, 100}}).line_widths.at(0));
    // Trailing spaces do not count towards the width the alignment uses.
    EXPECT_FLOAT_EQ(lay("AB   ", {{0, 0}, {1000, 100}}).line_widths.at(0),
                    lay("AB", {{0, 0}, {1000, 100}}).line_widths.at(0));
}

TEST_F(TextLayoutTest, WrapsBetweenWordsAtTheRectangleWidth) {
    TextLayoutOptions o;
    o.font_size = 50.0f;
    // Measures on a rectangle too wide to wrap. It captures o by reference, so it follows later
    // changes to the options.
    auto width = [&](const char* t) { return lay(t, {{0, 0}, {1e4f, 100}}, o).line_widths.at(0); };
    const float one_word = width("GUARD");
    // The extra half unit keeps rounding from pushing the second line over the limit.
    const Rect narrow{{0, 0}, {width("THE GUARD") + 0.5f, 500}};
    // Lines are filled from the front, so if the first two words fitted together the break would
    // fall after THE and the expected lines below would be wrong.
    ASSERT_GT(width("SWORD THE"), narrow.width());
    // Spaces place no glyphs, so the three words leave 5 + 3 + 5 = 13.
    const TextLayout wrapped = lay("SWORD THE GUARD", narrow, o);
    ASSERT_EQ(wrapped.line_widths.size(), 2u);  // "SWORD" / "THE GUARD"
    EXPECT_NEAR(wrapped.line_widths[0], width("SWORD"), 0.01f);
    EXPECT_NEAR(wrapped.line_widths[1], width("THE GUARD"), 0.01f);
    // line_height() is for a font size of 1, hence the factor of 50 for each of the two lines.
    EXPECT_NEAR(wrapped.height, 2.0f * font_->line_height() * 50.0f, 0.01f);
    // Every visible letter is still there.
    EXPECT_EQ(wrapped.glyphs.size(), 13u);

    // A word wider than the rectangle stays whole on its own line.
    const TextLayout long_word = lay("A SWORDSMANSHIP B", {{0, 0}, {one_word * 0.5f, 500}}, o);
    // The long word takes neither neighbour onto its line: A, SWORDSMANSHIP, B.
    EXPECT_EQ(long_word.line_widths.size(), 3u);
    // Wider than the rectangle, which shows that the word was neither split nor squeezed.
    EXPECT_GT(long_word.line_widths.at(1), one_word * 0.5f);

    // Without wrapping it runs on; a line feed always breaks.
    o.wrap = false;
    EXPECT_EQ(lay("SWORD THE GUARD", narrow, o).line_widths.size(), 1u);
    EXPECT_EQ(lay("GUARD\nTHE", {{0, 0}, {1e4f, 100}}, o).line_widths.size(), 2u);
}

TEST_F(TextLayoutTest, RichTextStylesAndHidesItsTags) {
    TextLayoutOptions o;
    o.font_size = 30.0f;
    o.color = {1, 1, 1, 1};
    const Rect wide{{0, 0}, {2000, 200}};

    const TextLayout styled = lay("<color=#ff0000>R</color>G<b>B</b><i>I</i>", wide, o);
    // One glyph for each of R, G, B and I; the tags themselves place none.
    ASSERT_EQ(styled.glyphs.size(), 4u);
    EXPECT_EQ(styled.glyphs[0].color, platform::Color(1, 0, 0, 1));
    // The closing tag brings back the base colour for what follows.
    EXPECT_EQ(styled.glyphs[1].color, platform::Color(1, 1, 1, 1));
    EXPECT_TRUE(styled.glyphs[2].bold);
    EXPECT_FALSE(styled.glyphs[1].bold);
    EXPECT_TRUE(styled.glyphs[3].italic);

    const TextLayout sized = lay("A<size=60>A</size>A", wide, o);
    ASSERT_EQ(sized.glyphs.size(), 3u);
    // The size tag is absolute: 60 against the base 30 doubles the quad, and the closing tag
    // returns to 30.
    EXPECT_NEAR(sized.glyphs[1].quad.height(), 2.0f * sized.glyphs[0].quad.height(), 0.01f);
    EXPECT_NEAR(sized.glyphs[2].quad.height(), sized.glyphs[0].quad.height(), 0.01f);

    struct Case {
        const char* text;
        bool rich;
        std::size_t glyphs;
    };
    // A tag shown as text counts every character: with rich text off, the first string gives 3 + 2
    // + 4 = 9 glyphs, and the unknown tag gives 7 + 1 = 8.
    const Case cases[] = {
        {"<b>ok</b>", true, 2},
        {"<b>ok</b>", false, 9},  // shown as written
        {"<blink>x", true, 8},    // not a style: shown
        {"a<b", true, 3},         // unclosed: shown
        {"<color=nonsense>x</color>", true, 1},
        {"</b></i></size></color>x", true, 1},  // stray closings are dropped
    };
    for (const Case& c : cases) {
        o.rich_text = c.rich;
        EXPECT_EQ(lay(c.text, wide, o).glyphs.size(), c.glyphs) << c.text;
    }
    // Set again so the last check does not depend on which row ends the table. A colour that
    // cannot be read still hides its tag, but leaves the base colour in force.
    o.rich_text = true;
    EXPECT_EQ(lay("<color=nonsense>x</color>", wide, o).glyphs.at(0).color, o.color);
}

TEST_F(TextLayoutTest, ScaleShrinksTheFontSizeAndSizeTagsAlike) {
    TextLayoutOptions o;
    o.font_size = 40.0f;
    const Rect wide{{0, 0}, {2000, 200}};
    const TextLayout full = lay("A<size=80>A</size>", wide, o);
    o.scale = 0.5f;
    const TextLayout half = lay("A<size=80>A</size>", wide, o);
    ASSERT_EQ(half.glyphs.size(), 2u);
    EXPECT_NEAR(half.line_widths.at(0), 0.5f * full.line_widths.at(0), 0.01f);
    EXPECT_NEAR(half.height, 0.5f * full.height, 0.01f);
    // Sizes 40 and 80 become 20 and 40, so the ratio stays 2. Scaling the base size alone would
    // give 80 against 20, a ratio of 4.
    EXPECT_NEAR(half.glyphs[1].quad.height(), 2.0f * half.glyphs[0].quad.height(), 0.01f);
}

// A label under a canvas shrunk by the measure the game installs: laid out as the interface
// draws it, at the scale it was fitted to, it stays inside its rectangle.
TEST(FontTextMeasure, AShrunkLabelFitsItsRectangleWithTheGlyphsItIsDrawnWith) {
    platform::Scene scene;
    platform::Input& input = scene.add_module<platform::Input>(scene);
    ASSERT_TRUE(input.set_screen_size(1920, 1080));
    auto& ui = scene.add_module<platform::Interface>(scene);
    // The measure and the atlas below are loaded separately from the same font file, so the test
    // compares the fit chosen by one with the glyphs placed by the other.
    auto measure = FontTextMeasure::load(default_font_path());
    ASSERT_TRUE(measure) << measure.error();
    ui.set_text_measure(*measure);
    auto font = FontAtlas::load(default_font_path());
    ASSERT_TRUE(font) << font.error();

    platform::GameObject& canvas = scene.create("canvas");
    canvas.add_component<platform::Canvas>();
    platform::GameObject& o = scene.create("label", &canvas);
    auto& rect = o.add_component<platform::RectTransform>();
    rect.set_size_delta({300.0f, 70.0f});
    auto& label = o.add_component<platform::Text>();
    label.font_size = 54.0f;
    label.shrink_to_fit = true;
    // Low enough not to stop the shrinking early; a higher floor could leave a long text larger
    // than its rectangle.
    label.min_font_size = 4.0f;
    struct Case {
        const char* text;
        bool shrinks;
    };
    // The last row is a single letter, but its tag asks for 90 instead of the label's 54, so the
    // fit has to take size tags into account.
    for (const Case& c :
         {Case{"FIGHT", false}, Case{"GUARD THE SWORD", true},
          Case{"Kill 15 enemies in one game.(3)", true}, Case{"<size=90>W</size>", true}}) {
        SCOPED_TRACE(c.text);
        label.text = c.text;
        // Asked for after the text is set, since the scale belongs to the current text. A result
        // below 1 means the label had to shrink.
        const float scale = label.fit_scale();
        EXPECT_EQ(scale < 1.0f, c.shrinks);
        const Rect box = rect.rect();
        const TextLayout drawn = layout_text(**font, label.text, box, label_options(label, scale));
        for (float w : drawn.line_widths) EXPECT_LE(w, box.width() + 0.01f);
        EXPECT_LE(drawn.height, box.height() + 0.01f);
        // And no more than it had to: a touch larger would not fit.
        if (c.shrinks) {
            // One percent larger must overflow, which holds the fit to within one percent of the
            // largest scale that works. Without this, a fit that shrank far too much would still
            // pass the checks above.
            const TextLayout larger =
                layout_text(**font, label.text, box, label_options(label, scale * 1.01f));
            float widest = 0.0f;
            for (float w : larger.line_widths) widest = std::max(widest, w);
            // Either direction counts: a larger size may wrap onto one more line and overflow in
            // height while each line still fits in width.
            EXPECT_TRUE(widest > box.width() || larger.height > box.height());
        }
    }
}

TEST(ColorParse, ReadsHexAndNames) {
    struct Case {
        const char* text;
        bool ok;
        platform::Color color;
    };
    // Three, six or eight digits are accepted after the hash, four are not. Without an alpha pair
    // the colour is opaque; 80 in hex is 128, giving 128/255.
    const Case cases[] = {
        {"#ff0000", true, {1, 0, 0, 1}},
        {"#00FF0080", true, {0, 1, 0, 128.0f / 255.0f}},
        {"#fff", true, {1, 1, 1, 1}},
        {"yellow", true, {1, 1, 0, 1}},
        {"#ff00", false, {}},
        {"#gg0000", false, {}},
        {"ff0000", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        // -1 is no valid channel value, so a parse that reports success but leaves it in place
        // fails the comparison.
        platform::Color out{-1};
        EXPECT_EQ(parse_color(c.text, out), c.ok) << c.text;
        // The output is compared only after a successful parse; what a failed one leaves in it is
        // not checked here.
        if (c.ok) {
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], c.color[i], 1e-4f) << c.text;
        }
    }
}

TEST(Utf8, DecodesAndNeverReadsPastTheEnd) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // C3 A9 joins the low bits of both bytes: 3 * 64 + 0x29 = 0xE9. A broken sequence gives up
    // only its lead byte as U+FFFD, so the x after it survives and a leftover continuation byte
    // earns its own replacement.
    const Case cases[] = {
        {"a\xC3\xA9", U"a\u00E9"},
        {"\xE2\x82\xAC!", U"\u20AC!"},
        {"\xF0\x9F\x97\xA1", U"\U0001F5E1"},
        {"\xC3", U"\uFFFD"},            // cut short
        {"\xE2\x82", U"\uFFFD\uFFFD"},  // cut short, then a stray continuation
        {"\xFFx", U"\uFFFDx"},
        {"\xC3x", U"\uFFFDx"},  // a lead byte without its continuation
    };
    for (const Case& c : cases) {
        std::u32string out;
        // next_codepoint moves this index forward. It must advance even over a malformed byte, or
        // the loop below would never end.
        std::size_t at = 0;
        while (at < c.text.size()) out.push_back(next_codepoint(c.text, at));
        EXPECT_EQ(out, c.expected);
        // Ending exactly at the size shows that the last step did not jump beyond the text, even
        // where a sequence was cut short.
        EXPECT_EQ(at, c.text.size());
    }
}

TEST(FontAtlas, BakesEachGlyphOnceAndGrowsWhenFull) {
    // Starts only 64 texels tall so that the letters baked further down force it to grow.
    auto loaded = FontAtlas::load(default_font_path(), 256, 64);
    ASSERT_TRUE(loaded) << loaded.error();
    FontAtlas& font = **loaded;
    // Held as a copy, so its texel box still names the old place after the atlas has grown.
    const Glyph a = font.glyph(U'A');
    ASSERT_TRUE(a.visible);
    EXPECT_GT(a.advance, 0.3f);
    EXPECT_FALSE(font.glyph(U' ').visible);
    // The white block panels sample is full.
    EXPECT_EQ(font.pixels()[static_cast<std::size_t>(font.white_y()) * font.width() +
                            static_cast<std::size_t>(font.white_x())],
              255);
    // The outline's inside reads above the edge value somewhere in the glyph's texels.
    std::uint8_t inside = 0;
    // The texel box is half open: tx1 and ty1 lie one past the last texel.
    for (int y = a.ty0; y < a.ty1; ++y)
        for (int x = a.tx0; x < a.tx1; ++x)
            inside =
                std::max(inside, font.pixels()[static_cast<std::size_t>(y) * font.width() + x]);
    EXPECT_GT(inside, 128);
    // Reads pixels() and width() afresh on each call, so it sees the atlas as it is after growing
    // rather than an old buffer.
    auto texels_of = [&](const Glyph& g) {
        std::vector<std::uint8_t> out;
        for (int y = g.ty0; y < g.ty1; ++y)
            for (int x = g.tx0; x < g.tx1; ++x)
                out.push_back(font.pixels()[static_cast<std::size_t>(y) * font.width() + x]);
        return out;
    };
    // Saved before anything else is baked. The comparison after growing uses the same texel box,
    // so it fails if the glyph's contents change or if they move.
    const std::vector<std::uint8_t> a_texels = texels_of(a);

    const std::size_t count = font.glyph_count();
    font.glyph(U'A');
    // Asking again for a baked glyph must find the existing entry instead of using up more room.
    EXPECT_EQ(font.glyph_count(), count);

    // Walks all 57 code points from B to z, including the six signs between the upper and lower
    // case letters.
    for (char32_t c = U'B'; c <= U'z'; ++c) font.glyph(c);
    EXPECT_GT(font.height(), 64);
    EXPECT_TRUE(font.glyph(U'z').visible);
    // Growing kept what was baked before.
    EXPECT_EQ(texels_of(a), a_texels);
    // Glyphs never overlap.
    std::vector<Glyph> all;
    for (char32_t c = U'A'; c <= U'z'; ++c)
        if (font.glyph(c).visible) all.push_back(font.glyph(c));
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            // Two boxes are apart if one ends at or before the other's start on either axis.
            // Because the ends are exclusive, boxes that merely touch share no texel.
            const bool apart = all[i].tx1 <= all[j].tx0 || all[j].tx1 <= all[i].tx0 ||
                               all[i].ty1 <= all[j].ty0 || all[j].ty1 <= all[i].ty0;
            ASSERT_TRUE(apart) << i << " " << j;
        }
}

TEST(FontAtlas, LoadErrorsNameTheFile) {
    auto missing = FontAtlas::load("/nonexistent/font.ttf");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("/nonexistent/font.ttf"), std::string::npos);

    const std::string junk = ::testing::TempDir() + "ui_not_a_font.ttf";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the atlas tries to load it.
    std::ofstream(junk) << "this is not a font at all";
    auto bad = FontAtlas::load(junk);
    ASSERT_FALSE(bad);
    // The file opens without trouble here, so the message has to name its content as the problem,
    // unlike the missing path above.
    EXPECT_NE(bad.error().find("not a TrueType font"), std::string::npos) << bad.error();
}

}  // namespace
}  // namespace render
