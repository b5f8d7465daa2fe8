#pragma once
// What a behaviour's collision-enter hook receives: the other collider and where the two touch.
// Everything here is seen from the receiving side ("this" collider).

#include <vector>

#include "platform/math/vec.h"

namespace platform {

class Collider;
class GameObject;
class RigidBody;

struct ContactPoint {
    /// Where the two surfaces meet, in world space (metres).
    Vec3 point{0.0f};
    /// Unit normal pointing from the other collider towards this one.
    Vec3 normal{0.0f};
    /// Distance between the surfaces: negative while they overlap (metres).
    float separation = 0.0f;
    Collider* this_collider = nullptr;
    Collider* other_collider = nullptr;
};

/// Valid during the hook; the objects it names may be destroyed later, so keep Refs, not pointers.
struct Collision {
    /// The collider that was hit.
    Collider* collider = nullptr;
    /// The other collider's object.
    GameObject* game_object = nullptr;
    /// The other collider's body, or nullptr when it has none.
    RigidBody* body = nullptr;
    std::vector<ContactPoint> contacts;
    /// Velocity of the other side minus this side's at the start of the step (metres per second).
    Vec3 relative_velocity{0.0f};
    /// Total impulse the solver applied to this side over the step (newton-seconds).
    Vec3 impulse{0.0f};
};

}  // namespace platform
