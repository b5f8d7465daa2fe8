#pragma once
// One collider a ray passed through.

#include "platform/math/vec.h"

namespace platform {

class Collider;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* game_object = nullptr;
    /// Where the ray entered the collider (world space, metres).
    Vec3 point{0.0f};
    /// Surface normal at the point (unit length).
    Vec3 normal{0.0f};
    /// From the ray's origin to the point (metres).
    float distance = 0.0f;
};

}  // namespace platform
