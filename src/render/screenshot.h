#pragma once
// One frame of a scene drawn offscreen and written as a PNG.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/result.h"

namespace platform {
class Scene;
}

namespace render {

/// Draws `scene` as it stands into an offscreen `width` x `height` framebuffer and writes it to
/// `png`. Fails with the reason when no context can be made or the file cannot be written.
platform::Status write_screenshot(platform::Scene& scene, const std::filesystem::path& png,
                                  int width, int height);

/// Writes RGBA pixels (top row first) as a PNG.
platform::Status write_png(const std::filesystem::path& png, int width, int height,
                           const std::vector<std::uint8_t>& rgba);

}  // namespace render
