/*
 * Names touch phases as text; the views point at string literals, so they stay valid for the whole
 * run.
 */
#include "platform/input/touch.h"

namespace platform {

std::string_view to_string(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace platform
