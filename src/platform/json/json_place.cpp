/*
 * Builds the location prefix of an error and runs the structural checks that come before the
 * values of an asset are read. A place is extended step by step, from file to entry to field, and
 * each step returns a new place, so one parent can serve many children. The checks call a place
 * with their fault text to get the full message.
 */
#include "platform/json/json_place.h"

#include "platform/json/json_describe.h"
#include "platform/json/json_fields.h"

namespace platform {

JsonPlace JsonPlace::in_file(std::string_view file) {
    return {std::string(file) + ": "};
}

JsonPlace JsonPlace::entry(std::string_view field, std::size_t index) const {
    // The index is zero-based: index 1 under "arenas" adds `field "arenas" entry 1: ` to the
    // prefix.
    return {prefix + json_field_name(field) + " entry " + std::to_string(index) + ": "};
}

JsonPlace JsonPlace::field(std::string_view name) const {
    return {prefix + json_field_name(name) + ": "};
}

std::optional<std::string> json_object_at(const nlohmann::json& value, std::string_view what,
                                          const JsonPlace& place) {
    if (value.is_object()) return std::nullopt;
    return place(std::string(what) + " must be a JSON object, not " + json_kind_of(value));
}

std::optional<std::string> json_record_at(const nlohmann::json& value, std::string_view what,
                                          const std::vector<std::string_view>& fields,
                                          const JsonPlace& place) {
    // The order matters. Keys can be checked only on an object, and unknown keys go before missing
    // ones so that "nmae" is reported with its hint instead of as a missing "name".
    if (auto fault = json_object_at(value, what, place)) return fault;
    if (auto fault = json_unknown_field_at(value, fields, place)) return fault;
    return json_missing_field_at(value, fields, place);
}

std::optional<std::string> json_list_fault(const nlohmann::json* list, std::string_view field,
                                           std::string_view of, std::size_t min_entries,
                                           const JsonPlace& place) {
    // The null test must stay first, since the tests below dereference `list`. With `min_entries`
    // 0 an empty list is accepted, but a missing one is still a fault.
    if (list == nullptr)
        return place(json_field_name(field) + " is missing: it lists the " + std::string(of));
    if (!list->is_array())
        return place(json_field_name(field) + " must be a list of " + std::string(of) + ", not " +
                     json_kind_of(*list));
    if (list->size() < min_entries)
        return place(json_field_name(field) + " must hold at least " + std::to_string(min_entries) +
                     " " + std::string(of) + ", not " + std::to_string(list->size()));
    return std::nullopt;
}

}  // namespace platform
