#pragma once
// Conversions between the engine's GLM types and Bullet's. Both apply rotations as R·v, so the
// numbers pass through unchanged whatever the handedness of their reading.

#include <LinearMath/btTransform.h>

#include "platform/math/vec.h"

namespace platform {

inline btVector3 to_bt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion to_bt(Quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform to_bt(Vec3 position, Quat rotation) {
    return btTransform(to_bt(rotation), to_bt(position));
}
inline Vec3 to_vec3(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline Quat to_quat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace platform
