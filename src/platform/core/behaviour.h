#pragma once
// A behaviour is game code attached to a scene object. The engine calls its hooks in this order
// within a frame (objects in scene order, parents before children; behaviours in the order they
// were added):
//
//   created        once, when its object is first active in the scene (before the spawn returns)
//   enabled        each time it becomes enabled and active
//   first frame    once, at the start of the first frame after it became enabled and active
//   physics step   once per fixed physics step, before the simulation advances
//   contacts       trigger enter / stay / exit, collision enter — after the simulation step
//   every frame    once per frame, after input is sampled
//   routines       timed routines whose wait is over resume
//   tweens         tweens advance
//   after frame    once per frame, after every behaviour's every-frame hook
//   disabled       when it is disabled, its object deactivated, or before it is destroyed
//   destroyed      at the end of the frame in which it (or its object) was destroyed
//
// Only enabled behaviours of active objects get the per-frame hooks, and none before its first
// frame hook has run.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace platform {

class Collider;
struct Collision;

class Behaviour : public Component {
  public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other) {}

    /// Starts a routine; its first step runs before this returns. `name` lets it be stopped by
    /// name.
    RoutineHandle start_routine(Routine routine, std::string name = {});
    /// Stops one routine; a handle of a finished routine is ignored.
    void stop_routine(RoutineHandle handle);
    /// Stops every routine of this behaviour started under `name`.
    void stop_routine(std::string_view name);
    /// Stops every routine of this behaviour.
    void stop_all_routines();

    /// The scene's clock (frame time, time scale, time since start).
    const Time& time() const;
    Time& mutable_time() const;

  protected:
    virtual void on_first_frame() { wants_ &= ~kFirstFrame; }
    virtual void on_physics_step() { wants_ &= ~kPhysicsStep; }
    virtual void on_update() { wants_ &= ~kUpdate; }
    virtual void on_after_update() { wants_ &= ~kAfterUpdate; }
    virtual void on_trigger_enter(Collider& other) { (void)other; }
    virtual void on_trigger_stay(Collider& other) { (void)other; }
    virtual void on_trigger_exit(Collider& other) { (void)other; }
    virtual void on_collision_enter(const Collision& collision) { (void)collision; }

  private:
    friend class Scene;
    friend class ContactHooks;

    // A behaviour that does not override a per-frame hook clears its bit on the first call,
    // so it costs nothing afterwards.
    static constexpr std::uint8_t kFirstFrame = 1, kPhysicsStep = 2, kUpdate = 4, kAfterUpdate = 8;
    std::uint8_t wants_ = kFirstFrame | kPhysicsStep | kUpdate | kAfterUpdate;
    bool started_ = false;
};

}  // namespace platform
