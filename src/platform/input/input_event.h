#pragma once
// One input as a feeder hands it to the scene's input module: what a recorder of a session
// keeps, and what the module queues until the frame samples it.

#include <string>

#include "platform/math/vec.h"

namespace platform {

struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, Key, Button, Focus, ScreenSize };
    Kind kind = Kind::TouchDown;
    /// Touches: the touch id; keys: the Key, as its index.
    int id = 0;
    /// Touches: pixels from the bottom-left; the screen size: width and height in pixels.
    Vec2 position{0.0f};
    /// Buttons: the button's name.
    std::string name;
    /// Keys and buttons: pressed (true) or released; focus: gained (true) or lost.
    bool down = false;
};

}  // namespace platform
