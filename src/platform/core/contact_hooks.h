#pragma once
// How the physics world hands its contacts to behaviours: each call runs the hook with the same
// error guard as the frame's other hooks, and only for enabled behaviours of active objects.

namespace platform {

class Behaviour;
class Collider;
struct Collision;

class ContactHooks {
  public:
    static void trigger_enter(Behaviour& b, Collider& other);
    static void trigger_stay(Behaviour& b, Collider& other);
    static void trigger_exit(Behaviour& b, Collider& other);
    static void collision_enter(Behaviour& b, const Collision& collision);
};

}  // namespace platform
