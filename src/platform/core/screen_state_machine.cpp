/*
 * Keeps one child of its game object as the current screen, tracked by index, with -1 for none.
 * change_state and exit remember the old index, deactivate the old child and settle the new state
 * before notify logs the index and hands it to the listeners.
 */
#include "platform/core/screen_state_machine.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/log/event_log.h"
#include "platform/log/log.h"

namespace platform {

GameObject* ScreenStateMachine::current_object() const {
    if (current_ < 0 || current_ >= state_count()) return nullptr;
    return &game_object().child(static_cast<std::size_t>(current_));
}

int ScreenStateMachine::state_count() const {
    return static_cast<int>(game_object().child_count());
}

void ScreenStateMachine::change_state(int index) {
    previous_ = current_;
    // Null both for -1 and for an index whose child has since gone; either way there is nothing to
    // deactivate.
    if (GameObject* old = current_object()) old->set_active(false);
    if (index < 0 || index >= state_count()) {
        Log::error("screen state machine '" + game_object().name() + "' has no state " +
                   std::to_string(index));
        current_ = -1;
        notify();
        return;
    }
    // Set before activation, so an index read while the child activates is already the new one.
    current_ = index;
    game_object().child(static_cast<std::size_t>(index)).set_active(true);
    notify();
}

void ScreenStateMachine::exit() {
    previous_ = current_;
    if (GameObject* old = current_object()) old->set_active(false);
    current_ = -1;
    notify();
}

void ScreenStateMachine::notify() {
    EventLog::write("screen", {{"machine", game_object().name()}, {"state", current_}});
    // A listener may change state again; hand each the state current when it is called.
    const auto listeners = listeners_;
    for (auto& l : listeners) l(current_);
}

}  // namespace platform
