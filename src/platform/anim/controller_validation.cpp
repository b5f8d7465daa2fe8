// Checks a controller description once, so the Animator can trust every name and range in it.

#include <cmath>
#include <set>

#include "platform/anim/animator_controller_desc.h"
#include "platform/core/quoted.h"

namespace platform {

using anim_detail::fault;

namespace {

// Infinity and NaN come out of to_string without a point ("inf", "nan") and are returned
// unchanged, so the message for a non-finite value still shows what was found.
std::string number(float v) {
    std::string s = std::to_string(v);
    // to_string prints six decimals; trailing zeros only add noise to an error line.
    if (s.find('.') != std::string::npos) {
        // "1.500000" is cut to "1.5", while "2.000000" is cut to "2." and the next line drops the
        // point. The search always finds a character to keep, because the point itself is not a
        // zero.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

// The table of which condition modes a parameter type accepts: ordering tests work on both number
// types, equality tests only on Int, and a Trigger can only be tested with If. modes_for() words
// the same table from the type's side, so change the two together.
bool mode_fits(ConditionMode mode, ParameterType type) {
    switch (mode) {
        case ConditionMode::If:
            return type == ParameterType::Trigger || type == ParameterType::Bool;
        case ConditionMode::IfNot:
            return type == ParameterType::Bool;
        case ConditionMode::Greater:
        case ConditionMode::Less:
            return type == ParameterType::Int || type == ParameterType::Float;
        case ConditionMode::Equals:
        case ConditionMode::NotEqual:
            return type == ParameterType::Int;
    }
    // Reached only by a value outside the listed modes, which then fits no parameter type and
    // fails the condition.
    return false;
}

// The text lands inside "(use ...)" in the mode fault raised by transition().
const char* modes_for(ParameterType type) {
    switch (type) {
        case ParameterType::Trigger:
            return "If";
        case ParameterType::Bool:
            return "If or IfNot";
        case ParameterType::Int:
            return "Greater, Less, Equals or NotEqual";
        case ParameterType::Float:
            return "Greater or Less";
    }
    return "";
}

// Walks the description from parameters to layers and, inside each layer, from states to the
// default state to transitions, returning the first fault it meets. Later steps rely on earlier
// ones: they look names up by first match, which is unambiguous only once duplicates have been
// ruled out. It holds a reference and a view, so the description and the source text must outlive
// it.
class Checker {
  public:
    Checker(const AnimatorControllerDesc& desc, std::string_view source)
        : desc_(desc), source_(source) {}

    Status run() {
        // Parameters go first because speed_parameter, locomotion states and conditions in the
        // layers all refer to them by name.
        if (auto s = parameters(); !s) return s;
        if (desc_.layers.empty())
            return fail("", "layers", "a controller needs at least one layer");
        std::set<std::string_view> names;
        for (std::size_t i = 0; i < desc_.layers.size(); ++i) {
            const LayerDesc& layer = desc_.layers[i];
            // Built before the empty-name check on purpose: layer_entry() leaves an empty name
            // out, so a nameless first layer is still reported as "layer 0".
            const std::string entry = anim_detail::layer_entry(i, layer);
            if (layer.name.empty()) return fail(entry, "name", "must not be empty");
            // insert() gives false for a name already in the set, so of two equal names the first
            // passes and the later one is reported.
            if (!names.insert(layer.name).second)
                return fail(entry, "name", "another layer has the same name");
            // this-> is needed because the local variable called layer hides the method of that
            // name.
            if (auto s = this->layer(layer, entry); !s) return s;
        }
        return Status::ok();
    }

  private:
    Status fail(std::string_view entry, std::string_view field, std::string_view why) const {
        return Status::fail(fault(source_, entry, field, why));
    }

    Status parameters() {
        std::set<std::string_view> names;
        for (std::size_t i = 0; i < desc_.parameters.size(); ++i) {
            const ParameterDesc& p = desc_.parameters[i];
            const std::string entry = anim_detail::parameter_entry(i, p);
            if (p.name.empty()) return fail(entry, "name", "must not be empty");
            if (!names.insert(p.name).second)
                return fail(entry, "name", "another parameter has the same name");
            // default_float is looked at only when the type is Float; for the other types its
            // value is ignored.
            if (p.type == ParameterType::Float && !std::isfinite(p.default_float))
                return fail(entry, "default", "must be a finite number");
        }
        return Status::ok();
    }

    // Root motion reads "velocity" (and "direction" when present) as floats.
    Status locomotion_parameters(std::string_view entry) const {
        // "velocity" must exist and be a float, whereas "direction" may be missing and fails only
        // when it exists with another type.
        const ParameterDesc* velocity = desc_.find_parameter(kVelocityParameter);
        if (!velocity || velocity->type != ParameterType::Float)
            return fail(entry, "locomotion",
                        "a locomotion state needs a float parameter named \"velocity\"");
        const ParameterDesc* direction = desc_.find_parameter(kDirectionParameter);
        if (direction && direction->type != ParameterType::Float)
            return fail(entry, "locomotion",
                        "root motion reads \"direction\" as a float, but it is a " +
                            std::string(to_string(direction->type)));
        return Status::ok();
    }

    // States are checked before default_state and the transitions, since both of those are
    // resolved against the names in layer.states.
    Status layer(const LayerDesc& layer, const std::string& entry) const {
        // The finite test is what stops NaN: each comparison with NaN is false, so the two range
        // tests alone would let it through. The same pattern guards length, speed, exit_time and
        // duration below.
        if (!std::isfinite(layer.weight) || layer.weight < 0.0f || layer.weight > 1.0f)
            return fail(entry, "weight", "must be between 0 and 1, not " + number(layer.weight));
        if (layer.states.empty()) return fail(entry, "states", "a layer needs at least one state");
        // A fresh set for each layer, so states in different layers may share a name.
        std::set<std::string_view> names;
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            const StateDesc& s = layer.states[i];
            const std::string where = entry + ", " + anim_detail::state_entry(i, s);
            if (s.name.empty()) return fail(where, "name", "must not be empty");
            if (!names.insert(s.name).second)
                return fail(where, "name", "another state in this layer has the same name");
            // A length of 0 is refused but a speed of 0 is accepted.
            if (!std::isfinite(s.length) || s.length <= 0.0f)
                return fail(where, "length", "must be above 0 seconds, not " + number(s.length));
            if (!std::isfinite(s.speed) || s.speed < 0.0f)
                return fail(where, "speed", "must be 0 or more, not " + number(s.speed));
            // An empty speed_parameter means the state names none, so there is nothing to look up;
            // a name that is given must belong to a float parameter.
            if (!s.speed_parameter.empty()) {
                const ParameterDesc* p = desc_.find_parameter(s.speed_parameter);
                if (!p)
                    return fail(where, "speed_parameter",
                                "no parameter named " + in_quotes(s.speed_parameter));
                if (p->type != ParameterType::Float)
                    return fail(where, "speed_parameter",
                                in_quotes(s.speed_parameter) + " is a " + to_string(p->type) +
                                    " parameter, not a float");
            }
            if (s.locomotion)
                if (auto st = locomotion_parameters(where); !st) return st;
        }
        // An empty default_state is accepted; only a name that matches no state is a fault.
        if (!layer.default_state.empty() && state_index(layer, layer.default_state) < 0)
            return fail(entry, "default_state",
                        "no state named " + in_quotes(layer.default_state) + " in this layer");
        for (std::size_t i = 0; i < layer.transitions.size(); ++i) {
            const TransitionDesc& t = layer.transitions[i];
            const std::string where = entry + ", " + anim_detail::transition_entry(i, t);
            if (auto s = transition(layer, t, where); !s) return s;
        }
        return Status::ok();
    }

    // Checks the two ends first, then the timing, then the conditions. The caller passes `where`
    // with layer and transition already in it, and a condition's fault adds its own index to that.
    Status transition(const LayerDesc& layer, const TransitionDesc& t,
                      const std::string& where) const {
        // The two kinds of transition are exclusive: with from_any_state the source name must be
        // empty, and without it the name must be one of this layer's states.
        if (t.from_any_state) {
            if (!t.from.empty())
                return fail(where, "from", "an any-state transition has no source state");
        } else {
            if (t.from.empty()) return fail(where, "from", "must name a state");
            if (state_index(layer, t.from) < 0)
                return fail(where, "from",
                            "no state named " + in_quotes(t.from) + " in this layer");
            if (t.can_transition_to_self)
                return fail(where, "can_transition_to_self",
                            "only any-state transitions can restart their own state");
        }
        if (t.to.empty()) return fail(where, "to", "must name a state");
        if (state_index(layer, t.to) < 0)
            return fail(where, "to", "no state named " + in_quotes(t.to) + " in this layer");
        // Checked even when has_exit_time is false. There is no upper limit, so 1.5 passes.
        if (!std::isfinite(t.exit_time) || t.exit_time < 0.0f)
            return fail(where, "exit_time", "must be 0 or more, not " + number(t.exit_time));
        if (!std::isfinite(t.duration) || t.duration < 0.0f)
            return fail(where, "duration", "must be 0 or more seconds, not " + number(t.duration));
        // Having neither would leave nothing to say when the transition may happen. An exit time
        // alone is enough, and so is a single condition.
        if (t.conditions.empty() && !t.has_exit_time)
            return fail(where, "conditions", "a transition needs a condition or an exit time");
        for (std::size_t i = 0; i < t.conditions.size(); ++i) {
            const ConditionDesc& c = t.conditions[i];
            const std::string at = where + ", condition " + std::to_string(i);
            const ParameterDesc* p = desc_.find_parameter(c.parameter);
            if (!p) return fail(at, "parameter", "no parameter named " + in_quotes(c.parameter));
            // Greater on a Bool parameter, for example, yields "Greater does not apply to bool
            // parameter", then the quoted name and "(use If or IfNot)".
            if (!mode_fits(c.mode, p->type))
                return fail(at, "mode",
                            std::string(to_string(c.mode)) + " does not apply to " +
                                to_string(p->type) + " parameter " + in_quotes(p->name) + " (use " +
                                modes_for(p->type) + ")");
            // Applies to every mode, including If and IfNot, so a condition of those modes also
            // needs a finite threshold.
            if (!std::isfinite(c.threshold)) return fail(at, "threshold", "must be finite");
        }
        return Status::ok();
    }

    const AnimatorControllerDesc& desc_;
    std::string_view source_;
};

}  // namespace

const char* to_string(ParameterType type) {
    switch (type) {
        case ParameterType::Trigger:
            return "trigger";
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Int:
            return "int";
        case ParameterType::Float:
            return "float";
    }
    // A value outside the enumerators still gives printable text instead of a null pointer, which
    // matters because callers build std::string messages from the result.
    return "?";
}

const char* to_string(ConditionMode mode) {
    switch (mode) {
        case ConditionMode::If:
            return "If";
        case ConditionMode::IfNot:
            return "IfNot";
        case ConditionMode::Greater:
            return "Greater";
        case ConditionMode::Less:
            return "Less";
        case ConditionMode::Equals:
            return "Equals";
        case ConditionMode::NotEqual:
            return "NotEqual";
    }
    return "?";
}

// The result points at the element inside `parameters`, not at a copy, so it must not be kept past
// a change to that list. An unknown name gives nullptr.
const ParameterDesc* AnimatorControllerDesc::find_parameter(std::string_view name) const {
    const int i = parameter_index(name);
    return i < 0 ? nullptr : &parameters[static_cast<std::size_t>(i)];
}

// A linear search that returns the first match, or -1 when there is none.
int AnimatorControllerDesc::parameter_index(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Gives the state's position in layer.states, or -1 for an unknown name, which the checks above
// test with `< 0`.
int state_index(const LayerDesc& layer, std::string_view name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}

Status validate_controller(const AnimatorControllerDesc& desc, std::string_view source) {
    return Checker(desc, source).run();
}

namespace anim_detail {

std::string layer_entry(std::size_t index, const LayerDesc& layer) {
    return "layer " + std::to_string(index) +
           (layer.name.empty() ? "" : " " + in_quotes(layer.name));
}

std::string state_entry(std::size_t index, const StateDesc& state) {
    return "state " + std::to_string(index) +
           (state.name.empty() ? "" : " " + in_quotes(state.name));
}

// A missing end is shown as "?", because this text is built before transition() has checked the
// names: an empty source going to Run at index 2 reads "transition 2 (? -> Run)".
std::string transition_entry(std::size_t index, const TransitionDesc& t) {
    const std::string from = t.from_any_state ? "any state" : (t.from.empty() ? "?" : t.from);
    return "transition " + std::to_string(index) + " (" + from + " -> " +
           (t.to.empty() ? "?" : t.to) + ")";
}

std::string parameter_entry(std::size_t index, const ParameterDesc& parameter) {
    return "parameter " + std::to_string(index) +
           (parameter.name.empty() ? "" : " " + in_quotes(parameter.name));
}

// Joins the parts with ": " and leaves out an empty entry or field together with its separator.
// With source "hero", entry "layer 0" and field "weight" the text runs "hero: layer 0: field", the
// quoted field name, then the reason.
std::string fault(std::string_view source, std::string_view entry, std::string_view field,
                  std::string_view why) {
    std::string text(source);
    if (!entry.empty()) text += ": " + std::string(entry);
    if (!field.empty()) text += ": field " + in_quotes(field);
    return text + ": " + std::string(why);
}

}  // namespace anim_detail

}  // namespace platform
