#include "platform/ui/button.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas_group.h"

namespace platform {

bool Button::is_interactable() const {
    return interactable_ && active_and_enabled() && !game_object().destroy_pending() &&
           CanvasGroup::allows_interaction(game_object());
}

Button::ListenerId Button::add_listener(Listener listener) {
    const ListenerId id = next_id_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

bool Button::remove_listener(ListenerId id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const Entry& e) { return e.id == id; });
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
}

void Button::remove_all_listeners() {
    listeners_.clear();
}

bool Button::click() {
    if (!is_interactable()) return false;
    // Listeners may add or remove listeners as they run, so
    // each is looked up again by id before it is called.
    std::vector<ListenerId> ids;
    ids.reserve(listeners_.size());
    for (const Entry& e : listeners_) ids.push_back(e.id);
    Scene& scene = game_object().scene();
    for (ListenerId id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [&](const Entry& e) { return e.id == id; });
        if (it == listeners_.end()) continue;
        Listener fn = it->fn;  // the listener may remove itself while it runs
        scene.guarded(*this, "click", fn);
    }
    return true;
}

}  // namespace platform
