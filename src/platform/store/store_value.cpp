#include "platform/store/store_value.h"

#include <cmath>

#include "platform/core/float_chars.h"

namespace platform {

const char* store_type_name(const StoreValue& value) {
    switch (value.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "text";
    }
}

double float_as_shortest_double(float value) {
    if (!std::isfinite(value)) return value;
    char text[64];
    auto written = float_to_chars(text, text + sizeof text, value);
    double shortest = 0;
    auto parsed = float_from_chars(text, written.ptr, shortest);
    // Rounding the decimal to double and then to float could in principle land one float away;
    // the exact double of the float is the safe answer then.
    if (parsed.ec != std::errc() || static_cast<float>(shortest) != value) return value;
    return shortest;
}

}  // namespace platform
