#pragma once
// Vector, colour and rotation types of the engine. Left-handed axes: +x right, +y up,
// +z forward; one unit is one metre.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Linear colour with alpha, each channel 0–1.
using Color = glm::vec4;

namespace vec3 {
inline constexpr Vec3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vec3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 left{-1.0f, 0.0f, 0.0f};
inline constexpr Vec3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 back{0.0f, 0.0f, -1.0f};
}  // namespace vec3

/// The identity rotation (glm's quaternion constructor takes w first).
inline Quat identity_rotation() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace platform
