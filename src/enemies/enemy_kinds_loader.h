#pragma once
// Reads the enemy kinds from their JSON file:
// {"kinds": [{"tag": "nullenemy", "color": [0.55, 0.55, 0.58, 1], "extraHits": 0,
//             "height": 1.8}, ...],
//  "boss": {"color": [0.35, 0.12, 0.45, 1], "colorPerLevel": [0, 0.05, 0], "health": 4,
//           "healthPerLevel": 3, "height": 2.2, "heightPerLevel": 0.3, "animationSpeed": 0.6}}
// Every field is required and unknown fields are refused; every fault comes back as one error
// naming the file, the entry and the field.

#include <filesystem>
#include <string_view>

#include "enemies/enemy_kinds.h"
#include "platform/core/result.h"

namespace dojo {

/// The kinds held in `json_text`; `file_name` only names the file in errors.
platform::Result<EnemyKinds> load_enemy_kinds(std::string_view json_text,
                                              std::string_view file_name);

/// The kinds in the file at `path` (errors name the path as given).
platform::Result<EnemyKinds> load_enemy_kinds_file(const std::filesystem::path& path);

}  // namespace dojo
