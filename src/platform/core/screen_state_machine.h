#pragma once
// A component whose children are screens (states). Changing to a state disables the current
// one's object and then enables the chosen one.

#include <functional>
#include <vector>

#include "platform/core/component.h"

namespace platform {

class ScreenStateMachine : public Cloneable<ScreenStateMachine, Component> {
  public:
    /// Deactivates the current state's object, then activates child `index`. Changing to the
    /// current state does the pair again. An index without a child only deactivates.
    void change_state(int index);
    /// Deactivates the current state; afterwards there is none (-1).
    void exit();
    /// Index of the current state, -1 when none.
    int current_state() const { return current_; }
    /// Index of the state that was current before the last change or exit, -1 when none.
    int previous_state() const { return previous_; }
    GameObject* current_object() const;
    int state_count() const;

    /// Called after every change with the new state's index (-1 after exit).
    using Listener = std::function<void(int)>;
    void add_listener(Listener listener) { listeners_.push_back(std::move(listener)); }

  private:
    void notify();
    int current_ = -1;
    int previous_ = -1;
    std::vector<Listener> listeners_;
};

}  // namespace platform
