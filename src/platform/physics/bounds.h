#pragma once
// An axis-aligned box in world space (metres), as colliders report their extent.

#include "platform/math/vec.h"

namespace platform {

struct Bounds {
    Vec3 center{0.0f};
    /// Half the size on each axis.
    Vec3 extents{0.0f};

    static Bounds from_min_max(Vec3 min, Vec3 max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    /// True when `p` lies inside or on the box.
    bool contains(Vec3 p) const;
    /// The point of the box nearest to `p` (`p` itself when inside).
    Vec3 closest_point(Vec3 p) const;
    /// True when the two boxes overlap or touch.
    bool intersects(const Bounds& other) const;
    /// Grows the box to take in `p`.
    void encapsulate(Vec3 p);
};

}  // namespace platform
