/*
 * Passes a behaviour's routine and clock calls on to its scene, naming the behaviour as owner
 * where routines are started, stopped by name or all stopped.
 */
#include "platform/core/behaviour.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"

namespace platform {

RoutineHandle Behaviour::start_routine(Routine routine, std::string name) {
    // The check covers the parents too. A refused start gives an empty handle and a log line, and
    // the routine never reaches the scene.
    if (!game_object().active_in_hierarchy()) {
        Log::error(type_name() + ": routine" + (name.empty() ? "" : " '" + name + "'") +
                   " not started: object '" + game_object().name() + "' is inactive");
        return {};
    }
    return scene().routines().start(*this, std::move(routine), std::move(name));
}

void Behaviour::stop_routine(RoutineHandle handle) {
    scene().routines().stop(handle);
}
void Behaviour::stop_routine(std::string_view name) {
    scene().routines().stop_named(*this, name);
}
void Behaviour::stop_all_routines() {
    scene().routines().stop_all(*this);
}

const Time& Behaviour::time() const {
    return scene().time();
}
Time& Behaviour::mutable_time() const {
    return scene().time();
}

}  // namespace platform
