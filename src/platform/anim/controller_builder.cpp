/*
 * Assembles an AnimatorControllerDesc through chained calls that append to or edit desc_. No
 * cursor is kept: the target is whatever sits at the back of the layer, state or transition
 * vector, so call order decides what a modifier changes. A call with nothing to act on leaves
 * desc_ alone, notes itself in misuse_ and lets the chain go on. build() then turns that note into
 * an error, or validates the description and returns a copy.
 */
#include "platform/anim/controller_builder.h"

namespace platform {

// The reference points into desc_.parameters and can be invalidated by the next add, so callers
// set the default at once and do not keep it.
ParameterDesc& ControllerBuilder::add_parameter(std::string name, ParameterType type) {
    ParameterDesc& p = desc_.parameters.emplace_back();
    p.name = std::move(name);
    p.type = type;
    return p;
}

ControllerBuilder& ControllerBuilder::trigger(std::string name) {
    add_parameter(std::move(name), ParameterType::Trigger);
    return *this;
}

ControllerBuilder& ControllerBuilder::bool_parameter(std::string name, bool default_value) {
    add_parameter(std::move(name), ParameterType::Bool).default_bool = default_value;
    return *this;
}

ControllerBuilder& ControllerBuilder::int_parameter(std::string name, int default_value) {
    add_parameter(std::move(name), ParameterType::Int).default_int = default_value;
    return *this;
}

ControllerBuilder& ControllerBuilder::float_parameter(std::string name, float default_value) {
    add_parameter(std::move(name), ParameterType::Float).default_float = default_value;
    return *this;
}

// Returns nullptr when there is no layer, and the caller then skips its edit. `call` is the public
// method's name, used in the message.
LayerDesc* ControllerBuilder::last_layer(const char* call) {
    if (desc_.layers.empty()) {
        // Just the first misuse is kept, since later ones can follow from it: state() before
        // layer() adds nothing, so a tag() after it fails too.
        if (misuse_.empty()) misuse_ = std::string(call) + "() was called before any layer()";
        return nullptr;
    }
    return &desc_.layers.back();
}

// Looks in the last layer alone: right after a new layer(), tag() is a misuse even if an earlier
// layer has states. With no layer at all, last_layer() has already recorded the fault.
StateDesc* ControllerBuilder::last_state(const char* call) {
    LayerDesc* l = last_layer(call);
    if (!l) return nullptr;
    if (l->states.empty()) {
        if (misuse_.empty()) misuse_ = std::string(call) + "() was called before any state()";
        return nullptr;
    }
    return &l->states.back();
}

// A state() call in between does not matter: when() still edits the layer's latest transition, as
// states and transitions are separate vectors.
TransitionDesc* ControllerBuilder::last_transition(const char* call) {
    LayerDesc* l = last_layer(call);
    if (!l) return nullptr;
    if (l->transitions.empty()) {
        if (misuse_.empty()) misuse_ = std::string(call) + "() was called before any transition()";
        return nullptr;
    }
    return &l->transitions.back();
}

ControllerBuilder& ControllerBuilder::layer(std::string name, float weight) {
    LayerDesc& l = desc_.layers.emplace_back();
    l.name = std::move(name);
    l.weight = weight;
    return *this;
}

// The name is stored unchecked, so it may refer to a state added later in the chain.
ControllerBuilder& ControllerBuilder::default_state(std::string name) {
    if (LayerDesc* l = last_layer("default_state")) l->default_state = std::move(name);
    return *this;
}

ControllerBuilder& ControllerBuilder::ik_pass(bool on) {
    if (LayerDesc* l = last_layer("ik_pass")) l->ik_pass = on;
    return *this;
}

ControllerBuilder& ControllerBuilder::state(std::string name, float length_seconds) {
    if (LayerDesc* l = last_layer("state")) {
        StateDesc& s = l->states.emplace_back();
        s.name = std::move(name);
        s.length = length_seconds;
    }
    return *this;
}

ControllerBuilder& ControllerBuilder::tag(std::string tag) {
    if (StateDesc* s = last_state("tag")) s->tag = std::move(tag);
    return *this;
}

ControllerBuilder& ControllerBuilder::looping(bool loop) {
    if (StateDesc* s = last_state("looping")) s->loop = loop;
    return *this;
}

ControllerBuilder& ControllerBuilder::speed(float multiplier) {
    if (StateDesc* s = last_state("speed")) s->speed = multiplier;
    return *this;
}

ControllerBuilder& ControllerBuilder::locomotion(bool on) {
    if (StateDesc* s = last_state("locomotion")) s->locomotion = on;
    return *this;
}

ControllerBuilder& ControllerBuilder::speed_parameter(std::string parameter) {
    if (StateDesc* s = last_state("speed_parameter")) s->speed_parameter = std::move(parameter);
    return *this;
}

ControllerBuilder& ControllerBuilder::transition(std::string from, std::string to) {
    if (LayerDesc* l = last_layer("transition")) {
        TransitionDesc& t = l->transitions.emplace_back();
        t.from = std::move(from);
        t.to = std::move(to);
    }
    return *this;
}

// `from` stays empty; from_any_state marks the source instead.
ControllerBuilder& ControllerBuilder::any_state_transition(std::string to,
                                                           bool can_transition_to_self) {
    if (LayerDesc* l = last_layer("any_state_transition")) {
        TransitionDesc& t = l->transitions.emplace_back();
        t.from_any_state = true;
        t.to = std::move(to);
        t.can_transition_to_self = can_transition_to_self;
    }
    return *this;
}

// Conditions accumulate: a second when() extends the list rather than replacing the first.
ControllerBuilder& ControllerBuilder::when(std::string parameter, ConditionMode mode,
                                           float threshold) {
    if (TransitionDesc* t = last_transition("when"))
        t->conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

// Sets the flag along with the time, so exit_time(0.0f) also counts as having an exit time.
ControllerBuilder& ControllerBuilder::exit_time(float normalized_time) {
    if (TransitionDesc* t = last_transition("exit_time")) {
        t->has_exit_time = true;
        t->exit_time = normalized_time;
    }
    return *this;
}

ControllerBuilder& ControllerBuilder::duration(float seconds) {
    if (TransitionDesc* t = last_transition("duration")) t->duration = seconds;
    return *this;
}

// Misuse is reported before validation because a skipped call leaves the description incomplete.
// desc_ is copied, so the builder can be extended and built again; misuse_ is not cleared, so once
// set it fails later builds too.
Result<AnimatorControllerDesc> ControllerBuilder::build(std::string_view source_name) const {
    using Out = Result<AnimatorControllerDesc>;
    if (!misuse_.empty()) return Out::fail(std::string(source_name) + ": " + misuse_);
    if (auto s = validate_controller(desc_, source_name); !s) return Out::fail(s.error());
    return Out::ok(desc_);
}

}  // namespace platform
