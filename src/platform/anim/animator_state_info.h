#pragma once
// What game code and the renderer read back from an Animator: the playing states and the look-at
// request.

#include <string>
#include <string_view>

#include "platform/math/vec.h"

namespace platform {

struct AnimatorStateInfo {
    std::string name;  // empty when there is no such state (no controller, no transition)
    std::string tag;
    /// 0 at entry, 1 at the end of one play. Looping states keep counting (1.5 = halfway through
    /// the second play); a finished non-looping state holds its last pose and reads 1 or more.
    float normalized_time = 0.0f;
    /// Seconds of one play at speed 1.
    float length = 0.0f;
    bool loop = false;

    bool valid() const { return !name.empty(); }
    bool is_name(std::string_view n) const { return valid() && name == n; }
    bool is_tag(std::string_view t) const { return valid() && tag == t; }
};

/// Where the head should look this frame. Reset to weight 0 before each IK hook.
struct LookAtIk {
    Vec3 position{0.0f};
    /// Overall weight 0–1; 0 leaves the pose alone.
    float weight = 0.0f;
    float body_weight = 0.0f;
    float head_weight = 1.0f;
    float eyes_weight = 0.0f;
    /// 0 lets the head turn freely, 1 keeps it from turning at all.
    float clamp_weight = 0.5f;
    /// True while weight is above 0.
    bool active = false;
};

enum class AnimatorUpdateMode {
    Normal,        // game time: stops while the time scale is 0
    UnscaledTime,  // real time: keeps playing in a paused game
};

}  // namespace platform
