#pragma once
// Reads the arena catalogue from its JSON file:
// {"pieceSize": 0.9,
//  "pieceKinds": [{"tag": "environmentGREEN", "color": [0.25, 0.7, 0.3, 1]}, ...],
//  "safeArea": {"right": [-7.5, 0, 0], "left": [7.5, 0, 0], "top": [0, 0, -4], "bottom": [0, 0,
//  4]}, "arenas": [{"name": "Arena0",
//              "center": {"shape": "box", "size": [3, 0.2, 3], "position": [0, -0.1, 0],
//                         "material": "mat", "color": [0.75, 0.2, 0.2, 1]},
//              "ground": {... the same fields ..., "scrollSpeed": 0.02},
//              "wallMaterial": "wall", "wallColor": [...], "wallThickness": 0.5,
//              "walls": [{"position": [0, 1.5, -10], "yaw": 180, "length": 30, "height": 3}],
//              "pieces": [{"kind": "environmentYELLOW", "position": [2, 0, -0.9]}]}, ...]}
// One arena per fight type, in fight type order. Every field is required and unknown fields are
// refused; a piece names its kind by tag. Every fault comes back as one error naming the file,
// the entry and the field.

#include <filesystem>
#include <string_view>

#include "arena/arena_catalogue.h"
#include "platform/core/result.h"

namespace dojo {

/// The arenas of fight types 0 (Normal) and 1 (ProtectToSword).
inline constexpr std::size_t kArenaCount = 2;

/// The catalogue held in `json_text`; `file_name` only names the file in errors.
platform::Result<ArenaCatalogue> load_arena_catalogue(std::string_view json_text,
                                                      std::string_view file_name);

/// The catalogue in the file at `path` (errors name the path as given).
platform::Result<ArenaCatalogue> load_arena_catalogue_file(const std::filesystem::path& path);

}  // namespace dojo
