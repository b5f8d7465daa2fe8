/*
 * Turns JSON text into an EnemyKinds value or into the first fault met. The file loader reads the
 * text and hands it to load_enemy_kinds, which parses it and passes the root to read_kinds; that
 * runs read_kind on the list entries and then read_boss. A JsonPlace travels down with the values
 * so that a fault can say where it lies. A fault anywhere drops the half-filled result.
 */
#include "enemies/enemy_kinds_loader.h"

#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/text_file.h"
#include "platform/json/json_describe.h"
#include "platform/json/json_fields.h"
#include "platform/json/json_place.h"
#include "platform/json/json_record.h"

namespace dojo {

namespace {

using nlohmann::json;
using platform::JsonPlace;
using KindsResult = platform::Result<EnemyKinds>;
// An error text, or nothing when the part read was sound.
using Fault = std::optional<std::string>;

// A fault unless the number under `field` is above 0.
Fault above_zero(const json& object, std::string_view field, float value, const JsonPlace& place) {
    // Tests for the good case, so a value that compares false with everything, such as NaN, is
    // refused as well.
    if (value > 0.0f) return std::nullopt;
    // Shows the number as the file holds it, not the converted float. at() throws on an absent
    // field, so the caller must have read the field before this check.
    return place(platform::json_field_name(field) + " must be above 0, not " +
                 platform::json_shown(object.at(field)));
}

// Unlike above_zero this lets 0 through: extraHits 0 is valid and means a kind that falls at the
// first hit.
Fault at_least_zero(const json& object, std::string_view field, int value, const JsonPlace& place) {
    if (value >= 0) return std::nullopt;
    return place(platform::json_field_name(field) + " must be 0 or more, not " +
                 platform::json_shown(object.at(field)));
}

// Reads into a local kind and appends it last, so a faulty entry leaves the list as it was.
Fault read_kind(const json& value, const JsonPlace& place, std::vector<EnemyKind>& kinds) {
    if (Fault f = platform::json_record_at(value, "a kind", {"tag", "color", "extraHits", "height"},
                                           place))
        return f;
    EnemyKind kind;
    if (Fault f = platform::json_read_string_at(value, "tag", kind.tag, place)) return f;
    if (kind.tag.empty()) return place(platform::json_field_name("tag") + " must not be empty");
    // Compares with the entries read so far, so of two equal tags the later one is reported. The
    // comparison is exact, so tags that differ in case count as different.
    for (const EnemyKind& other : kinds)
        if (other.tag == kind.tag)
            return place(platform::json_field_name("tag") + " " +
                         platform::json_shown(value.at("tag")) + " names an earlier kind too");
    if (Fault f = platform::json_read_color_at(value, "color", kind.color, place)) return f;
    if (Fault f = platform::json_read_int_at(value, "extraHits", kind.extra_hits, place)) return f;
    if (Fault f = at_least_zero(value, "extraHits", kind.extra_hits, place)) return f;
    if (Fault f = platform::json_read_float_at(value, "height", kind.height, place)) return f;
    if (Fault f = above_zero(value, "height", kind.height, place)) return f;
    kinds.push_back(std::move(kind));
    return std::nullopt;
}

// colorPerLevel and heightPerLevel may have either sign, while healthPerLevel may not be negative.
// Health therefore does not shrink as levels rise: 4 with 3 per level gives 10 at level 2.
Fault read_boss(const json& value, const JsonPlace& place, BossKind& boss) {
    if (Fault f = platform::json_record_at(value, "the boss",
                                           {"color", "colorPerLevel", "health", "healthPerLevel",
                                            "height", "heightPerLevel", "animationSpeed"},
                                           place))
        return f;
    if (Fault f = platform::json_read_color_at(value, "color", boss.color, place)) return f;
    if (Fault f = platform::json_read_vec3_at(value, "colorPerLevel", boss.color_per_level, place))
        return f;
    if (Fault f = platform::json_read_int_at(value, "health", boss.health, place)) return f;
    if (Fault f = at_least_zero(value, "health", boss.health, place)) return f;
    if (Fault f = platform::json_read_int_at(value, "healthPerLevel", boss.health_per_level, place))
        return f;
    if (Fault f = at_least_zero(value, "healthPerLevel", boss.health_per_level, place)) return f;
    if (Fault f = platform::json_read_float_at(value, "height", boss.height, place)) return f;
    if (Fault f = above_zero(value, "height", boss.height, place)) return f;
    if (Fault f =
            platform::json_read_float_at(value, "heightPerLevel", boss.height_per_level, place))
        return f;
    if (Fault f =
            platform::json_read_float_at(value, "animationSpeed", boss.animation_speed, place))
        return f;
    // The last check's answer is the answer for the whole boss: nothing when it passes.
    return above_zero(value, "animationSpeed", boss.animation_speed, place);
}

// The record check must come first, because root.at("boss") below throws if the field is absent.
Fault read_kinds(const json& root, const JsonPlace& place, EnemyKinds& out) {
    if (Fault f = platform::json_record_at(root, "the kinds file", {"kinds", "boss"}, place))
        return f;
    if (Fault f = platform::json_read_list_at(root, "kinds", "enemy kinds", 1, place,
                                              [&](const json& entry, const JsonPlace& at) {
                                                  return read_kind(entry, at, out.kinds);
                                              }))
        return f;
    return read_boss(root.at("boss"), place.field("boss"), out.boss);
}

}  // namespace

KindsResult load_enemy_kinds(std::string_view json_text, std::string_view file_name) {
    const JsonPlace file = JsonPlace::in_file(file_name);
    auto parsed = platform::parse_json(json_text);
    if (!parsed) return KindsResult::fail(file(parsed.error()));
    EnemyKinds kinds;
    // On a fault kinds may already hold some entries; it is dropped here and the error alone goes
    // back.
    if (Fault f = read_kinds(*parsed, file, kinds)) return KindsResult::fail(*f);
    return KindsResult::ok(std::move(kinds));
}

KindsResult load_enemy_kinds_file(const std::filesystem::path& path) {
    auto text = platform::read_text_file(path);
    // A read error is passed on as it came, since no JSON place exists yet.
    if (!text) return KindsResult::fail(text.error());
    return load_enemy_kinds(*text, path.string());
}

}  // namespace dojo
