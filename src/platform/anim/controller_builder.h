#pragma once
// Builds a controller description in code. States and transitions go into the layer added last;
// the modifiers after state() / transition() change the entry added last:
//
//   auto desc = ControllerBuilder()
//       .trigger("attack").float_parameter("velocity")
//       .layer("Base")
//       .state("Default", 1.0f).looping()
//       .state("Attack1", 1.0f).tag("attack")
//       .transition("Default", "Attack1").when("attack", ConditionMode::If)
//       .transition("Attack1", "Default").exit_time(1.0f)
//       .build("hero controller");

#include <string>
#include <string_view>

#include "platform/anim/animator_controller_desc.h"
#include "platform/core/result.h"

namespace platform {

class ControllerBuilder {
  public:
    // --- parameters ----------------------------------------------------------------------------
    /// Adds a trigger parameter (starts unset).
    ControllerBuilder& trigger(std::string name);
    /// Adds a bool parameter with its starting value.
    ControllerBuilder& bool_parameter(std::string name, bool default_value = false);
    /// Adds an int parameter with its starting value.
    ControllerBuilder& int_parameter(std::string name, int default_value = 0);
    /// Adds a float parameter with its starting value.
    ControllerBuilder& float_parameter(std::string name, float default_value = 0.0f);

    // --- layers --------------------------------------------------------------------------------
    /// Starts a layer with a blend weight of 0–1.
    ControllerBuilder& layer(std::string name, float weight = 1.0f);
    /// The layer's default state (otherwise its first state).
    ControllerBuilder& default_state(std::string name);
    /// Whether the IK hook runs for this layer (on by default).
    ControllerBuilder& ik_pass(bool on);

    // --- states (of the last layer) ------------------------------------------------------------
    /// Adds a state lasting `length_seconds` per play at speed 1.
    ControllerBuilder& state(std::string name, float length_seconds);
    /// Tags the last state.
    ControllerBuilder& tag(std::string tag);
    /// Makes the last state loop.
    ControllerBuilder& looping(bool loop = true);
    /// Playback rate multiplier of the last state.
    ControllerBuilder& speed(float multiplier);
    /// The last state drives root motion.
    ControllerBuilder& locomotion(bool on = true);
    /// A float parameter that multiplies the last state's playback rate.
    ControllerBuilder& speed_parameter(std::string parameter);

    // --- transitions (of the last layer) -------------------------------------------------------
    /// Adds a transition from state `from` to state `to`.
    ControllerBuilder& transition(std::string from, std::string to);
    /// Adds a transition from any state to `to`.
    ControllerBuilder& any_state_transition(std::string to, bool can_transition_to_self = false);
    /// Adds a condition to the last transition.
    ControllerBuilder& when(std::string parameter, ConditionMode mode, float threshold = 0.0f);
    /// The last transition waits for this normalised time of its source state.
    ControllerBuilder& exit_time(float normalized_time);
    /// Cross-fade length of the last transition in seconds.
    ControllerBuilder& duration(float seconds);

    /// The description, checked as a loaded one would be; errors name `source_name`.
    Result<AnimatorControllerDesc> build(std::string_view source_name = "built controller") const;

  private:
    ParameterDesc& add_parameter(std::string name, ParameterType type);
    LayerDesc* last_layer(const char* call);
    StateDesc* last_state(const char* call);
    TransitionDesc* last_transition(const char* call);

    AnimatorControllerDesc desc_;
    std::string misuse_;  // the first call made out of order, reported by build()
};

}  // namespace platform
