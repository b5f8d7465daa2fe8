/*
 * Answers point and box queries on a box stored as centre and half size; faces count as inside, so
 * a box of zero extents still contains its centre and boxes sharing only a face intersect.
 */
#include "platform/physics/bounds.h"

#include <glm/common.hpp>

namespace platform {

bool Bounds::contains(Vec3 p) const {
    const Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

Vec3 Bounds::closest_point(Vec3 p) const {
    return glm::clamp(p, min(), max());
}

bool Bounds::intersects(const Bounds& other) const {
    const Vec3 d = glm::abs(center - other.center);
    const Vec3 reach = extents + other.extents;
    return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

void Bounds::encapsulate(Vec3 p) {
    *this = from_min_max(glm::min(min(), p), glm::max(max(), p));
}

}  // namespace platform
