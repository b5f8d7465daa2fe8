#pragma once
// An axis-aligned rectangle (canvas units or pixels, as its user says).

#include "platform/math/vec.h"

namespace platform {

struct Rect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    static Rect from_position_size(Vec2 position, Vec2 size) { return {position, position + size}; }
    float x() const { return min.x; }
    float y() const { return min.y; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    /// True when `p` is inside or on the edge.
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

}  // namespace platform
