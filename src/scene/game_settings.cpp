/*
 * Turns JSON text into a GameSettings value or a single error text. The read helpers each hand
 * back a Fault, empty when their part was sound, and read_settings stops at the first real one.
 * The loaders then either return the filled settings or drop them and return the error. An absent
 * optional field keeps the default from GameSettings, because a helper writes its output only for
 * a field that is there.
 */
#include "scene/game_settings.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/text_file.h"
#include "platform/json/json_describe.h"
#include "platform/json/json_record.h"

namespace dojo {

namespace {

using nlohmann::json;
using SettingsResult = platform::Result<GameSettings>;
// An error text, or nothing when the part read was sound.
using Fault = std::optional<std::string>;

// A new field needs its name here as well as a read in read_settings: a key that is not on this
// list is refused before any value is read.
constexpr std::array<std::string_view, 6> kFields = {"adUnitId",    "rewardedAdUnitId",
                                                     "keyword",     "storePageAddress",
                                                     "physicsStep", "advertsFailLoads"};
// The error text in read_physics_step spells this limit out as 0.1, so the two have to change
// together.
constexpr float kLongestPhysicsStep =
    0.1f;  // seconds; longer steps let fast blades pass through bodies
constexpr std::string_view kSecureScheme = "https://";

std::string field_name(std::string_view field) {
    return platform::json_field_name(field);
}
std::string shown(const json& value) {
    return platform::json_shown(value);
}
std::string kind_of(const json& value) {
    return platform::json_kind_of(value);
}

// Stops at the first key outside the list and names every accepted field, so that a typo can be
// put right from the message alone.
Fault refuse_unknown_fields(const json& root) {
    for (const auto& [key, value] : root.items()) {
        if (std::find(kFields.begin(), kFields.end(), key) != kFields.end()) continue;
        std::string known;
        for (std::string_view f : kFields) known += (known.empty() ? "" : ", ") + std::string(f);
        return "unknown " + field_name(key) + " (the fields are " + known + ")";
    }
    return std::nullopt;
}

// Missing, wrong type and empty give three different errors. An empty string has already been
// copied to `out` when it is refused, but the caller drops the settings on any fault.
Fault read_required_text(const json& root, std::string_view field, std::string& out) {
    auto found = root.find(field);
    if (found == root.end()) return field_name(field) + " is missing";
    if (!found->is_string()) return field_name(field) + " must be a string, not " + shown(*found);
    out = found->get<std::string>();
    if (out.empty()) return field_name(field) + " must not be empty";
    return std::nullopt;
}

// Only absence is excused. A field that is there must meet the rules of a required one, so "" or
// null is a fault.
Fault read_optional_text(const json& root, std::string_view field, std::string& out) {
    if (root.find(field) == root.end()) return std::nullopt;
    return read_required_text(root, field, out);
}

Fault read_physics_step(const json& root, float& out) {
    auto found = root.find("physicsStep");
    if (found == root.end()) return std::nullopt;
    // Whole numbers count as numbers too: 1 gets past this test and is refused by the range test
    // below.
    if (!found->is_number())
        return field_name("physicsStep") + " must be a number of seconds, not " + shown(*found);
    const double step = found->get<double>();
    // A step of exactly 0.1 passes, because the float limit widens to about 0.1000000015, just
    // above the double 0.1. The negated comparison also turns down NaN.
    if (!(step > 0.0) || step > kLongestPhysicsStep)
        return field_name("physicsStep") + " must be more than 0 and at most 0.1 seconds, not " +
               shown(*found);
    out = static_cast<float>(step);
    return std::nullopt;
}

Fault read_flag(const json& root, std::string_view field, bool& out) {
    auto found = root.find(field);
    if (found == root.end()) return std::nullopt;
    if (!found->is_boolean())
        return field_name(field) + " must be true or false, not " + shown(*found);
    out = found->get<bool>();
    return std::nullopt;
}

// The object test comes first because the helpers look fields up by key. Unknown keys come before
// missing ones, so "keywrod" is reported as the unknown field it is, not as a missing "keyword".
Fault read_settings(const json& root, GameSettings& settings) {
    if (!root.is_object()) return "the settings must be a JSON object, not " + kind_of(root);
    if (Fault f = refuse_unknown_fields(root)) return f;
    if (Fault f = read_required_text(root, "adUnitId", settings.ad_unit_id)) return f;
    if (Fault f = read_optional_text(root, "rewardedAdUnitId", settings.rewarded_ad_unit_id))
        return f;
    if (Fault f = read_required_text(root, "keyword", settings.keyword)) return f;
    if (Fault f = read_required_text(root, "storePageAddress", settings.store_page_address))
        return f;
    // Store pages are opened in the player's browser; only a secure page with a host will do.
    const std::string& page = settings.store_page_address;
    if (!page.starts_with(kSecureScheme) || page.size() == kSecureScheme.size())
        return field_name("storePageAddress") +
               " must be an address starting with \"https://\", not " + shown(json(page));
    if (Fault f = read_physics_step(root, settings.physics_step)) return f;
    return read_flag(root, "advertsFailLoads", settings.adverts_fail_loads);
}

}  // namespace

SettingsResult load_game_settings(std::string_view json_text, std::string_view file_name) {
    const std::string file(file_name);
    auto parsed = platform::parse_json(json_text);
    if (!parsed) return SettingsResult::fail(file + ": " + parsed.error());
    GameSettings settings;
    if (Fault f = read_settings(*parsed, settings)) return SettingsResult::fail(file + ": " + *f);
    return SettingsResult::ok(std::move(settings));
}

// A failed read passes its error on as it is; parse and field errors get the path put in front by
// load_game_settings.
SettingsResult load_game_settings_file(const std::filesystem::path& path) {
    auto text = platform::read_text_file(path);
    if (!text) return SettingsResult::fail(text.error());
    return load_game_settings(*text, path.string());
}

}  // namespace dojo
