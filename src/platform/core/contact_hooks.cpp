/*
 * Each entry point wraps its hook in a lambda and passes it to one shared helper, which either
 * drops the contact or runs the hook through the scene's guard.
 */
#include "platform/core/contact_hooks.h"

#include "platform/core/scene.h"

namespace platform {

namespace {
template <typename F>
void deliver(Behaviour& b, const char* hook, F&& fn) {
    // An object awaiting destruction stays in the scene until the frame ends, so the pending flag
    // is tested too.
    if (!b.active_and_enabled() || b.game_object().destroy_pending()) return;
    b.scene().guarded(b, hook, fn);
}
}  // namespace

void ContactHooks::trigger_enter(Behaviour& b, Collider& other) {
    deliver(b, "trigger enter", [&] { b.on_trigger_enter(other); });
}
void ContactHooks::trigger_stay(Behaviour& b, Collider& other) {
    deliver(b, "trigger stay", [&] { b.on_trigger_stay(other); });
}
void ContactHooks::trigger_exit(Behaviour& b, Collider& other) {
    deliver(b, "trigger exit", [&] { b.on_trigger_exit(other); });
}
void ContactHooks::collision_enter(Behaviour& b, const Collision& collision) {
    deliver(b, "collision enter", [&] { b.on_collision_enter(collision); });
}

}  // namespace platform
