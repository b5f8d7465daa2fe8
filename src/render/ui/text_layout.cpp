/*
 * Turns a UTF-8 string, optionally with styling tags, into positioned glyph quads inside a
 * rectangle. styled_chars() first decodes the text and resolves tags, so that each remaining
 * character carries its own size, colour and flags; layout_text() then breaks these into lines,
 * sums the line heights and only then places the block, because middle and lower alignment need
 * the total height. Glyph metrics come from the atlas in ems and are multiplied by each
 * character's size. Asking for them may bake new glyphs, so the atlas should be uploaded after
 * layout.
 */
#include "render/ui/text_layout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "platform/core/float_chars.h"
#include "render/ui/font_atlas.h"

namespace render {

namespace {

using platform::TextAlignment;

struct StyledChar {
    char32_t codepoint;
    float size;
    platform::Color color;
    bool bold;
    bool italic;
};

// The styling in force while reading the text: each tag pushes, its closing tag pops.
struct StyleStack {
    // The bottom entry of sizes and of colors is the label's own and is never popped, so back()
    // always has something to return. Sizes are stored with the scale already applied.
    std::vector<float> sizes;
    std::vector<platform::Color> colors;
    int bold = 0;
    int italic = 0;
};

// Strips one pair of matching quotes, so "red" and 'red' both give red; a lone or mismatched quote
// is left in place.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Reads one styling tag at the start of `s` into `style`, its sizes multiplied by `scale`;
// returns its length, or 0 when `s` does not start with one (it is then shown as written). The
// names are the ones Text hides.
std::size_t read_tag(std::string_view s, StyleStack& style, float scale) {
    if (s.size() < 3 || s[0] != '<') return 0;
    const std::size_t close = s.find('>');
    if (close == std::string_view::npos) return 0;
    std::string_view body = s.substr(1, close - 1);
    const bool closing = !body.empty() && body[0] == '/';
    if (closing) body.remove_prefix(1);
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    const std::string_view value =
        eq == std::string_view::npos ? std::string_view{} : unquote(body.substr(eq + 1));
    // Stray closing tags are swallowed without effect, since the last entry has to remain.
    auto pop = [](auto& stack) {
        if (stack.size() > 1) stack.pop_back();
    };
    if (name == "b") {
        style.bold = closing ? std::max(0, style.bold - 1) : style.bold + 1;
    } else if (name == "i") {
        style.italic = closing ? std::max(0, style.italic - 1) : style.italic + 1;
    } else if (name == "size") {
        if (closing) {
            pop(style.sizes);
        } else {
            // The tag's number is unscaled while the stack is scaled: with scale 2, <size=20>
            // pushes 40. The fallback is already scaled and must not be multiplied again.
            float size = style.sizes.back();
            const auto [end, ec] =
                platform::float_from_chars(value.data(), value.data() + value.size(), size);
            // An unreadable size keeps the current one (the tag still counts for its closing).
            if (ec != std::errc() || size <= 0.0f)
                size = style.sizes.back();
            else
                size *= scale;
            style.sizes.push_back(size);
        }
    } else if (name == "color") {
        if (closing) {
            pop(style.colors);
        } else {
            platform::Color c = style.colors.back();
            if (!parse_color(value, c)) c = style.colors.back();
            style.colors.push_back(c);
        }
    } else if (name != "material") {
        // An unknown name gives 0, and the caller then emits the '<' as ordinary text. A material
        // tag passes this test and is hidden without changing the style.
        return 0;
    }
    return close + 1;
}

std::vector<StyledChar> styled_chars(std::string_view text, const TextLayoutOptions& o) {
    StyleStack style;
    style.sizes.push_back(o.font_size * o.scale);
    style.colors.push_back(o.color);
    std::vector<StyledChar> out;
    // The byte count is an upper bound, as each character takes at least one byte.
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (o.rich_text)
            if (const std::size_t n = read_tag(text.substr(at), style, o.scale)) {
                at += n;
                continue;
            }
        const char32_t cp = next_codepoint(text, at);
        // Dropping carriage returns makes a CR LF pair count as a single line break.
        if (cp == U'\r') continue;
        out.push_back(
            {cp, style.sizes.back(), style.colors.back(), style.bold > 0, style.italic > 0});
    }
    return out;
}

struct Line {
    std::size_t begin, end;  // into the styled characters
};

bool is_space(char32_t cp) {
    return cp == U' ' || cp == U'\t';
}

}  // namespace

// Decodes one UTF-8 character and moves `at` past it; `at` must be inside the text. The bytes C3
// A9 give 3 from the lead, then 3 << 6 | 0x29 = 0xE9. A malformed sequence yields U+FFFD and
// advances by one byte only, so decoding picks up again at the next valid lead and the caller's
// loop always moves on.
char32_t next_codepoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07;
    } else {
        ++at;
        return U'\uFFFD';
    }
    if (at + extra >= text.size()) {  // cut short at the end
        ++at;
        return U'\uFFFD';
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(at + i);
        if ((b & 0xC0) != 0x80) {
            ++at;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    at += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// Accepts an exact lower-case name or # with 3, 6 or 8 hex digits, and leaves `out` untouched on
// failure. One digit per channel divides by 15, two by 255, so #f80 gives 1, 0.533 and 0. Alpha
// stays 1 unless eight digits are given.
bool parse_color(std::string_view value, platform::Color& out) {
    struct NamedColor {
        std::string_view name;
        platform::Color color;
    };
    static constexpr std::array<NamedColor, 14> k_names = {{
        {"black", {0, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.65f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"brown", {0.65f, 0.16f, 0.16f, 1}},
    }};
    for (const NamedColor& n : k_names)
        if (n.name == value) {
            out = n.color;
            return true;
        }
    if (value.empty() || value[0] != '#') return false;
    const std::string_view hex = value.substr(1);
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return false;
    std::array<float, 4> channels{0, 0, 0, 1};
    const std::size_t digits = hex.size() == 3 ? 1 : 2;
    for (std::size_t i = 0; i * digits < hex.size(); ++i) {
        unsigned v = 0;
        const char* first = hex.data() + i * digits;
        const auto [end, ec] = std::from_chars(first, first + digits, v, 16);
        // from_chars stops quietly at the first bad character, so the end check is what rejects a
        // pair such as 1g.
        if (ec != std::errc() || end != first + digits) return false;
        channels[i] = digits == 1 ? static_cast<float>(v) / 15.0f : static_cast<float>(v) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

TextLayout layout_text(FontAtlas& font, std::string_view text, const platform::Rect& rect,
                       const TextLayoutOptions& o) {
    TextLayout out;
    const std::vector<StyledChar> chars = styled_chars(text, o);
    // Kerning is skipped for the first character of a line, whose left neighbour sits on another
    // line or does not exist. The pair's kerning scales with the right-hand character's size, and
    // the placing loop below must do the same or measured and drawn widths would differ.
    auto advance = [&](std::size_t i, std::size_t line_begin) {
        float a = font.glyph(chars[i].codepoint).advance;
        if (i > line_begin) a += font.kerning(chars[i - 1].codepoint, chars[i].codepoint);
        return a * chars[i].size;
    };
    auto measure = [&](std::size_t begin, std::size_t end) {
        float x = 0.0f;
        for (std::size_t i = begin; i < end; ++i) x += advance(i, begin);
        return x;
    };

    // Break into lines: at line feeds, and (when wrapping) at the last space before a word
    //    that would cross the right edge. A single word wider than the rectangle overflows.
    std::vector<Line> lines;
    const float max_width = rect.width();
    std::size_t begin = 0;
    std::size_t last_space = std::string_view::npos;
    float x = 0.0f;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t cp = chars[i].codepoint;
        if (cp == U'\n') {
            lines.push_back({begin, i});
            begin = i + 1, x = 0.0f, last_space = std::string_view::npos;
            continue;
        }
        const float a = advance(i, begin);
        // Take a width of 100, letters of 20 and a space of 10, with "aaa bbb": the second b would
        // reach 110, so the line ends at the space and the new one starts at the first b. Spaces
        // never trigger a break themselves, and the small tolerance keeps rounding from wrapping
        // text that fits exactly.
        if (o.wrap && !is_space(cp) && x + a > max_width + 1e-3f &&
            last_space != std::string_view::npos) {
            lines.push_back({begin, last_space});
            begin = last_space + 1;
            last_space = std::string_view::npos;
            // Measured again from the new start, because the line's first character no longer has
            // kerning; the current character is added further down.
            x = measure(begin, i);
        }
        if (is_space(cp)) last_space = i;
        x += advance(i, begin);
    }
    // Pushed even when empty, so empty text still has one line of height and a closing line feed
    // adds a blank one.
    lines.push_back({begin, chars.size()});

    // Each line is as tall as its largest characters; the block is the sum of the lines.
    std::vector<float> line_size(lines.size(), o.font_size * o.scale);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        // Blank lines keep the label's own size, which was filled in above.
        if (lines[l].begin == lines[l].end) continue;
        float size = 0.0f;
        for (std::size_t i = lines[l].begin; i < lines[l].end; ++i)
            size = std::max(size, chars[i].size);
        line_size[l] = size;
    }
    for (float size : line_size) out.height += font.line_height() * size;

    // Place the block and each line by the alignment.
    const int a = static_cast<int>(o.alignment);
    // The alignment counts row by row from the upper left: 5 gives column 2 and row 1, the middle
    // right.
    const int column = a % 3;  // left, centre, right
    const int row = a / 3;     // upper, middle, lower
    // y points up, so lines are placed from the top downwards by subtracting.
    float top = rect.max.y;
    if (row == 1) top = rect.center().y + out.height * 0.5f;
    if (row == 2) top = rect.min.y + out.height;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        // Trailing spaces are left out of the width, so they do not push centred or right-aligned
        // text to the left.
        std::size_t end = lines[l].end;
        while (end > lines[l].begin && is_space(chars[end - 1].codepoint)) --end;
        const float width = measure(lines[l].begin, end);
        out.line_widths.push_back(width);
        float pen = rect.min.x;
        if (column == 1) pen = rect.center().x - width * 0.5f;
        if (column == 2) pen = rect.max.x - width;
        // Characters of different sizes share this baseline, which hangs below the line's top by
        // the ascent of the largest one.
        const float baseline = top - font.ascent() * line_size[l];
        for (std::size_t i = lines[l].begin; i < end; ++i) {
            if (i > lines[l].begin)
                pen += font.kerning(chars[i - 1].codepoint, chars[i].codepoint) * chars[i].size;
            const Glyph& g = font.glyph(chars[i].codepoint);
            if (g.visible) {
                const float s = chars[i].size;
                PlacedGlyph p;
                p.quad = {{pen + g.x0 * s, baseline + g.y0 * s},
                          {pen + g.x1 * s, baseline + g.y1 * s}};
                // Texel positions are in pixels, so they still hold if a later glyph makes the
                // atlas grow.
                p.tx0 = g.tx0, p.ty0 = g.ty0, p.tx1 = g.tx1, p.ty1 = g.ty1;
                p.color = chars[i].color;
                p.bold = chars[i].bold;
                p.italic = chars[i].italic;
                out.glyphs.push_back(p);
            }
            pen += g.advance * chars[i].size;
        }
        top -= font.line_height() * line_size[l];
    }
    return out;
}

}  // namespace render
