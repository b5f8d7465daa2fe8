/*
 * Builds an Animator's playing state from a shared controller description and gives checked access
 * to it by parameter name or layer index. set_controller() validates and indexes a description
 * before replacing the old one, then rebind() gives values_ one entry per parameter and layers_
 * one per layer, so indices into the description fit both. Setters and getters go through
 * parameter() or valid_layer(), which log a refusal once and let the caller do nothing or return a
 * neutral value. play() queues its exit and enter events and delivers them itself.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/anim/controller_index.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"

namespace platform {

Animator::Animator(std::shared_ptr<const AnimatorControllerDesc> controller) {
    set_controller(std::move(controller));
}

// system_ and warned_ are not copied: the copy is in no system's list until its own on_enabled(),
// and it logs its own warnings. rebind() then builds fresh values and layers from the shared
// description.
Animator::Animator(const Animator& other)
    : Cloneable(other),
      desc_(other.desc_),
      index_(other.index_),
      speed_(other.speed_),
      update_mode_(other.update_mode_),
      apply_root_motion_(other.apply_root_motion_),
      walk_speed_(other.walk_speed_),
      run_speed_(other.run_speed_) {
    rebind();
}

Animator::~Animator() {
    // Leaves the list if the Animator is still registered, since the system would otherwise keep a
    // dangling pointer. After on_disabled() system_ is already null and nothing happens.
    if (system_) system_->remove(*this);
}

bool Animator::set_controller(std::shared_ptr<const AnimatorControllerDesc> controller) {
    if (!controller) {
        desc_.reset();
        index_.reset();
        rebind();
        return true;
    }
    // Validation comes before any member changes, so a refused controller leaves the playing one
    // and its state untouched.
    if (auto s = validate_controller(*controller, "animator controller"); !s) {
        Log::error("Animator refused a controller: " + s.error());
        return false;
    }
    // The index is built before the move below, which leaves the parameter null. index_ and desc_
    // must change together, because evaluation uses indices from one to read the other.
    index_ = anim_detail::build_index(*controller);
    desc_ = std::move(controller);
    rebind();
    return true;
}

void Animator::rebind() {
    values_.clear();
    layers_.clear();
    // Events still queued belong to the states being discarded, so they are dropped without being
    // delivered.
    events_.clear();
    look_at_ = LookAtIk{};
    // Without a description layers_ stays empty, so layer_count() is 0 and valid_layer() refuses
    // every index.
    if (!desc_) return;
    // Values are stored in description order, so a parameter's index there is also its index here.
    // Only a Bool takes default_bool; a trigger starts clear whatever that field holds.
    for (const ParameterDesc& p : desc_->parameters)
        values_.push_back(
            {p.type == ParameterType::Bool && p.default_bool, p.default_int, p.default_float});
    for (std::size_t i = 0; i < desc_->layers.size(); ++i) {
        Layer& l = layers_.emplace_back();
        // enter_pending keeps its default of true in the new layer, which makes the next
        // step_layer() queue the enter event.
        l.current = entered(index_->layers[i].default_state, 0.0);
        l.weight = desc_->layers[i].weight;
    }
}

// --- parameters --------------------------------------------------------------------------------

void Animator::warn_once(const std::string& key, const std::string& text) const {
    // insert() reports false for a key it already holds, so a bad name used every frame logs once.
    // The set survives rebind() and set_controller(), so a name already warned about stays silent
    // under a later controller too.
    if (!warned_.insert(key).second) return;
    Log::warning("Animator on '" + game_object().name() + "': " + text);
}

// Returns an index into values_, or -1 after a warning. With a trigger "jump", get_bool passes
// reads_trigger and gets the index, while set_bool leaves it false and is refused, so triggers
// change only through their own calls.
int Animator::parameter(std::string_view name, ParameterType wanted, const char* call,
                        bool reads_trigger) const {
    const std::string key(name);
    if (!desc_) {
        warn_once(key, std::string(call) + "(\"" + key + "\") ignored: no controller");
        return -1;
    }
    const int i = desc_->parameter_index(name);
    if (i < 0) {
        warn_once(key, std::string(call) + ": no parameter named \"" + key + "\"");
        return -1;
    }
    const ParameterType type = desc_->parameters[static_cast<std::size_t>(i)].type;
    const bool fits = type == wanted || (reads_trigger && type == ParameterType::Trigger);
    if (!fits) {
        warn_once(key, std::string(call) + ": parameter \"" + key + "\" is a " + to_string(type) +
                           ", not a " + to_string(wanted));
        return -1;
    }
    return i;
}

void Animator::set_trigger(std::string_view name) {
    // Triggers share the b field with bools; fire() sets it back to false when a transition
    // testing it is taken.
    if (int i = parameter(name, ParameterType::Trigger, "set_trigger"); i >= 0)
        values_[static_cast<std::size_t>(i)].b = true;
}

void Animator::reset_trigger(std::string_view name) {
    if (int i = parameter(name, ParameterType::Trigger, "reset_trigger"); i >= 0)
        values_[static_cast<std::size_t>(i)].b = false;
}

void Animator::set_bool(std::string_view name, bool value) {
    if (int i = parameter(name, ParameterType::Bool, "set_bool"); i >= 0)
        values_[static_cast<std::size_t>(i)].b = value;
}

bool Animator::get_bool(std::string_view name) const {
    const int i = parameter(name, ParameterType::Bool, "get_bool", true);
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

void Animator::set_integer(std::string_view name, int value) {
    if (int i = parameter(name, ParameterType::Int, "set_integer"); i >= 0)
        values_[static_cast<std::size_t>(i)].i = value;
}

int Animator::get_integer(std::string_view name) const {
    const int i = parameter(name, ParameterType::Int, "get_integer");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}

void Animator::set_float(std::string_view name, float value) {
    if (!std::isfinite(value)) {
        // The "#nan" suffix gives this warning its own key, so it does not use up the one for an
        // unknown name or wrong type.
        warn_once(std::string(name) + "#nan",
                  "set_float(\"" + std::string(name) + "\") ignored a value that is not finite");
        return;
    }
    if (int i = parameter(name, ParameterType::Float, "set_float"); i >= 0)
        values_[static_cast<std::size_t>(i)].f = value;
}

float Animator::get_float(std::string_view name) const {
    const int i = parameter(name, ParameterType::Float, "get_float");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}

bool Animator::has_parameter(std::string_view name) const {
    return desc_ && desc_->parameter_index(name) >= 0;
}

// --- playback ----------------------------------------------------------------------------------

void Animator::set_speed(float speed) {
    // NaN and infinity become 0, which freezes playback instead of spoiling the accumulated state
    // times.
    speed_ = std::isfinite(speed) ? std::max(0.0f, speed) : 0.0f;
}

bool Animator::valid_layer(int layer, const char* call) const {
    if (layer >= 0 && layer < layer_count()) return true;
    warn_once("#layer" + std::to_string(layer),
              std::string(call) + ": no layer " + std::to_string(layer) + " (the controller has " +
                  std::to_string(layer_count()) + ")");
    return false;
}

int Animator::layer_index(std::string_view name) const {
    if (!desc_) return -1;
    for (std::size_t i = 0; i < desc_->layers.size(); ++i)
        if (desc_->layers[i].name == name) return static_cast<int>(i);
    return -1;
}

float Animator::layer_weight(int layer) const {
    return valid_layer(layer, "layer_weight") ? layers_[static_cast<std::size_t>(layer)].weight
                                              : 0.0f;
}

void Animator::set_layer_weight(int layer, float weight) {
    if (valid_layer(layer, "set_layer_weight"))
        layers_[static_cast<std::size_t>(layer)].weight =
            std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

AnimatorStateInfo Animator::info(int layer, const Playing& p) const {
    AnimatorStateInfo out;
    // A Playing with no state yields the default info instead of indexing states with -1. The
    // caller must have checked the layer.
    if (p.state < 0) return out;
    const StateDesc& s =
        desc_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)];
    out.name = s.name;
    out.tag = s.tag;
    // advance() neither wraps nor clamps this time, so 2.25 on a looping state started at 0 is a
    // quarter into its third play.
    out.normalized_time = static_cast<float>(p.normalized);
    out.length = s.length;
    out.loop = s.loop;
    return out;
}

AnimatorStateInfo Animator::current_state(int layer) const {
    if (!valid_layer(layer, "current_state")) return {};
    return info(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::next_state(int layer) const {
    if (!valid_layer(layer, "next_state")) return {};
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    return l.fading ? info(layer, l.next) : AnimatorStateInfo{};
}

bool Animator::in_transition(int layer) const {
    return valid_layer(layer, "in_transition") && layers_[static_cast<std::size_t>(layer)].fading;
}

std::vector<std::pair<std::string, float>> Animator::active_states(int layer) const {
    std::vector<std::pair<std::string, float>> out;
    if (!valid_layer(layer, "active_states")) return out;
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    const auto& states = desc_->layers[static_cast<std::size_t>(layer)].states;
    if (!l.fading) {
        out.emplace_back(states[static_cast<std::size_t>(l.current.state)].name, 1.0f);
        return out;
    }
    // With 0.1 s elapsed of a 0.25 s fade, t is 0.4, so the current state gets 0.6 and the next
    // 0.4. A zero duration counts as finished, which avoids dividing by it.
    const float t =
        l.fade_duration > 0.0f ? std::clamp(l.fade_elapsed / l.fade_duration, 0.0f, 1.0f) : 1.0f;
    out.emplace_back(states[static_cast<std::size_t>(l.current.state)].name, 1.0f - t);
    out.emplace_back(states[static_cast<std::size_t>(l.next.state)].name, t);
    return out;
}

void Animator::play(std::string_view state, int layer, float normalized_time) {
    if (!valid_layer(layer, "play")) return;
    const int s = state_index(desc_->layers[static_cast<std::size_t>(layer)], state);
    if (s < 0) {
        warn_once("#state" + std::to_string(layer) + ":" + std::string(state),
                  "play: no state named \"" + std::string(state) + "\" in layer " +
                      std::to_string(layer));
        return;
    }
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    // While enter_pending is set, the current state's enter event has not been queued, so an exit
    // would have no matching enter. During a cross-fade both states have been entered, so both
    // must exit.
    if (!l.enter_pending) {
        events_.push_back({false, info(layer, l.current), layer});
        if (l.fading) events_.push_back({false, info(layer, l.next), layer});
    }
    // Otherwise step_layer() would queue a second enter event for the state entered here.
    l.enter_pending = false;
    l.fading = false;
    l.next = {};
    // Negative and non-finite starts become 0. There is no upper limit, so 3.5 is kept as it is.
    const double start = std::isfinite(normalized_time) ? std::max(0.0f, normalized_time) : 0.0;
    l.current = entered(s, start);
    events_.push_back({true, info(layer, l.current), layer});
    // When play() is called from a listener, this nested flush delivers the new events before the
    // outer batch continues. Do not use l after it: a listener may call rebind(), which rebuilds
    // layers_.
    flush_events();
}

// --- look-at -----------------------------------------------------------------------------------

void Animator::set_look_at_position(Vec3 position) {
    // The position alone does not make the request active; that takes a weight above 0. begin_ik()
    // leaves it in place, so it carries over between frames.
    look_at_.position = position;
}

void Animator::set_look_at_weight(float weight, float body_weight, float head_weight,
                                  float eyes_weight, float clamp_weight) {
    auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    look_at_.weight = unit(weight);
    look_at_.body_weight = unit(body_weight);
    look_at_.head_weight = unit(head_weight);
    look_at_.eyes_weight = unit(eyes_weight);
    look_at_.clamp_weight = unit(clamp_weight);
    // Taken from the clamped weight, so a negative or NaN weight leaves the request inactive.
    look_at_.active = look_at_.weight > 0.0f;
}

// --- registration ------------------------------------------------------------------------------

void Animator::on_enabled() {
    // With no system in the scene the Animator stays unregistered; one added later collects it in
    // its constructor.
    if (auto* system = scene().module<AnimationSystem>()) system->add(*this);
}

void Animator::on_disabled() {
    // system_ is null if no system was joined or if the system was destroyed first.
    if (system_) system_->remove(*this);
}

}  // namespace platform
