/*
 * Walks the parsed JSON from root to levels to stages and fills each record in place inside the
 * catalogue being built. The readers return a Fault that is empty on success, and each caller
 * stops at the first one, so a failed load yields an error and no partial catalogue. A FaultPlace
 * goes down with them and gains the level and then the stage index, which leaves the readers to
 * say only what is wrong. Objects are checked for unknown fields before their values are read.
 */
#include "missions/mission_catalogue_loader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "missions/mission_kinds.h"
#include "platform/core/text_file.h"
#include "platform/json/json_describe.h"
#include "platform/json/json_fields.h"
#include "platform/json/json_record.h"

namespace dojo {

namespace {

using nlohmann::json;
using CatalogueResult = platform::Result<MissionCatalogue>;
// An error text, or nothing when the part read was sound.
using Fault = std::optional<std::string>;

// Where a fault is: "file: level 1, stage 2: ".
struct FaultPlace {
    // A view, not a copy: the file name must outlive the place. The messages built from it own
    // their text.
    std::string_view file;
    int level = -1;
    int stage = -1;

    // Callable, so the json helpers can take a place and put its prefix before their own messages.
    // An index of -1 is left out: a root fault reads "file: what", a fault of the first level
    // "file: level 0: what".
    std::string operator()(const std::string& what) const {
        std::string text(file);
        text += ": ";
        if (level >= 0) {
            text += "level " + std::to_string(level);
            if (stage >= 0) text += ", stage " + std::to_string(stage);
            text += ": ";
        }
        return text + what;
    }
};

std::string field_name(std::string_view field) {
    return platform::json_field_name(field);
}
std::string kind_of(const json& value) {
    return platform::json_kind_of(value);
}

// The list under `field`, or nullptr when it is missing (the record's default: empty).
Fault find_list(const json& object, std::string_view field, const json*& out, const char* of,
                const FaultPlace& place) {
    // Cleared first, so a missing field gives nullptr while an empty list gives a pointer to an
    // empty array; callers have to test both.
    out = nullptr;
    auto found = object.find(field);
    if (found == object.end()) return std::nullopt;
    if (!found->is_array())
        return place(field_name(field) + " must be a list of " + of + ", not " + kind_of(*found));
    // Points into the parsed document, which must stay alive while the list is walked.
    out = &*found;
    return std::nullopt;
}

Fault read_stage(const json& entry, StageEntry& stage, const FaultPlace& place) {
    if (!entry.is_object()) return place("a stage must be a JSON object, not " + kind_of(entry));
    // The threshold names come from the same table that reads them below, so a kind added there is
    // accepted and read without a change here.
    std::vector<std::string_view> known = {"gameType", "stageID", "itemName", "imageBG"};
    for (const MissionKind& kind : kMissionKinds) known.push_back(kind.catalogue_field);
    if (Fault f = platform::json_unknown_field_at(entry, known, place)) return f;

    if (Fault f = platform::json_read_int_at(entry, "gameType", stage.fight_type, place)) return f;
    // A missing gameType passes, as the record's default is 0.
    if (stage.fight_type != 0 && stage.fight_type != 1)
        return place(field_name("gameType") + " must be 0 (Normal) or 1 (ProtectToSword), not " +
                     std::to_string(stage.fight_type));
    if (Fault f = platform::json_read_int_at(entry, "stageID", stage.stage_number, place)) return f;
    if (Fault f = platform::json_read_string_at(entry, "itemName", stage.name, place)) return f;
    // Thresholds have no range check, since zero or a negative number means the stage sets no such
    // mission.
    for (const MissionKind& kind : kMissionKinds)
        if (Fault f = platform::json_read_int_at(entry, kind.catalogue_field, stage.*kind.threshold,
                                                 place))
            return f;
    return platform::json_read_string_at(entry, "imageBG", stage.card_template, place);
}

// The place is taken by value: the stage index set in the loop stays out of the caller's copy.
Fault read_level(const json& entry, LevelEntry& level, FaultPlace place) {
    if (!entry.is_object()) return place("a level must be a JSON object, not " + kind_of(entry));
    if (Fault f = platform::json_unknown_field_at(entry, {"Name", "imageBG", "itemList"}, place))
        return f;
    if (Fault f = platform::json_read_string_at(entry, "Name", level.name, place)) return f;
    if (Fault f = platform::json_read_string_at(entry, "imageBG", level.background_template, place))
        return f;

    const json* stages = nullptr;
    if (Fault f = find_list(entry, "itemList", stages, "stages", place)) return f;
    if (stages == nullptr || stages->empty())
        return place(field_name("itemList") +
                     " must hold at least one stage (a level without stages can never be passed)");
    for (const json& stage_entry : *stages) {
        // Taken before emplace_back grows the list, so the size is the index of the stage about to
        // be read: 0 for the first, 2 for the third.
        place.stage = static_cast<int>(level.stages.size());
        if (Fault f = read_stage(stage_entry, level.stages.emplace_back(), place)) return f;
    }
    return std::nullopt;
}

}  // namespace

CatalogueResult load_mission_catalogue(std::string_view json_text, std::string_view file_name) {
    const FaultPlace file{file_name};
    auto parsed = platform::parse_json(json_text);
    if (!parsed) return CatalogueResult::fail(file(parsed.error()));
    const json& root = *parsed;
    if (!root.is_object())
        return CatalogueResult::fail(
            file("the catalogue must be a JSON object with the field \"itemList\", not " +
                 kind_of(root)));
    if (Fault f = platform::json_unknown_field_at(root, {"itemList"}, file))
        return CatalogueResult::fail(*f);

    const json* levels = nullptr;
    if (Fault f = find_list(root, "itemList", levels, "levels", file))
        return CatalogueResult::fail(*f);
    if (levels == nullptr || levels->empty())
        return CatalogueResult::fail(
            file(field_name("itemList") + " must hold at least one level"));

    MissionCatalogue catalogue;
    for (const json& level_entry : *levels) {
        // Built in its own statement, before the new level is added, for the same reason: the size
        // is still this level's index.
        const FaultPlace place{file_name, static_cast<int>(catalogue.levels.size())};
        if (Fault f = read_level(level_entry, catalogue.levels.emplace_back(), place))
            return CatalogueResult::fail(*f);
    }
    return CatalogueResult::ok(std::move(catalogue));
}

CatalogueResult load_mission_catalogue_file(const std::filesystem::path& path) {
    auto text = platform::read_text_file(path);
    // A read error is passed on as it came, without the file prefix.
    if (!text) return CatalogueResult::fail(text.error());
    // The temporary path string lives until the call returns, long enough for the views of it.
    return load_mission_catalogue(*text, path.string());
}

}  // namespace dojo
