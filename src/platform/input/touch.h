#pragma once
// One finger (or the mouse, which is touch 0) as seen during one frame.

#include <string_view>

#include "platform/math/vec.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

std::string_view to_string(TouchPhase phase);

struct Touch {
    /// Stable for the life of the finger; the mouse is touch 0.
    int id = -1;
    /// Pixels, origin at the bottom-left of the screen.
    Vec2 position{0.0f};
    /// Pixels moved since the previous frame.
    Vec2 delta{0.0f};
    TouchPhase phase = TouchPhase::Canceled;
    /// True when the press began on an interface control, which then owns the whole touch; the
    /// pointer queries of Input skip such touches.
    bool claimed = false;

    /// Ended or cancelled: reported for this one frame, then gone.
    bool finished() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

}  // namespace platform
