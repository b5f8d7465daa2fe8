/*
 * Turns hand-written JSON into a LightAsset or a single error text. The file function reads the
 * text and passes it to load_light_asset, which parses it and has read_asset run one reader per
 * field over the same asset. Each reader returns a Fault, and the first one set ends the reading,
 * so the asset is handed out only when every reader came back empty.
 */
#include "arena/light_asset_loader.h"

#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/text_file.h"
#include "platform/json/json_describe.h"
#include "platform/json/json_fields.h"
#include "platform/json/json_record.h"

namespace dojo {

namespace {

using nlohmann::json;
using Asset = platform::Result<LightAsset>;
// An error text, or nothing when the part read was sound.
using Fault = std::optional<std::string>;

// Where a fault is: "file: " or "file: field "spawnPoints" entry 2: ".
struct LightAssetPlace {
    std::string_view file;
    // Negative means the fault is not in one entry. Entries count from 0, so the third point is
    // reported as entry 2.
    int point = -1;

    std::string operator()(const std::string& what) const {
        std::string text(file);
        text += ": ";
        if (point >= 0)
            text +=
                platform::json_field_name("spawnPoints") + " entry " + std::to_string(point) + ": ";
        return text + what;
    }
};

// The numbers of `value` when it is an array of `min`..`max` finite numbers within [lo, hi].
std::optional<std::vector<float>> bounded_numbers(const json& value, std::size_t min,
                                                  std::size_t max, float lo, float hi) {
    // Callers index the result without checking its length, which holds because fewer than `min`
    // values are refused here.
    if (!value.is_array() || value.size() < min || value.size() > max) return std::nullopt;
    std::vector<float> out;
    for (const json& v : value) {
        if (!v.is_number()) return std::nullopt;
        const double d = v.get<double>();
        // NaN would slip through both range comparisons, so finiteness is tested by itself. The
        // range is checked on the double, before it is narrowed to float.
        if (!std::isfinite(d) || d < lo || d > hi) return std::nullopt;
        out.push_back(static_cast<float>(d));
    }
    return out;
}

Fault read_flag(const json& root, const LightAssetPlace& place, bool& out) {
    auto found = root.find("colorIsRandom");
    // An absent field leaves `out` untouched, so the default set in LightAsset stands.
    if (found == root.end()) return std::nullopt;
    if (!found->is_boolean())
        return place(platform::json_field_name("colorIsRandom") + " must be true or false, not " +
                     platform::json_shown(*found));
    out = found->get<bool>();
    return std::nullopt;
}

Fault read_color(const json& root, const LightAssetPlace& place, platform::Color& out) {
    auto found = root.find("thisColor");
    if (found == root.end()) return std::nullopt;
    auto c = bounded_numbers(*found, 3, 4, 0.0f, 1.0f);
    if (!c)
        return place(platform::json_field_name("thisColor") +
                     " must be [r, g, b] or [r, g, b, a] with each within 0-1, not " +
                     platform::json_shown(*found));
    // With three numbers the alpha is 1: [1, 0.8, 0.5] becomes (1, 0.8, 0.5, 1).
    out = {(*c)[0], (*c)[1], (*c)[2], c->size() == 4 ? (*c)[3] : 1.0f};
    return std::nullopt;
}

Fault read_points(const json& root, std::string_view file, std::vector<platform::Vec3>& out) {
    const LightAssetPlace place{file};
    auto found = root.find("spawnPoints");
    if (found == root.end())
        return place(platform::json_field_name("spawnPoints") +
                     " is missing: it lists the [x, y, z] point of each light");
    // An empty list passes and gives an asset without lights; only a missing field or another type
    // is refused.
    if (!found->is_array())
        return place(platform::json_field_name("spawnPoints") +
                     " must be a list of [x, y, z] points, not " + platform::json_shown(*found));
    constexpr float k_far = 1.0e4f;  // metres; anything beyond is a typo, not a place
    for (const json& entry : *found) {
        // Each earlier entry added exactly one point, so the size of `out` is the index of the
        // entry being read. This needs `out` to start empty.
        const LightAssetPlace at{file, static_cast<int>(out.size())};
        auto p = bounded_numbers(entry, 3, 3, -k_far, k_far);
        if (!p)
            return at("a point must be [x, y, z] in metres within 10000 of the origin, not " +
                      platform::json_shown(entry));
        out.emplace_back((*p)[0], (*p)[1], (*p)[2]);
    }
    return std::nullopt;
}

Fault read_asset(const json& root, std::string_view file, LightAsset& asset) {
    const LightAssetPlace place{file};
    if (!root.is_object())
        return place("the asset must be a JSON object, not " + platform::json_kind_of(root));
    // Unknown names are refused before any value is read; otherwise a misspelt optional field
    // would quietly leave its default in place.
    if (Fault f = platform::json_unknown_field_at(
            root, {"objectName", "colorIsRandom", "thisColor", "spawnPoints"}, place))
        return f;
    if (Fault f = platform::json_read_string_at(root, "objectName", asset.object_name, place))
        return f;
    if (Fault f = read_flag(root, place, asset.random_color)) return f;
    if (Fault f = read_color(root, place, asset.color)) return f;
    return read_points(root, file, asset.spawn_points);
}

}  // namespace

Asset load_light_asset(std::string_view json_text, std::string_view file_name) {
    auto parsed = platform::parse_json(json_text);
    if (!parsed) return Asset::fail(std::string(file_name) + ": " + parsed.error());
    LightAsset asset;
    // A fault may leave the asset partly filled; it is dropped here and only the error goes out.
    if (Fault f = read_asset(*parsed, file_name, asset)) return Asset::fail(*f);
    return Asset::ok(std::move(asset));
}

Asset load_light_asset_file(const std::filesystem::path& path) {
    auto text = platform::read_text_file(path);
    if (!text) return Asset::fail(text.error());
    return load_light_asset(*text, path.string());
}

}  // namespace dojo
