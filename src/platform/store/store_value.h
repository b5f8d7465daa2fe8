#pragma once
// What one key of the save store holds: a 32-bit integer, a 32-bit float or a text.

#include <cstdint>
#include <string>
#include <variant>

namespace platform {

using StoreValue = std::variant<std::int32_t, float, std::string>;

/// The kinds of StoreValue, in its order.
enum class StoreKind { Int, Float, Text };

/// The name the save file uses for the value's type: "int", "float" or "text".
const char* store_type_name(const StoreValue& value);

/// The double nearest the shortest decimal that reads back as `value` (0.1f gives 0.1), so the
/// save file and exported JSON show floats as people wrote them and still round-trip exactly.
double float_as_shortest_double(float value);

}  // namespace platform
