#pragma once
// What drawing one frame cost.

#include <cstdint>

namespace render {

struct FrameStats {
    int draw_calls = 0;
    std::int64_t triangles = 0;
    /// Wall-clock milliseconds the last frame took to draw on the CPU side (commands issued).
    double milliseconds = 0.0;
};

}  // namespace render
