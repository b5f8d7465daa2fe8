#pragma once
// Where in a hand-written JSON asset a fault is, as the prefix of its error:
// "assets/arenas.json: field "arenas" entry 1: field "walls" entry 0: ". Readers of nested lists
// pass the place down, so that every error names the file, the entries and the field.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

struct JsonPlace {
    std::string prefix;

    /// The top of the file `file`.
    static JsonPlace in_file(std::string_view file);
    /// Entry `index` of the list under `field`.
    JsonPlace entry(std::string_view field, std::size_t index) const;
    /// The object under `field`.
    JsonPlace field(std::string_view field) const;
    /// `what` put where it is.
    std::string operator()(const std::string& what) const { return prefix + what; }
};

/// A fault unless `value` is a JSON object: "`what` must be a JSON object, not an array".
std::optional<std::string> json_object_at(const nlohmann::json& value, std::string_view what,
                                          const JsonPlace& place);

/// A fault unless `value` is an object holding exactly `fields`, every one of them: not an object,
/// an unknown field (with the likely meant one), or the first missing field.
std::optional<std::string> json_record_at(const nlohmann::json& value, std::string_view what,
                                          const std::vector<std::string_view>& fields,
                                          const JsonPlace& place);

/// The fault of a list under `field` (nullptr when missing): missing, not a list, or emptier
/// than `min_entries` entries of `of`.
std::optional<std::string> json_list_fault(const nlohmann::json* list, std::string_view field,
                                           std::string_view of, std::size_t min_entries,
                                           const JsonPlace& place);

/// The list under `field` of `object`, read with `read(entry, place)` entry by entry until one
/// fails; a missing, non-list or short list is a fault first.
template <typename Read>
std::optional<std::string> json_read_list_at(const nlohmann::json& object, std::string_view field,
                                             std::string_view of, std::size_t min_entries,
                                             const JsonPlace& place, Read&& read) {
    auto found = object.find(field);
    const nlohmann::json* list = found == object.end() ? nullptr : &*found;
    if (auto fault = json_list_fault(list, field, of, min_entries, place)) return fault;
    for (std::size_t i = 0; i < list->size(); ++i)
        if (auto fault = read((*list)[i], place.entry(field, i))) return fault;
    return std::nullopt;
}

}  // namespace platform
