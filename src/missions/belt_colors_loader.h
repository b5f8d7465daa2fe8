#pragma once
// Reads the belt colours, one per level in level order, from their JSON file:
// {"colors": [[0.95, 0.95, 0.95, 1], [0.98, 0.86, 0.2, 1], ...]}
// Each colour takes three or four values within 0-1 (alpha 1 when left out). A story longer than
// the list starts it over. Every fault comes back as one error naming the file, the entry and
// the field.

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/math/vec.h"

namespace dojo {

/// The colours held in `json_text`; `file_name` only names the file in errors.
platform::Result<std::vector<platform::Color>> load_belt_colors(std::string_view json_text,
                                                                std::string_view file_name);

/// The colours in the file at `path` (errors name the path as given).
platform::Result<std::vector<platform::Color>> load_belt_colors_file(
    const std::filesystem::path& path);

}  // namespace dojo
