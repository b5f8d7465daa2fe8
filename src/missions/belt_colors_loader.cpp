/*
 * Turns JSON text into a list of colours in stages: parse, check the root record, then read the
 * entries. The first stage to fail ends the load with its error, so a caller gets the whole list
 * or none of it. The file variant reads the text and passes it on.
 */
#include "missions/belt_colors_loader.h"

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

using Colors = std::vector<platform::Color>;
using ColorsResult = platform::Result<Colors>;

}  // namespace

ColorsResult load_belt_colors(std::string_view json_text, std::string_view file_name) {
    const platform::JsonPlace file = platform::JsonPlace::in_file(file_name);
    auto parsed = platform::parse_json(json_text);
    if (!parsed) return ColorsResult::fail(file(parsed.error()));
    const nlohmann::json& root = *parsed;
    if (auto fault = platform::json_record_at(root, "the belts file", {"colors"}, file))
        return ColorsResult::fail(*fault);
    Colors colors;
    auto fault = platform::json_read_list_at(
        root, "colors", "colours", 1, file,
        [&](const nlohmann::json& entry,
            const platform::JsonPlace& at) -> std::optional<std::string> {
            // The slot is added before the entry is read, so the colour is written in place. A bad
            // entry leaves its slot behind, but the fault then discards the whole list.
            if (platform::json_color(entry, colors.emplace_back())) return std::nullopt;
            return at("a colour must be " + std::string(platform::kColorShape) + ", not " +
                      platform::json_shown(entry));
        });
    if (fault) return ColorsResult::fail(*fault);
    return ColorsResult::ok(std::move(colors));
}

ColorsResult load_belt_colors_file(const std::filesystem::path& path) {
    auto text = platform::read_text_file(path);
    // A read error is returned as it comes, without the `file` wrapping that parse errors get.
    if (!text) return ColorsResult::fail(text.error());
    return load_belt_colors(*text, path.string());
}

}  // namespace dojo
