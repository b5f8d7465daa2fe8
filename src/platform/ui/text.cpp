#include "platform/ui/text.h"

#include <algorithm>
#include <array>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/interface.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_measure.h"

namespace platform {

namespace {
// A tag is "<name>", "</name>" or "<name=value>" for one of the style names; anything else
// between angle brackets is shown as written.
std::size_t tag_length(std::string_view s) {
    static constexpr std::array<std::string_view, 5> kNames = {"b", "i", "size", "color",
                                                               "material"};
    if (s.size() < 3 || s[0] != '<') return 0;
    const std::size_t close = s.find('>');
    if (close == std::string_view::npos) return 0;
    std::string_view body = s.substr(1, close - 1);
    if (!body.empty() && body[0] == '/') body.remove_prefix(1);
    const std::string_view name = body.substr(0, body.find('='));
    for (std::string_view n : kNames)
        if (name == n) return close + 1;
    return 0;
}
}  // namespace

std::string Text::displayed_text() const {
    if (!rich_text) return text;
    std::string out;
    out.reserve(text.size());
    std::string_view rest = text;
    while (!rest.empty()) {
        if (const std::size_t n = tag_length(rest)) {
            rest.remove_prefix(n);
        } else {
            out.push_back(rest[0]);
            rest.remove_prefix(1);
        }
    }
    return out;
}

float Text::fit_scale() const {
    if (!shrink_to_fit || text.empty() || font_size <= 0.0f) return 1.0f;
    const RectTransform* rect = rect_transform();
    const Interface* ui = Interface::of(scene());
    const TextMeasure* measure = ui ? ui->text_measure() : nullptr;
    if (!rect || !measure || in_world()) return 1.0f;
    const Vec2 box = rect->rect().size();
    if (fit_.measure == measure && fit_.box == box && fit_.font_size == font_size &&
        fit_.min_font_size == min_font_size && fit_.rich_text == rich_text && fit_.text == text)
        return fit_.scale;

    // A hundredth of a unit of slack keeps a text that fits exactly from reading as too wide.
    auto fits = [&](float scale) {
        const Vec2 size = measure->measure(*this, scale, box);
        return size.x <= box.x + 0.01f && size.y <= box.y + 0.01f;
    };
    float scale = 1.0f;
    if (!fits(1.0f)) {
        // Halving the range ten times settles the size to a thousandth of the font size.
        float lo = std::min(1.0f, std::max(min_font_size, 0.0f) / font_size);
        float hi = 1.0f;
        if (fits(lo))
            for (int i = 0; i < 10; ++i) {
                const float mid = 0.5f * (lo + hi);
                (fits(mid) ? lo : hi) = mid;
            }
        scale = lo;
    }
    fit_ = {text, font_size, min_font_size, rich_text, box, measure, scale};
    return scale;
}

}  // namespace platform
