/*
 * Checks hand-written JSON objects and copies their fields into typed variables, giving back a
 * fault text or nothing. The readers share one path: look the field up, accept its absence, check
 * its type and range, then assign, so a fault leaves the caller's variable as it was. Absence is a
 * fault only in the check for required fields, and misspelt keys are caught only by the check for
 * unknown ones, so a caller wanting strict input runs those as well.
 */
#include "platform/json/json_fields.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/json/json_describe.h"

namespace platform {

namespace {

// Levenshtein distance that ignores ASCII case: the fewest insertions, deletions and substitutions
// turning `a` into `b`. One row of the table is kept and overwritten for each character of `a`.
// "Colour" against "color" gives 1, for the extra u, and "Name" against "name" gives 0.
std::size_t edit_distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old cell is saved before it is overwritten, because the next column needs it as
            // its diagonal.
            const std::size_t above = row[j];
            const bool same = std::toupper(static_cast<unsigned char>(a[i - 1])) ==
                              std::toupper(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The `count` finite numbers of `value` when it is an array of that many, read as floats.
template <std::size_t N>
bool finite_numbers(const nlohmann::json& value, std::size_t count, std::array<float, N>& out) {
    // The size test comes before any write, so an array of the wrong length leaves `out`
    // untouched; a bad entry further on can leave it partly filled.
    if (!value.is_array() || value.size() != count || count > N) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        const double d = value[i].get<double>();
        if (!std::isfinite(d)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

}  // namespace

std::optional<std::string> json_missing_field(const nlohmann::json& object,
                                              const std::vector<std::string_view>& required) {
    // Only the key is looked up, so a field holding null counts as present.
    for (std::string_view field : required)
        if (!object.contains(field)) return json_field_name(field) + " is missing";
    return std::nullopt;
}

std::optional<std::string> json_read_float(const nlohmann::json& object, std::string_view field,
                                           float& out) {
    auto found = object.find(field);
    if (found == object.end()) return std::nullopt;
    if (!found->is_number() || !std::isfinite(found->get<double>()))
        return json_field_name(field) + " must be a number, not " + json_shown(*found);
    out = static_cast<float>(found->get<double>());
    return std::nullopt;
}

std::optional<std::string> json_read_vec2(const nlohmann::json& object, std::string_view field,
                                          Vec2& out) {
    auto found = object.find(field);
    if (found == object.end()) return std::nullopt;
    // Numbers go into a local array first, so a fault at the second one does not leave `out` half
    // changed.
    std::array<float, 2> v{};
    if (!finite_numbers(*found, 2, v))
        return json_field_name(field) + " must be [x, y], not " + json_shown(*found);
    out = {v[0], v[1]};
    return std::nullopt;
}

std::optional<std::string> json_read_vec3(const nlohmann::json& object, std::string_view field,
                                          Vec3& out) {
    auto found = object.find(field);
    if (found == object.end()) return std::nullopt;
    std::array<float, 3> v{};
    if (!finite_numbers(*found, 3, v))
        return json_field_name(field) + " must be [x, y, z], not " + json_shown(*found);
    out = {v[0], v[1], v[2]};
    return std::nullopt;
}

bool json_color(const nlohmann::json& value, Color& out) {
    std::array<float, 4> c{1.0f, 1.0f, 1.0f, 1.0f};
    // A three-number array fills c[0] to c[2] and keeps the preset alpha of 1. A four-number array
    // fails the first call on its size alone, before anything is written, and is read by the
    // second.
    const bool shaped = finite_numbers(value, 3, c) || finite_numbers(value, 4, c);
    if (!shaped || std::any_of(c.begin(), c.end(), [](float v) { return v < 0.0f || v > 1.0f; }))
        return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

std::optional<std::string> json_read_color(const nlohmann::json& object, std::string_view field,
                                           Color& out) {
    auto found = object.find(field);
    if (found == object.end()) return std::nullopt;
    if (!json_color(*found, out))
        return json_field_name(field) + " must be " + std::string(kColorShape) + ", not " +
               json_shown(*found);
    return std::nullopt;
}

std::optional<std::string> json_unknown_field(const nlohmann::json& object,
                                              const std::vector<std::string_view>& known) {
    // Keys of an nlohmann::json object come in sorted order, so the key reported is the first by
    // name, not the first in the text.
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        std::string text = "unknown " + json_field_name(key);
        std::string_view closest;
        // Starting at 3 with a strict comparison admits distances 0 to 2, and on a tie the earlier
        // entry of `known` wins. "nmae" is 2 away from "name" and gets the hint; a key 3 away from
        // every candidate gets none.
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
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each is
    // compared in its own type. Read as signed, 18446744073709551615 would wrap to -1 and pass.
    // 3000000000 takes the unsigned branch and is refused, being above 2147483647. A value written
    // as 4.0 is a float and has already been refused above.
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
