#pragma once
// Words for error messages about JSON data assets: a field's name, a value as it was written,
// and what kind of value it is.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

/// `field "name"`.
std::string json_field_name(std::string_view field);
/// The value as text, shortened past 40 characters; invalid UTF-8 is replaced, never thrown.
std::string json_shown(const nlohmann::json& value);
/// "a string", "an array", "a number" ...
std::string json_kind_of(const nlohmann::json& value);

}  // namespace platform
