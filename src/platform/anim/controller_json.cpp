/*
 * Turns JSON text into an AnimatorControllerDesc in three stages: parse, copy the tree into the
 * description, validate the result. Loader walks the tree from the root through parameters,
 * layers, states, transitions and conditions, and wraps each object in a Fields, which does the
 * typed reads and words the faults. The first fault ends the walk and is passed up through the
 * returned Status. Entry labels are built on the way down, so a fault inside a condition still
 * names its transition and layer.
 */
#include "platform/anim/controller_json.h"

#include "platform/json/json_describe.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "platform/core/quoted.h"
#include "platform/json/json_record.h"

namespace platform {

namespace {

using nlohmann::json;

// One JSON object of the description: typed reads that name the entry and field on a fault.
class Fields {
  public:
    // Borrows the object and the source name, so both must outlive this reader; the entry label is
    // owned.
    Fields(const json& object, std::string_view source, std::string entry)
        : object_(object), source_(source), entry_(std::move(entry)) {}

    // Callers switch from an index-only label to a fuller one once the identifying fields are
    // read.
    void rename(std::string entry) { entry_ = std::move(entry); }
    const std::string& entry() const { return entry_; }

    Status fail(std::string_view field, std::string_view why) const {
        return Status::fail(anim_detail::fault(source_, entry_, field, why));
    }

    // Has to pass before known() runs: in nlohmann::json, key() on an iterator of a non-object
    // throws. The empty field name marks a fault of the entry as a whole.
    Status object_only(std::string_view what) const {
        if (object_.is_object()) return Status::ok();
        return fail("", std::string(what) + " must be a JSON object, not " + json_kind_of(object_));
    }

    // Reports the first key that is not in `names`, in the object's iteration order. A new field
    // must be added to the caller's list as well as read, or descriptions using it are rejected.
    Status known(std::initializer_list<const char*> names) const {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            bool found = false;
            for (const char* n : names) found = found || it.key() == n;
            if (found) continue;
            std::string list;
            for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
            return fail(it.key(), "unknown field (known: " + list + ")");
        }
        return Status::ok();
    }

    bool has(const char* key) const { return object_.contains(key); }

    // An absent optional key leaves `out` untouched, which is how the struct's defaults survive;
    // number(), integer() and boolean() follow the same rule. An explicit null is present but not
    // a string, so it is a fault rather than a way to ask for the default.
    Status text(const char* key, std::string& out, bool required) const {
        const json* v = find(key);
        if (!v) return required ? fail(key, "is missing") : Status::ok();
        if (!v->is_string()) return fail(key, "must be a string, not " + json_kind_of(*v));
        out = v->get<std::string>();
        return Status::ok();
    }

    Status number(const char* key, float& out, bool required) const {
        const json* v = find(key);
        if (!v) return required ? fail(key, "is missing") : Status::ok();
        if (!v->is_number()) return fail(key, "must be a number, not " + json_kind_of(*v));
        const double d = v->get<double>();
        // The range is tested while the value is still a double: 1e39 is finite there but beyond
        // the largest float, about 3.4e38, and converting it would be undefined.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return fail(key, "is out of range");
        out = static_cast<float>(d);
        return Status::ok();
    }

    Status integer(const char* key, int& out) const {
        const json* v = find(key);
        if (!v) return Status::ok();
        // A literal such as 3.0 or 1e2 is parsed as floating point, so it is refused even though
        // its value is whole.
        if (!v->is_number_integer())
            return fail(key, "must be an integer, not " + json_kind_of(*v));
        // Unsigned values are compared as uint64 because a huge one could turn negative as int64:
        // 18446744073709551615 would become -1 and pass the signed range test.
        const bool fits =
            v->is_number_unsigned()
                ? v->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)
                : v->get<std::int64_t>() >= INT32_MIN && v->get<std::int64_t>() <= INT32_MAX;
        if (!fits) return fail(key, "is outside the 32-bit integer range");
        out = static_cast<int>(v->get<std::int64_t>());
        return Status::ok();
    }

    Status boolean(const char* key, bool& out) const {
        const json* v = find(key);
        if (!v) return Status::ok();
        if (!v->is_boolean()) return fail(key, "must be true or false, not " + json_kind_of(*v));
        out = v->get<bool>();
        return Status::ok();
    }

    /// The array under `key`, or nullptr when absent (an error when required or not an array).
    Status array(const char* key, const json*& out, bool required) const {
        // Assigned on every path. An absent optional list also returns an ok Status, so callers
        // must test the pointer before using it.
        out = find(key);
        if (!out) return required ? fail(key, "is missing") : Status::ok();
        if (!out->is_array()) return fail(key, "must be a list, not " + json_kind_of(*out));
        return Status::ok();
    }

  private:
    // The pointer refers into object_ and is null just for a missing key; a JSON null comes back
    // as a valid pointer.
    const json* find(const char* key) const {
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    const json& object_;
    std::string_view source_;
    std::string entry_;
};

// Holds no state but the source name: each reader fills the struct its caller passes in and
// returns the first fault. Reading stays local to one entry; whether a named state or parameter
// exists is not checked here.
class Loader {
  public:
    explicit Loader(std::string_view source) : source_(source) {}

    // `out` may be partly filled when a fault is returned, but an entry is appended after it was
    // read completely, so no half-read one gets in.
    Status root(const json& doc, AnimatorControllerDesc& out) const {
        Fields f(doc, source_, "");
        if (auto s = f.object_only("the controller"); !s) return s;
        if (auto s = f.known({"parameters", "layers"}); !s) return s;
        const json* params = nullptr;
        if (auto s = f.array("parameters", params, false); !s) return s;
        if (params)
            for (std::size_t i = 0; i < params->size(); ++i) {
                ParameterDesc p;
                if (auto s = parameter((*params)[i], i, p); !s) return s;
                out.parameters.push_back(std::move(p));
            }
        const json* layers = nullptr;
        // The list is required, yet an empty one passes this reader.
        if (auto s = f.array("layers", layers, true); !s) return s;
        for (std::size_t i = 0; i < layers->size(); ++i) {
            LayerDesc l;
            if (auto s = layer((*layers)[i], i, l); !s) return s;
            out.layers.push_back(std::move(l));
        }
        return Status::ok();
    }

  private:
    Status parameter(const json& j, std::size_t index, ParameterDesc& p) const {
        Fields f(j, source_, "parameter " + std::to_string(index));
        if (auto s = f.object_only("a parameter"); !s) return s;
        // Read before the unknown-field check so that a fault found there can carry the name. If
        // the key "name" itself is misspelt, the entry is reported as missing its name, under the
        // index-only label.
        if (auto s = f.text("name", p.name, true); !s) return s;
        f.rename(anim_detail::parameter_entry(index, p));
        if (auto s = f.known({"name", "type", "default"}); !s) return s;
        std::string type;
        if (auto s = f.text("type", type, true); !s) return s;
        if (type == "trigger")
            p.type = ParameterType::Trigger;
        else if (type == "bool")
            p.type = ParameterType::Bool;
        else if (type == "int")
            p.type = ParameterType::Int;
        else if (type == "float")
            p.type = ParameterType::Float;
        else
            return f.fail("type", in_quotes(type) + " is not a type (trigger, bool, int or float)");
        // The type decides how "default" is read: 0.5 is a fault for an int, and true is one for a
        // float.
        switch (p.type) {
            case ParameterType::Trigger:
                if (f.has("default")) return f.fail("default", "a trigger has no default");
                return Status::ok();
            case ParameterType::Bool:
                return f.boolean("default", p.default_bool);
            case ParameterType::Int:
                return f.integer("default", p.default_int);
            case ParameterType::Float:
                return f.number("default", p.default_float, false);
        }
        // Each case above returns and p.type is one of the four, so control does not get here.
        return Status::ok();
    }

    Status layer(const json& j, std::size_t index, LayerDesc& l) const {
        Fields f(j, source_, "layer " + std::to_string(index));
        if (auto s = f.object_only("a layer"); !s) return s;
        if (auto s = f.text("name", l.name, true); !s) return s;
        f.rename(anim_detail::layer_entry(index, l));
        if (auto s =
                f.known({"name", "weight", "default_state", "ik_pass", "states", "transitions"});
            !s)
            return s;
        if (auto s = f.number("weight", l.weight, false); !s) return s;
        if (auto s = f.text("default_state", l.default_state, false); !s) return s;
        if (auto s = f.boolean("ik_pass", l.ik_pass); !s) return s;
        const json* states = nullptr;
        if (auto s = f.array("states", states, true); !s) return s;
        // f.entry() already holds the renamed layer label, and the labels of states and
        // transitions are built by appending to it.
        for (std::size_t i = 0; i < states->size(); ++i) {
            StateDesc st;
            if (auto s = state((*states)[i], f.entry(), i, st); !s) return s;
            l.states.push_back(std::move(st));
        }
        const json* transitions = nullptr;
        if (auto s = f.array("transitions", transitions, false); !s) return s;
        if (transitions)
            for (std::size_t i = 0; i < transitions->size(); ++i) {
                TransitionDesc t;
                if (auto s = transition((*transitions)[i], f.entry(), i, t); !s) return s;
                l.transitions.push_back(std::move(t));
            }
        return Status::ok();
    }

    Status state(const json& j, const std::string& layer, std::size_t index, StateDesc& st) const {
        Fields f(j, source_, layer + ", state " + std::to_string(index));
        if (auto s = f.object_only("a state"); !s) return s;
        if (auto s = f.text("name", st.name, true); !s) return s;
        f.rename(layer + ", " + anim_detail::state_entry(index, st));
        if (auto s = f.known(
                {"name", "tag", "length", "loop", "speed", "locomotion", "speed_parameter"});
            !s)
            return s;
        if (auto s = f.text("tag", st.tag, false); !s) return s;
        // Besides the name, length is the one field a state must give.
        if (auto s = f.number("length", st.length, true); !s) return s;
        if (auto s = f.boolean("loop", st.loop); !s) return s;
        if (auto s = f.number("speed", st.speed, false); !s) return s;
        if (auto s = f.boolean("locomotion", st.locomotion); !s) return s;
        return f.text("speed_parameter", st.speed_parameter, false);
    }

    Status transition(const json& j, const std::string& layer, std::size_t index,
                      TransitionDesc& t) const {
        Fields f(j, source_, layer + ", transition " + std::to_string(index));
        if (auto s = f.object_only("a transition"); !s) return s;
        if (auto s = f.known({"from", "from_any_state", "to", "conditions", "has_exit_time",
                              "exit_time", "duration", "can_transition_to_self"});
            !s)
            return s;
        // Read first because it decides whether "from" is required.
        if (auto s = f.boolean("from_any_state", t.from_any_state); !s) return s;
        if (auto s = f.text("from", t.from, !t.from_any_state); !s) return s;
        if (auto s = f.text("to", t.to, true); !s) return s;
        // A transition has no name of its own, so its label can be rebuilt only once its endpoints
        // are known.
        f.rename(layer + ", " + anim_detail::transition_entry(index, t));
        // The presence of "exit_time" sets the starting value and an explicit "has_exit_time" then
        // overrides it, so the order matters. An exit_time of 0.9 alone gives true; adding
        // has_exit_time false gives false, with 0.9 still stored.
        t.has_exit_time = f.has("exit_time");
        if (auto s = f.boolean("has_exit_time", t.has_exit_time); !s) return s;
        if (auto s = f.number("exit_time", t.exit_time, false); !s) return s;
        if (auto s = f.number("duration", t.duration, false); !s) return s;
        if (auto s = f.boolean("can_transition_to_self", t.can_transition_to_self); !s) return s;
        const json* conditions = nullptr;
        if (auto s = f.array("conditions", conditions, false); !s) return s;
        if (conditions)
            for (std::size_t i = 0; i < conditions->size(); ++i) {
                ConditionDesc c;
                if (auto s = condition((*conditions)[i], f.entry(), i, c); !s) return s;
                t.conditions.push_back(std::move(c));
            }
        return Status::ok();
    }

    Status condition(const json& j, const std::string& transition, std::size_t index,
                     ConditionDesc& c) const {
        Fields f(j, source_, transition + ", condition " + std::to_string(index));
        if (auto s = f.object_only("a condition"); !s) return s;
        if (auto s = f.known({"parameter", "mode", "threshold"}); !s) return s;
        if (auto s = f.text("parameter", c.parameter, true); !s) return s;
        std::string mode;
        if (auto s = f.text("mode", mode, true); !s) return s;
        // Modes are matched through to_string(), so the accepted spelling follows that text
        // exactly, case included. A mode left out of this table cannot be loaded.
        static constexpr ConditionMode kModes[] = {ConditionMode::If,      ConditionMode::IfNot,
                                                   ConditionMode::Greater, ConditionMode::Less,
                                                   ConditionMode::Equals,  ConditionMode::NotEqual};
        bool found = false;
        for (ConditionMode m : kModes)
            if (mode == to_string(m)) {
                c.mode = m;
                found = true;
            }
        if (!found)
            return f.fail(
                "mode",
                in_quotes(mode) + " is not a mode (If, IfNot, Greater, Less, Equals or NotEqual)");
        // If and IfNot need no threshold, though one that is given is still read and must be a
        // number. The test works by exclusion, so a newly added mode would require a threshold by
        // default.
        const bool compares = c.mode != ConditionMode::If && c.mode != ConditionMode::IfNot;
        return f.number("threshold", c.threshold, compares);
    }

    std::string_view source_;
};

}  // namespace

Result<AnimatorControllerDesc> load_controller_json(std::string_view text,
                                                    std::string_view source_name) {
    using Out = Result<AnimatorControllerDesc>;
    auto parsed = parse_json(text);
    // parse_json() gets just the text, so the source name is put in front here; the two later
    // stages are handed the name themselves.
    if (!parsed) return Out::fail(std::string(source_name) + ": " + parsed.error());
    // Filled locally and moved out after validation, so a caller never receives a half-loaded
    // description.
    AnimatorControllerDesc desc;
    if (auto s = Loader(source_name).root(*parsed, desc); !s) return Out::fail(s.error());
    if (auto s = validate_controller(desc, source_name); !s) return Out::fail(s.error());
    return Out::ok(std::move(desc));
}

}  // namespace platform
