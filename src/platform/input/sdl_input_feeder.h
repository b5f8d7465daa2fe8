#pragma once
// Turns a window's SDL events into the engine's input: the mouse acts as touch 0, fingers are
// touches 1 and up, and keys keep their names. Events are queued and reach behaviours at the
// next frame's input sampling, like every other feeder's.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>

#include "platform/input/input.h"

namespace platform {

class SdlInputFeeder {
  public:
    /// Feeds one event into `input`; `window_size` is the drawable size in pixels. Returns true
    /// when the event was input (pointer, finger or key).
    bool handle(const SDL_Event& event, Input& input, Vec2 window_size);

    /// The engine key for an SDL key code, if the engine has one.
    static std::optional<Key> key_for(SDL_Keycode code);

  private:
    int touch_id(SDL_FingerID finger, bool create);

    bool mouse_down_ = false;
    std::map<SDL_FingerID, int> fingers_;
    int next_touch_id_ = 1;
};

}  // namespace platform
