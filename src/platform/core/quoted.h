#pragma once

#include <string>
#include <string_view>

namespace platform {

/// `text` between double quotes, the way error lines name keys, fields and states.
inline std::string in_quotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace platform
