/*
 * Translates each SDL event into calls on Input's queue, keeping just enough state to pair every
 * move and release with a press it has seen. The mouse needs one flag, while fingers need a map
 * from SDL's id to the engine's touch id. Losing window focus cancels whatever is still down and
 * clears both, so the next press starts afresh.
 */
#include "platform/input/sdl_input_feeder.h"

namespace platform {

namespace {
// SDL's y grows downwards; the engine's pixels count from the bottom-left.
Vec2 from_window(float x, float y, Vec2 size) {
    // In a window 1920 pixels high, y = 100 from the top becomes 1820 from the bottom.
    return {x, size.y - y};
}
}  // namespace

// Letter and digit key codes are consecutive in SDL, so the offset from the first one carries
// over: SDLK_c - SDLK_a = 2 gives Key::C.
std::optional<Key> SdlInputFeeder::key_for(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    switch (code) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back button
            return Key::Escape;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        default:
            return std::nullopt;
    }
}

// Only a finger going down may create an id. For other events an unknown finger gives -1, which
// handle drops; this happens when a focus loss has already cancelled the touch. Ids count up and
// are not reused, so a new touch can't be taken for an earlier one.
int SdlInputFeeder::touch_id(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    const int id = next_touch_id_++;
    fingers_[finger] = id;
    return id;
}

// The result says whether the event was used as pointer, finger or key input. Window events return
// false even when they queue a focus change.
bool SdlInputFeeder::handle(const SDL_Event& e, Input& input, Vec2 size) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as fingers; their copies as mouse events are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                // Lets motion and the release through; without it, plain hovering would queue
                // moves for a touch that never began.
                mouse_down_ = true;
                input.queue_touch_down(0, from_window(float(e.button.x), float(e.button.y), size));
            } else if (mouse_down_) {
                mouse_down_ = false;
                input.queue_touch_up(0, from_window(float(e.button.x), float(e.button.y), size));
            }
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) return false;
            input.queue_touch_move(0, from_window(float(e.motion.x), float(e.motion.y), size));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const Vec2 p = from_window(e.tfinger.x * size.x, e.tfinger.y * size.y, size);
            // Must come before the erase below, since the release still needs the finger's id.
            const int id = touch_id(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return false;
            if (e.type == SDL_FINGERDOWN) {
                input.queue_touch_down(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                input.queue_touch_move(id, p);
            } else {
                input.queue_touch_up(id, p);
                // Forgetting the finger gives its next press a new touch id, even if SDL reuses
                // the finger id.
                fingers_.erase(e.tfinger.fingerId);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;  // held keys stay down; repeats add nothing
            auto key = key_for(e.key.keysym.sym);
            if (!key) return false;
            input.queue_key(*key, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // A touch or press still held when the window loses focus would never end.
                if (mouse_down_) input.queue_touch_cancel(0);
                // The cancel has already ended this press, so its later motion or release must not
                // be queued.
                mouse_down_ = false;
                for (auto& [finger, id] : fingers_) input.queue_touch_cancel(id);
                fingers_.clear();
                // Queued after the cancels, so they are ahead of the focus change in the queue.
                input.queue_focus(false);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                input.queue_focus(true);
            }
            return false;
        default:
            return false;
    }
}

}  // namespace platform
