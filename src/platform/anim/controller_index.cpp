/*
 * Turns the names in a controller description into vector positions, layer by layer, keeping
 * states, transitions and conditions in the description's order. The input must have passed
 * validation, because a source state's index is used without a check.
 */
#include "platform/anim/controller_index.h"

#include <algorithm>

namespace platform::anim_detail {

std::shared_ptr<const ControllerIndex> build_index(const AnimatorControllerDesc& desc) {
    auto index = std::make_shared<ControllerIndex>();
    // Gives -1 for a missing name and also for a parameter of another type, so an int with that
    // name is ignored.
    auto float_parameter = [&](std::string_view name) {
        const int i = desc.parameter_index(name);
        return i >= 0 && desc.parameters[static_cast<std::size_t>(i)].type == ParameterType::Float
                   ? i
                   : -1;
    };
    index->velocity = float_parameter(kVelocityParameter);
    index->direction = float_parameter(kDirectionParameter);
    for (const LayerDesc& layer : desc.layers) {
        ResolvedLayer& r = index->layers.emplace_back();
        // An empty name means state 0; max() also maps a negative lookup result to 0.
        r.default_state =
            layer.default_state.empty() ? 0 : std::max(0, state_index(layer, layer.default_state));
        r.from_state.resize(layer.states.size());
        for (const StateDesc& s : layer.states)
            r.speed_parameter.push_back(
                s.speed_parameter.empty() ? -1 : desc.parameter_index(s.speed_parameter));
        for (const TransitionDesc& t : layer.transitions) {
            ResolvedTransition rt{state_index(layer, t.to), {},          t.from_any_state,
                                  t.has_exit_time,          t.exit_time, t.duration,
                                  t.can_transition_to_self};
            for (const ConditionDesc& c : t.conditions)
                rt.conditions.push_back({desc.parameter_index(c.parameter), c.mode, c.threshold});
            // Taken before the push, so it is the new entry's position. For transitions any-state,
            // A to B, any-state, any_state becomes {0, 2} and A's from_state list {1}.
            const int id = static_cast<int>(r.transitions.size());
            r.transitions.push_back(std::move(rt));
            if (t.from_any_state)
                r.any_state.push_back(id);
            else
                r.from_state[static_cast<std::size_t>(state_index(layer, t.from))].push_back(id);
        }
    }
    return index;
}

}  // namespace platform::anim_detail
