/*
 * Turns field names and JSON values into short phrases from which error messages are built.
 */
#include "platform/json/json_describe.h"

namespace platform {

std::string json_field_name(std::string_view field) {
    return "field \"" + std::string(field) + "\"";
}

std::string json_shown(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // A 40-byte text stays whole; a longer one keeps 37 bytes plus three dots.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

std::string json_kind_of(const nlohmann::json& value) {
    std::string name = value.type_name();
    return (name.find_first_of("aeiou") == 0 ? "an " : "a ") + name;
}

}  // namespace platform
