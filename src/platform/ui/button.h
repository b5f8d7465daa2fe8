#pragma once
// A clickable control. Presses reach it through the raycast-target graphics on its object or its
// children (see Interface); scripts press it by name. Copies of a button keep its listeners.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/component.h"

namespace platform {

class Button : public Cloneable<Button, Component> {
  public:
    using Listener = std::function<void()>;
    using ListenerId = std::uint64_t;

    /// The authored flag; see is_interactable() for the effective one.
    bool interactable() const { return interactable_; }
    void set_interactable(bool interactable) { interactable_ = interactable; }
    /// Interactable, enabled, active in the scene, and not locked by a canvas group above.
    bool is_interactable() const;

    /// Adds a click listener, called after the ones already added; the id removes it.
    ListenerId add_listener(Listener listener);
    /// Removes one listener; false when no listener has this id.
    bool remove_listener(ListenerId id);
    void remove_all_listeners();
    std::size_t listener_count() const { return listeners_.size(); }

    /// Calls every listener in the order added, when is_interactable(); a listener removed by an
    /// earlier one during the click is not called. A listener's error is logged and the next one
    /// still runs. False when the button is not interactable.
    bool click();

  private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    bool interactable_ = true;
    std::vector<Entry> listeners_;
    ListenerId next_id_ = 1;
};

}  // namespace platform
