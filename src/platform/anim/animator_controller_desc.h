#pragma once
// The description of an animation controller: parameters, layers, states and transitions. Plain
// data, shared by every Animator that plays it; loaded from JSON (controller_json.h) or built in
// code (controller_builder.h), and checked by validate_controller() before any Animator uses it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace platform {

enum class ParameterType { Trigger, Bool, Int, Float };

/// "trigger", "bool", "int" or "float".
const char* to_string(ParameterType type);

struct ParameterDesc {
    std::string name;
    ParameterType type = ParameterType::Float;
    // The value a fresh or reset Animator starts with; only the field of `type` is read.
    bool default_bool = false;
    int default_int = 0;
    float default_float = 0.0f;
};

/// How a condition tests its parameter: If / IfNot for bools and triggers (triggers: If only),
/// Greater / Less for ints and floats, Equals / NotEqual for ints.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// "If", "IfNot", "Greater", "Less", "Equals" or "NotEqual".
const char* to_string(ConditionMode mode);

struct ConditionDesc {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct StateDesc {
    std::string name;
    std::string tag;
    /// Seconds of one play at speed 1; above 0.
    float length = 1.0f;
    bool loop = false;
    /// Multiplier on the playback rate; 0 or more.
    float speed = 1.0f;
    /// Root motion moves the object while this state plays (see Animator::apply_root_motion).
    bool locomotion = false;
    /// A float parameter that further multiplies the playback rate; empty for none.
    std::string speed_parameter;
};

struct TransitionDesc {
    /// The source state's name; ignored when `from_any_state`.
    std::string from;
    bool from_any_state = false;
    std::string to;
    /// All must hold for the transition to fire.
    std::vector<ConditionDesc> conditions;
    bool has_exit_time = false;
    /// Normalised time of the source state at which the transition may fire (1 = the end of the
    /// first play). On a looping state it comes round again each play: 0.75, 1.75, 2.75...
    float exit_time = 1.0f;
    /// Cross-fade length in seconds; 0 switches at once.
    float duration = 0.0f;
    /// An any-state transition may restart the state it leads to when that state is current.
    bool can_transition_to_self = false;
};

struct LayerDesc {
    std::string name;
    /// Blend weight for the renderer, 0–1.
    float weight = 1.0f;
    std::vector<StateDesc> states;
    /// Empty: the first state.
    std::string default_state;
    /// Transitions are checked in order: any-state ones first, then the current state's.
    std::vector<TransitionDesc> transitions;
    /// The IK hook (Animator::on_animator_ik) is called for this layer.
    bool ik_pass = true;
};

struct AnimatorControllerDesc {
    std::vector<ParameterDesc> parameters;
    std::vector<LayerDesc> layers;

    /// The parameter with this name, or nullptr.
    const ParameterDesc* find_parameter(std::string_view name) const;
    /// Index of the parameter with this name, or -1.
    int parameter_index(std::string_view name) const;
};

/// Index of the state with this name in `layer`, or -1.
int state_index(const LayerDesc& layer, std::string_view name);

/// Root motion reads these float parameters in locomotion states (velocity 0–1, direction −1..1).
inline constexpr std::string_view kVelocityParameter = "velocity";
inline constexpr std::string_view kDirectionParameter = "direction";

/// Checks names, ranges and cross references; the error names `source`, the entry and the field.
Status validate_controller(const AnimatorControllerDesc& desc, std::string_view source);

namespace anim_detail {
/// `layer 0 "Base"`, used to name entries in errors.
std::string layer_entry(std::size_t index, const LayerDesc& layer);
/// `state 2 "Attack1"`.
std::string state_entry(std::size_t index, const StateDesc& state);
/// `transition 1 (Attack1 -> Default)`.
std::string transition_entry(std::size_t index, const TransitionDesc& transition);
/// `parameter 3 "side"`.
std::string parameter_entry(std::size_t index, const ParameterDesc& parameter);
/// `<source>: <entry>: field "<field>": <why>` (the entry or field may be empty).
std::string fault(std::string_view source, std::string_view entry, std::string_view field,
                  std::string_view why);
}  // namespace anim_detail

}  // namespace platform
