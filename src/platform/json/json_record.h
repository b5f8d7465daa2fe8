#pragma once
// JSON text for game code: parsing and the small records the game saves, returned as values or
// errors so a bad text never throws into a frame.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"

namespace platform {

/// Parses `text` as one JSON value; the error says what is wrong and at which line and column.
Result<nlohmann::json> parse_json(std::string_view text);

/// The compact record {"<field>":[...]} holding `values`, e.g. {"myItemIds":[0,3]}.
std::string write_int_list_record(std::string_view field, const std::vector<int>& values);

/// The integer list under `field` of a record, whatever its spacing; fails on malformed text, a
/// missing or non-list field, and entries that are not 32-bit integers.
Result<std::vector<int>> read_int_list_record(std::string_view text, std::string_view field);

}  // namespace platform
