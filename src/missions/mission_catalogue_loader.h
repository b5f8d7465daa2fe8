#pragma once
// Reads the mission catalogue from its JSON asset. The JSON mirrors the records field for field
// ({"itemList": [{"Name": ..., "imageBG": ..., "itemList": [{"gameType": 0, ...}]}]}); a missing
// field takes the record's default. The asset is authored by hand, so every fault comes back as
// one error naming the file, the entry (level and stage as 0-based indices of the lists) and the
// field; unknown fields are refused as the typos they usually are.

#include <filesystem>
#include <string_view>

#include "missions/mission_catalogue.h"
#include "platform/core/result.h"

namespace dojo {

/// The catalogue held in `json_text`; `file_name` is only used to name the file in errors.
platform::Result<MissionCatalogue> load_mission_catalogue(std::string_view json_text,
                                                          std::string_view file_name);

/// The catalogue in the file at `path` (errors name the path as given).
platform::Result<MissionCatalogue> load_mission_catalogue_file(const std::filesystem::path& path);

}  // namespace dojo
