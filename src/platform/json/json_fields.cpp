#include "platform/json/json_fields.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

#include "platform/json/json_describe.h"

namespace platform {

namespace {

std::size_t edit_distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = std::toupper(static_cast<unsigned char>(a[i - 1])) ==
                              std::toupper(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::optional<std::string> json_unknown_field(const nlohmann::json& object,
                                              const std::vector<std::string_view>& known) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        std::string text = "unknown " + json_field_name(key);
        std::string_view closest;
        std::size_t best = 3;  // suggest only near misses
        for (std::string_view candidate : known) {
            if (std::size_t d = edit_distance(key, candidate); d < best) {
                best = d;
                closest = candidate;
            }
        }
        if (!closest.empty()) text += " (did you mean \"" + std::string(closest) + "\"?)";
        return text;
    }
    return std::nullopt;
}

std::optional<std::string> json_read_int(const nlohmann::json& object, std::string_view field,
                                         int& out) {
    auto found = object.find(field);
    if (found == object.end()) return std::nullopt;
    if (!found->is_number_integer())
        return json_field_name(field) + " must be an integer, not " + json_shown(*found);
    const bool fits = found->is_number_unsigned()
                          ? found->get<std::uint64_t>() <=
                                static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : found->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                found->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits)
        return json_field_name(field) + " must fit in a 32-bit integer, not " + json_shown(*found);
    out = found->get<int>();
    return std::nullopt;
}

std::optional<std::string> json_read_string(const nlohmann::json& object, std::string_view field,
                                            std::string& out) {
    auto found = object.find(field);
    if (found == object.end()) return std::nullopt;
    if (!found->is_string())
        return json_field_name(field) + " must be a string, not " + json_shown(*found);
    out = found->get<std::string>();
    return std::nullopt;
}

}  // namespace platform
