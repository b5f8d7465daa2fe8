// The one place stb_image_write is compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "render/screenshot.h"

namespace render {

// Refuses empty pictures and mismatched buffers before any file is opened.
platform::Status write_png(const std::filesystem::path& png, int width, int height,
                           const std::vector<std::uint8_t>& rgba) {
    // Widening to size_t first avoids int overflow; 2 by 3 pixels need 24 bytes.
    if (width < 1 || height < 1 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return platform::Status::fail("no picture to write to " + png.string());
    // The last argument is the row stride in bytes, for tightly packed rows.
    if (!stbi_write_png(png.string().c_str(), width, height, 4, rgba.data(), width * 4))
        return platform::Status::fail("cannot write " + png.string());
    return platform::Status::ok();
}

}  // namespace render
