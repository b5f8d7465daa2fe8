/*
 * Converts between JSON text and values, reporting malformed input as a failed Result instead of
 * an exception. Reading a record goes through the general parser first, then checks the object,
 * the field, the list and each entry in turn. The first fault ends the read, so a caller gets the
 * whole list or an error, not part of a list.
 */
#include "platform/json/json_record.h"

#include "platform/json/json_describe.h"

#include <cstdint>
#include <limits>

namespace platform {

namespace {

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the rest says it.
std::string without_prefix(const char* message) {
    std::string text = message;
    if (!text.empty() && text[0] == '[') {
        // Skipping two characters past the match removes the bracket and the space; a message
        // without that ending is kept whole.
        if (auto end = text.find("] "); end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

// Invalid UTF-8 in a text would make dump() throw; replacing it keeps error lines printable.
std::string shown(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

Result<nlohmann::json> parse_json(std::string_view text) {
    try {
        return Result<nlohmann::json>::ok(nlohmann::json::parse(text.begin(), text.end()));
    } catch (const nlohmann::json::exception& e) {
        // The library's exceptions share this base class, so its parse errors become a failed
        // Result here.
        return Result<nlohmann::json>::fail("invalid JSON: " + without_prefix(e.what()));
    }
}

std::string write_int_list_record(std::string_view field, const std::vector<int>& values) {
    nlohmann::json record = nlohmann::json::object();
    // An empty vector is stored as an empty array, so it is written as [] and reads back as an
    // empty list.
    record[std::string(field)] = values;
    return shown(record);
}

Result<std::vector<int>> read_int_list_record(std::string_view text, std::string_view field) {
    using Ints = Result<std::vector<int>>;
    // Dumping the name as a JSON string adds the quotes and escapes control characters in it,
    // ready for each refusal below.
    const std::string name = shown(nlohmann::json(std::string(field)));
    auto refuse = [&](const std::string& why) {
        return Ints::fail("integer list record (field " + name + "): " + why);
    };
    auto parsed = parse_json(text);
    if (!parsed) return refuse(parsed.error());
    // This refers into `parsed`, which therefore has to outlive the loop, and it is valid only
    // after the failure check above.
    const nlohmann::json& record = *parsed;
    if (!record.is_object()) return refuse("must be a JSON object, not " + json_kind_of(record));
    auto found = record.find(std::string(field));
    if (found == record.end()) return refuse("the field is missing");
    if (!found->is_array())
        return refuse("the field must be a list of integers, not " + json_kind_of(*found));
    std::vector<int> values;
    values.reserve(found->size());
    for (size_t i = 0; i < found->size(); ++i) {
        const nlohmann::json& entry = (*found)[i];
        const std::string where = "entry " + std::to_string(i) + " (" + shown(entry) + ")";
        if (!entry.is_number_integer()) return refuse(where + " is not an integer");
        // Unsigned entries are compared as unsigned, because one above the signed 64-bit range
        // would turn negative if read as signed. So 2147483648 fails in the first branch and
        // -2147483648 passes in the second.
        bool fits = entry.is_number_unsigned()
                        ? entry.get<std::uint64_t>() <=
                              static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                        : entry.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                              entry.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        if (!fits) return refuse(where + " is outside the 32-bit integer range");
        // The range check makes this narrowing lossless.
        values.push_back(static_cast<int>(entry.get<std::int64_t>()));
    }
    return Ints::ok(std::move(values));
}

}  // namespace platform
