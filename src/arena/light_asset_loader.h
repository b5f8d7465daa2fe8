#pragma once
// Reads a light data asset from its JSON file:
// {"objectName": "Stone lantern", "colorIsRandom": false, "thisColor": [1, 0.8, 0.5, 1],
//  "spawnPoints": [[-3.5, 1.1, -4], [3.5, 1.1, -4]]}
// "thisColor" takes three or four values within 0–1 (alpha 1 when left out); a missing field
// takes the record's default, but "spawnPoints" is required. The asset is authored by hand, so
// every fault comes back as one error naming the file, the entry and the field; unknown fields
// are refused.

#include <filesystem>
#include <string_view>

#include "arena/light_asset.h"
#include "platform/core/result.h"

namespace dojo {

/// The asset held in `json_text`; `file_name` only names the file in errors.
platform::Result<LightAsset> load_light_asset(std::string_view json_text,
                                              std::string_view file_name);

/// The asset in the file at `path` (errors name the path as given).
platform::Result<LightAsset> load_light_asset_file(const std::filesystem::path& path);

}  // namespace dojo
