#pragma once
// Readers of the fields of a hand-written JSON object. Each returns the fault as a text naming
// the field ("field "x" must be a string, not 4"), or nothing when the object is sound; callers
// put the file and the entry in front.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/vec.h"

namespace platform {

/// The first key of `object` that is not in `known`: "unknown field "x"", with the known field
/// it was likely meant to be for a near miss (a typo, a change of case).
std::optional<std::string> json_unknown_field(const nlohmann::json& object,
                                              const std::vector<std::string_view>& known);

/// Reads an optional integer field that must fit in 32 bits; `out` keeps its value when the
/// field is missing.
std::optional<std::string> json_read_int(const nlohmann::json& object, std::string_view field,
                                         int& out);

/// Reads an optional string field; `out` keeps its value when the field is missing.
std::optional<std::string> json_read_string(const nlohmann::json& object, std::string_view field,
                                            std::string& out);

/// The first of `required` that `object` lacks: "field "x" is missing".
std::optional<std::string> json_missing_field(const nlohmann::json& object,
                                              const std::vector<std::string_view>& required);

/// Reads an optional finite number field as a float; `out` keeps its value when it is missing.
std::optional<std::string> json_read_float(const nlohmann::json& object, std::string_view field,
                                           float& out);

/// Reads an optional [x, y] field of finite numbers.
std::optional<std::string> json_read_vec2(const nlohmann::json& object, std::string_view field,
                                          Vec2& out);

/// Reads an optional [x, y, z] field of finite numbers.
std::optional<std::string> json_read_vec3(const nlohmann::json& object, std::string_view field,
                                          Vec3& out);

/// How a colour is written, for errors.
inline constexpr std::string_view kColorShape = "[r, g, b] or [r, g, b, a] with each within 0-1";

/// The colour `value` holds: [r, g, b] or [r, g, b, a] with each within 0-1 (alpha 1 when left
/// out); false for anything else.
bool json_color(const nlohmann::json& value, Color& out);

/// Reads an optional colour field: [r, g, b] or [r, g, b, a] with each within 0-1 (alpha 1 when
/// left out).
std::optional<std::string> json_read_color(const nlohmann::json& object, std::string_view field,
                                           Color& out);

/// The readers above with the fault put where it is: `place(text)` adds the file and the entry.
template <typename Place>
std::optional<std::string> json_unknown_field_at(const nlohmann::json& object,
                                                 const std::vector<std::string_view>& known,
                                                 const Place& place) {
    if (auto fault = json_unknown_field(object, known)) return place(*fault);
    return std::nullopt;
}

template <typename Place>
std::optional<std::string> json_read_int_at(const nlohmann::json& object, std::string_view field,
                                            int& out, const Place& place) {
    if (auto fault = json_read_int(object, field, out)) return place(*fault);
    return std::nullopt;
}

template <typename Place>
std::optional<std::string> json_read_string_at(const nlohmann::json& object, std::string_view field,
                                               std::string& out, const Place& place) {
    if (auto fault = json_read_string(object, field, out)) return place(*fault);
    return std::nullopt;
}

template <typename Place>
std::optional<std::string> json_missing_field_at(const nlohmann::json& object,
                                                 const std::vector<std::string_view>& required,
                                                 const Place& place) {
    if (auto fault = json_missing_field(object, required)) return place(*fault);
    return std::nullopt;
}

template <typename Place>
std::optional<std::string> json_read_float_at(const nlohmann::json& object, std::string_view field,
                                              float& out, const Place& place) {
    if (auto fault = json_read_float(object, field, out)) return place(*fault);
    return std::nullopt;
}

template <typename Place>
std::optional<std::string> json_read_vec2_at(const nlohmann::json& object, std::string_view field,
                                             Vec2& out, const Place& place) {
    if (auto fault = json_read_vec2(object, field, out)) return place(*fault);
    return std::nullopt;
}

template <typename Place>
std::optional<std::string> json_read_vec3_at(const nlohmann::json& object, std::string_view field,
                                             Vec3& out, const Place& place) {
    if (auto fault = json_read_vec3(object, field, out)) return place(*fault);
    return std::nullopt;
}

template <typename Place>
std::optional<std::string> json_read_color_at(const nlohmann::json& object, std::string_view field,
                                              Color& out, const Place& place) {
    if (auto fault = json_read_color(object, field, out)) return place(*fault);
    return std::nullopt;
}

}  // namespace platform
