#include "platform/ui/text.h"

#include <array>

#include "platform/ui/canvas.h"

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

}  // namespace platform
