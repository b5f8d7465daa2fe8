#pragma once
// A checked description with its names resolved to indices, built once per description and
// shared by every Animator that plays it, so evaluation never looks a name up.

#include <memory>
#include <vector>

#include "platform/anim/animator_controller_desc.h"

namespace platform::anim_detail {

struct ResolvedCondition {
    int parameter;
    ConditionMode mode;
    float threshold;
};

struct ResolvedTransition {
    int to;
    std::vector<ResolvedCondition> conditions;
    bool from_any_state;
    bool has_exit_time;
    float exit_time;
    float duration;
    bool can_transition_to_self;
};

struct ResolvedLayer {
    int default_state = 0;
    std::vector<ResolvedTransition> transitions;
    std::vector<int> any_state;                // indices into transitions, in order
    std::vector<std::vector<int>> from_state;  // per state: indices into transitions
    std::vector<int> speed_parameter;          // per state: parameter index or -1
};

struct ControllerIndex {
    std::vector<ResolvedLayer> layers;
    int velocity = -1;   // float parameter read by root motion, or -1
    int direction = -1;  // float parameter read by root motion, or -1
};

/// Resolves a description that validate_controller() accepted.
std::shared_ptr<const ControllerIndex> build_index(const AnimatorControllerDesc& desc);

}  // namespace platform::anim_detail
