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
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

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

    /// The kinds of contact hook a behaviour's class overrides: the physics only works out the
    /// contacts of pairs that carry no dynamic body when a behaviour is listening for them.
    static constexpr std::uint8_t kTriggerHooks = 1;    // trigger enter, stay or exit
    static constexpr std::uint8_t kCollisionHooks = 2;  // collision enter
    static constexpr std::uint8_t kAllContactHooks = kTriggerHooks | kCollisionHooks;
    /// Which contact hooks this behaviour's class overrides; a class the engine cannot look
    /// into (one not made through Cloneable) counts as listening to all of them.
    virtual std::uint8_t contact_hooks() const { return kAllContactHooks; }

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

/// Cloneable for behaviours also tells which contact hooks the class overrides. A hook the class
/// overrides in a protected or private section cannot be named from here, which says as much.
template <typename Derived, typename Base>
requires std::is_base_of_v<Behaviour, Base>
class Cloneable<Derived, Base> : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    std::uint8_t contact_hooks() const override {
        // A class below Derived that is not its own Cloneable may override any hook.
        if (typeid(*this) != typeid(Derived)) return Behaviour::kAllContactHooks;
        std::uint8_t hooks = 0;
        if (overrides_trigger_enter() || overrides_trigger_stay() || overrides_trigger_exit())
            hooks |= Behaviour::kTriggerHooks;
        if (overrides_collision_enter()) hooks |= Behaviour::kCollisionHooks;
        return hooks;
    }

  private:
    // Behaviour's own hook, found through Derived, has Behaviour's member type.
    using TriggerHook = void (Behaviour::*)(Collider&);
    using CollisionHook = void (Behaviour::*)(const Collision&);
    static constexpr bool overrides_trigger_enter() {
        if constexpr (requires { &Derived::on_trigger_enter; })
            return !std::is_same_v<decltype(&Derived::on_trigger_enter), TriggerHook>;
        return true;
    }
    static constexpr bool overrides_trigger_stay() {
        if constexpr (requires { &Derived::on_trigger_stay; })
            return !std::is_same_v<decltype(&Derived::on_trigger_stay), TriggerHook>;
        return true;
    }
    static constexpr bool overrides_trigger_exit() {
        if constexpr (requires { &Derived::on_trigger_exit; })
            return !std::is_same_v<decltype(&Derived::on_trigger_exit), TriggerHook>;
        return true;
    }
    static constexpr bool overrides_collision_enter() {
        if constexpr (requires { &Derived::on_collision_enter; })
            return !std::is_same_v<decltype(&Derived::on_collision_enter), CollisionHook>;
        return true;
    }
};

}  // namespace platform
