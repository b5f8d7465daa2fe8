// One evaluation of an Animator: state time, transitions, root motion, then the listeners.

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/anim/controller_index.h"
#include "platform/anim/root_motion.h"
#include "platform/core/game_object.h"

namespace platform {

namespace {
// Normalised times are sums of many frame steps; this absorbs their rounding so a state of
// length 1 stepped 50 × 0.02 s counts as having reached 1.
constexpr double kTimeSlack = 1e-5;
}  // namespace

// Entering at 0 gives a checked_to of -0.00002. exit_time_reached() adds 0.00001 and still gets a
// value below 0, so an exit time of 0 on a looping state is seen.
Animator::Playing Animator::entered(int state, double normalized) const {
    // Exit times at the entry point itself count, so checked_to starts just below it.
    return {state, normalized, normalized - 2.0 * kTimeSlack};
}

void Animator::evaluate(float dt) {
    if (!index_) return;
    // Every layer steps before any listener runs. Events carry their own state info, and
    // delivering them last lets a listener call play() or rebind() without changing layers_ under
    // this loop.
    for (int i = 0; i < layer_count(); ++i) step_layer(i, dt);
    if (apply_root_motion_) apply_root_motion_step(dt);
    flush_events();
}

void Animator::advance(int layer, Playing& p, float dt) const {
    const StateDesc& s =
        desc_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)];
    float rate = s.speed;
    const int sp = index_->layers[static_cast<std::size_t>(layer)]
                       .speed_parameter[static_cast<std::size_t>(p.state)];
    // A negative rate parameter would play backwards past the entry; it holds the pose instead.
    if (sp >= 0) rate *= std::max(0.0f, values_[static_cast<std::size_t>(sp)].f);
    // A step of 0.02 s at rate 1.5 on a state 0.6 s long adds 0.05. The division relies on the
    // description's rule that length is above 0.
    p.normalized += static_cast<double>(dt) * rate / s.length;
}

void Animator::step_layer(int layer, float dt) {
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    // Queued before the time advances, so the enter event reports the state at its entry time.
    if (l.enter_pending) {
        l.enter_pending = false;
        events_.push_back({true, info(layer, l.current), layer});
    }
    advance(layer, l.current, dt);
    if (l.fading) {
        advance(layer, l.next, dt);
        l.fade_elapsed += dt;
        if (l.fade_elapsed + static_cast<float>(kTimeSlack) >= l.fade_duration) {
            events_.push_back({false, info(layer, l.current), layer});
            // The next state keeps the time it gathered during the fade. Its checked_to is still
            // the entry value, so an exit time passed while fading is still seen at the next
            // evaluation.
            l.current = l.next;
            l.next = {};
            l.fading = false;
        }
        return;  // a finished cross-fade is this layer's one change for the evaluation
    }
    const anim_detail::ResolvedLayer& r = index_->layers[static_cast<std::size_t>(layer)];
    const int current = l.current.state;
    auto passes = [&](int t) {
        const anim_detail::ResolvedTransition& rt = r.transitions[static_cast<std::size_t>(t)];
        // Without this test an any-state transition whose conditions keep holding would restart
        // its own target at every evaluation.
        if (rt.from_any_state && rt.to == current && !rt.can_transition_to_self) return false;
        if (rt.has_exit_time && !exit_time_reached(l.current, layer, rt.exit_time)) return false;
        return conditions_hold(layer, t);
    };
    int chosen = -1;
    for (int t : r.any_state)
        if (passes(t)) {
            chosen = t;
            break;
        }
    if (chosen < 0)
        for (int t : r.from_state[static_cast<std::size_t>(current)])
            if (passes(t)) {
                chosen = t;
                break;
            }
    // This must follow the checks, which compare against the old value, and precede fire(), which
    // may replace l.current with a state whose own checked_to has to survive. On a looping state,
    // an exit time passed while the conditions failed is spent until the next play.
    l.current.checked_to = l.current.normalized;
    if (chosen >= 0) fire(layer, chosen);
}

bool Animator::exit_time_reached(const Playing& p, int layer, float exit_time) const {
    const StateDesc& s =
        desc_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)];
    const double now = p.normalized + kTimeSlack;
    if (now < exit_time) return false;
    // A finished non-looping state holds its end, so its exit time stays reached.
    if (!s.loop) return true;
    // A looping state passes its exit time once per play: exit_time, exit_time + 1, ...
    const double point = exit_time + std::floor(now - exit_time);
    // With exit time 0.75 and a step from 1.70 to 1.80, point is 1.75 and lies above checked_to,
    // so it counts. On the next step to 1.90 point is still 1.75 but checked_to is 1.80, so it
    // does not count twice.
    return p.checked_to + kTimeSlack < point;
}

bool Animator::conditions_hold(int layer, int transition) const {
    const auto& rt = index_->layers[static_cast<std::size_t>(layer)]
                         .transitions[static_cast<std::size_t>(transition)];
    // An empty list holds, so a transition with only an exit time fires as soon as that time is
    // reached.
    for (const anim_detail::ResolvedCondition& c : rt.conditions) {
        const Value& v = values_[static_cast<std::size_t>(c.parameter)];
        const bool is_int =
            desc_->parameters[static_cast<std::size_t>(c.parameter)].type == ParameterType::Int;
        const double number = is_int ? static_cast<double>(v.i) : static_cast<double>(v.f);
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If:
                holds = v.b;
                break;
            case ConditionMode::IfNot:
                holds = !v.b;
                break;
            case ConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case ConditionMode::Less:
                holds = number < c.threshold;
                break;
            case ConditionMode::Equals:
                // Compares whole numbers: the float threshold is rounded to the nearest integer,
                // so 2.6 matches 3.
                holds = v.i == std::lround(c.threshold);
                break;
            case ConditionMode::NotEqual:
                holds = v.i != std::lround(c.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::fire(int layer, int transition) {
    const auto& rt = index_->layers[static_cast<std::size_t>(layer)]
                         .transitions[static_cast<std::size_t>(transition)];
    // Triggers are cleared only once the whole transition has passed, so a failed check leaves
    // them set. Layers share values_ and step in index order, so a trigger used by layer 0 is
    // already clear when layer 1 is checked in the same evaluation.
    for (const anim_detail::ResolvedCondition& c : rt.conditions)
        if (desc_->parameters[static_cast<std::size_t>(c.parameter)].type == ParameterType::Trigger)
            values_[static_cast<std::size_t>(c.parameter)].b = false;
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    if (rt.duration <= 0.0f) {
        events_.push_back({false, info(layer, l.current), layer});
        l.current = entered(rt.to, 0.0);
        events_.push_back({true, info(layer, l.current), layer});
        return;
    }
    // l.current keeps playing during the fade; step_layer() queues its exit event when the fade
    // ends.
    l.fading = true;
    l.fade_elapsed = 0.0f;
    l.fade_duration = rt.duration;
    l.next = entered(rt.to, 0.0);
    events_.push_back({true, info(layer, l.next), layer});
}

void Animator::apply_root_motion_step(float dt) {
    // A frozen clock gives no motion, so the transform is left alone.
    if (dt <= 0.0f) return;
    const Vec3 motion = locomotion_motion();
    if (motion == Vec3(0.0f)) return;
    Transform& transform = game_object().transform();
    transform.set_position(transform.position() + motion * dt);
}

Vec3 Animator::root_motion_velocity() const {
    // The speed factor is applied here because locomotion_motion() leaves it out; in evaluate(),
    // dt already contains it.
    return locomotion_motion() * speed_;
}

// Metres per second of the animator's own clock.
Vec3 Animator::locomotion_motion() const {
    if (layers_.empty()) return Vec3(0.0f);
    // During a cross-fade the motion blends with the locomotion share of the pose.
    const Layer& l = layers_[0];
    const auto& states = desc_->layers[0].states;
    float weight = 0.0f;
    const float t = l.fading && l.fade_duration > 0.0f
                        ? std::clamp(l.fade_elapsed / l.fade_duration, 0.0f, 1.0f)
                        : 0.0f;
    // A quarter of the way through a fade from a standing state to a locomotion state the weight
    // is 0.25. Between two locomotion states the shares add up to 1, so the object keeps full
    // speed.
    if (states[static_cast<std::size_t>(l.current.state)].locomotion) weight += 1.0f - t;
    if (l.fading && states[static_cast<std::size_t>(l.next.state)].locomotion) weight += t;
    if (weight <= 0.0f) return Vec3(0.0f);
    auto read = [&](int i) { return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f; };
    const float speed = locomotion_speed(read(index_->velocity), walk_speed_, run_speed_);
    const Vec3 heading =
        locomotion_heading(game_object().transform().forward(), read(index_->direction));
    return heading * (speed * weight);
}

void Animator::begin_ik() {
    // Runs after evaluation and before the IK hook, so a weight set in an enter or exit listener
    // is lost and the hook must set it again each frame. The position and the other weights are
    // kept.
    look_at_.weight = 0.0f;
    look_at_.active = false;
}

void Animator::flush_events() {
    while (!events_.empty()) {
        // Listeners may call play(), which queues more; take the batch first.
        std::vector<Event> batch = std::move(events_);
        // A moved-from vector has no guaranteed contents, so it is emptied explicitly before
        // listeners can queue more.
        events_.clear();
        for (const Event& e : batch) {
            if (e.enter)
                on_state_enter.invoke(e.state, e.layer);
            else
                on_state_exit.invoke(e.state, e.layer);
        }
    }
}

}  // namespace platform
