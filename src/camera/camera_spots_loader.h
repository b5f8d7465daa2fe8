#pragma once
// Reads the camera spots from their JSON file (see assets/cameras.json): the objects "main",
// "director" (with an offset for each of its modes in "modes"), "menu", "level", "victory",
// "shop", "bossIntro" and "stand". Positions and offsets are [x, y, z] in metres, angles
// [pitch, yaw, roll] in degrees. Every field is required but a mode's "aimHeight", and unknown
// fields are refused; every fault comes back as one error naming the file, the object and the
// field.

#include <filesystem>
#include <string_view>

#include "camera/camera_spots.h"
#include "platform/core/result.h"

namespace dojo {

/// The spots held in `json_text`; `file_name` only names the file in errors.
platform::Result<CameraSpots> load_camera_spots(std::string_view json_text,
                                                std::string_view file_name);

/// The spots in the file at `path` (errors name the path as given).
platform::Result<CameraSpots> load_camera_spots_file(const std::filesystem::path& path);

}  // namespace dojo
