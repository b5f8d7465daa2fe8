#pragma once
// Plays an animation controller on a scene object: parameters, one state machine per layer,
// root motion for locomotion states and the look-at request for the renderer. The description is
// shared between copies; every copy keeps its own parameters and playing states.
//
// Each frame, after the after-update hooks, AnimationSystem evaluates every live Animator with
// dt = frame time (scaled, or real in UnscaledTime mode) × speed():
//   1. each layer's state time advances (and a running cross-fade);
//   2. when no cross-fade runs, the layer's any-state transitions, then the current state's, are
//      checked in order; the first whose conditions all hold (and whose exit time has come, if it
//      has one) fires and consumes the triggers it tested. At most one transition per layer;
//   3. root motion moves the object (layer 0 locomotion states);
//   4. state enter / exit listeners run;
//   5. the look-at request is cleared to weight 0 and on_animator_ik runs for each IK layer.
// A cross-fade enters the next state when it starts and exits the old one when it ends; an
// instant switch (duration 0) exits, then enters. Transitions do not interrupt a cross-fade.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/anim/animator_controller_desc.h"
#include "platform/anim/animator_state_info.h"
#include "platform/anim/listener_list.h"
#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace platform {

class AnimationSystem;
namespace anim_detail {
struct ControllerIndex;
}

class Animator : public Cloneable<Animator, Component> {
  public:
    /// An Animator with no controller; set_controller() gives it one.
    Animator() = default;
    /// Plays `controller` (see set_controller()).
    explicit Animator(std::shared_ptr<const AnimatorControllerDesc> controller);
    /// Shares the description and copies the settings; the copy starts from the defaults and
    /// with no listeners (the copy's own behaviours add theirs).
    Animator(const Animator& other);
    ~Animator() override;

    // --- controller ----------------------------------------------------------------------------
    /// Plays `controller` from its defaults. A description that fails validate_controller() is
    /// refused with one error line (the Animator keeps its previous one) and false.
    bool set_controller(std::shared_ptr<const AnimatorControllerDesc> controller);
    /// The shared description, or null.
    const std::shared_ptr<const AnimatorControllerDesc>& controller() const { return desc_; }
    /// True once a valid description is set.
    bool has_controller() const { return desc_ != nullptr; }
    /// Back to the defaults: parameters, each layer's default state at time 0, no cross-fade,
    /// layer weights from the description, no look-at. No exit listeners run; the default states'
    /// enter listeners run at the next evaluation.
    void rebind();
    /// The same as rebind().
    void reset() { rebind(); }

    // --- parameters (an unknown name or the wrong type logs one warning per name) -------------
    /// Sets a trigger; it stays set until a transition that tests it fires.
    void set_trigger(std::string_view name);
    /// Clears a trigger that no transition has used yet.
    void reset_trigger(std::string_view name);
    /// Sets a bool parameter.
    void set_bool(std::string_view name, bool value);
    /// Also reads a trigger: true while it is set.
    bool get_bool(std::string_view name) const;
    /// Sets an int parameter.
    void set_integer(std::string_view name, int value);
    /// An int parameter; 0 for an unknown name.
    int get_integer(std::string_view name) const;
    /// Sets a float parameter; a value that is not finite is refused.
    void set_float(std::string_view name, float value);
    /// A float parameter; 0 for an unknown name.
    float get_float(std::string_view name) const;
    /// True when the controller has a parameter of this name (never warns).
    bool has_parameter(std::string_view name) const;

    // --- playback ------------------------------------------------------------------------------
    /// Playback rate on every layer; 0 freezes normalised time. Never below 0.
    float speed() const { return speed_; }
    /// Sets the playback rate (negative values count as 0).
    void set_speed(float speed);
    /// Game time (Normal) or real time (UnscaledTime).
    AnimatorUpdateMode update_mode() const { return update_mode_; }
    void set_update_mode(AnimatorUpdateMode mode) { update_mode_ = mode; }

    /// Layers of the controller (0 without one).
    int layer_count() const { return static_cast<int>(layers_.size()); }
    /// Index of the layer with this name, or -1.
    int layer_index(std::string_view name) const;
    /// Blend weight 0–1 of a layer, for the renderer.
    float layer_weight(int layer) const;
    /// Sets a layer's blend weight, clamped to 0–1.
    void set_layer_weight(int layer, float weight);

    /// The state playing on `layer` (during a cross-fade, the one being left).
    AnimatorStateInfo current_state(int layer = 0) const;
    /// The state being faded to, or an invalid info when no cross-fade runs.
    AnimatorStateInfo next_state(int layer = 0) const;
    /// True while `layer` cross-fades to its next state.
    bool in_transition(int layer = 0) const;
    /// State names with their blend weights: the current state at 1, or during a cross-fade the
    /// current at 1 − t and the next at t.
    std::vector<std::pair<std::string, float>> active_states(int layer = 0) const;
    /// Jumps to `state` at `normalized_time`, ending any cross-fade; exit and enter listeners run
    /// before this returns.
    void play(std::string_view state, int layer = 0, float normalized_time = 0.0f);

    // --- root motion ---------------------------------------------------------------------------
    /// When on, locomotion states of layer 0 move the object (see root_motion.h).
    bool apply_root_motion() const { return apply_root_motion_; }
    /// Turns root motion on or off.
    void set_apply_root_motion(bool on) { apply_root_motion_ = on; }
    /// Ground speed at velocity 0.1, in metres per second.
    float walk_speed() const { return walk_speed_; }
    /// Sets the walk speed in metres per second.
    void set_walk_speed(float metres_per_second) { walk_speed_ = metres_per_second; }
    /// Ground speed at velocity 1, in metres per second.
    float run_speed() const { return run_speed_; }
    /// Sets the run speed in metres per second.
    void set_run_speed(float metres_per_second) { run_speed_ = metres_per_second; }
    /// The ground velocity the locomotion states give the object now, on or off: metres per
    /// second of game time (real time in UnscaledTime mode), speed() included; zero outside them.
    Vec3 root_motion_velocity() const;

    // --- look-at IK (set from on_animator_ik) -------------------------------------------------
    /// The world point (metres) the head turns towards.
    void set_look_at_position(Vec3 position);
    /// Weights 0–1: overall, body, head, eyes, and how far the turn is held back.
    void set_look_at_weight(float weight, float body_weight = 0.0f, float head_weight = 1.0f,
                            float eyes_weight = 0.0f, float clamp_weight = 0.5f);
    /// This frame's look-at request, for the renderer.
    const LookAtIk& look_at() const { return look_at_; }

    // --- listeners (not copied with the component) --------------------------------------------
    /// A state became current or started fading in: (state, layer).
    ListenerList<const AnimatorStateInfo&, int> on_state_enter;
    /// A state stopped playing: (state as it was last, layer).
    ListenerList<const AnimatorStateInfo&, int> on_state_exit;
    /// The IK hook, once per IK layer each frame after evaluation: set the look-at here.
    ListenerList<int> on_animator_ik;

  protected:
    void on_enabled() override;
    void on_disabled() override;

  private:
    friend class AnimationSystem;

    struct Value {
        bool b = false;
        int i = 0;
        float f = 0.0f;
    };
    struct Playing {
        int state = -1;
        double normalized = 0.0;
        double checked_to = 0.0;  // exit times up to here have been seen
    };
    struct Layer {
        Playing current;
        Playing next;
        bool fading = false;
        float fade_elapsed = 0.0f;
        float fade_duration = 0.0f;
        bool enter_pending = true;
        float weight = 1.0f;
    };
    struct Event {
        bool enter;
        AnimatorStateInfo state;
        int layer;
    };

    // Evaluation (animator_evaluation.cpp)
    void evaluate(float dt);
    void step_layer(int layer, float dt);
    void advance(int layer, Playing& p, float dt) const;
    bool exit_time_reached(const Playing& p, int layer, float exit_time) const;
    bool conditions_hold(int layer, int transition) const;
    void fire(int layer, int transition);
    void apply_root_motion_step(float dt);
    Vec3 locomotion_motion() const;
    void begin_ik();
    void flush_events();
    Playing entered(int state, double normalized) const;
    AnimatorStateInfo info(int layer, const Playing& p) const;

    // Parameters (animator.cpp)
    int parameter(std::string_view name, ParameterType wanted, const char* call,
                  bool reads_trigger = false) const;
    void warn_once(const std::string& key, const std::string& text) const;
    bool valid_layer(int layer, const char* call) const;

    std::shared_ptr<const AnimatorControllerDesc> desc_;
    std::shared_ptr<const anim_detail::ControllerIndex> index_;
    std::vector<Value> values_;
    std::vector<Layer> layers_;
    std::vector<Event> events_;
    LookAtIk look_at_;
    float speed_ = 1.0f;
    AnimatorUpdateMode update_mode_ = AnimatorUpdateMode::Normal;
    bool apply_root_motion_ = false;
    float walk_speed_ = 1.5f;
    float run_speed_ = 5.0f;
    AnimationSystem* system_ = nullptr;
    mutable std::unordered_set<std::string> warned_;
};

}  // namespace platform
