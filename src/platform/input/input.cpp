/*
 * Turns events queued by feeders into input state that game code can poll during a frame. The
 * queue methods show each accepted event to the feed observer, if one is set, and store it.
 * sample_input, which acts once per frame number, clears the last frame's edges and applies the
 * stored batch. An event that would put a second press or release on the same key, button or touch
 * within one frame waits for the next sample, so a quick tap still reads as a press and then a
 * release. The query methods only look at the sampled state.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/log/log.h"

namespace platform {

Input::Input(Scene& scene) : scene_(&scene) {}

Input* Input::of(const Scene& scene) {
    return scene.module<Input>();
}

Status Input::set_screen_size(int width, int height) {
    if (width < 1 || height < 1)
        return Status::fail("screen size " + std::to_string(width) + "x" + std::to_string(height) +
                            " is not valid: both sides must be at least 1 pixel");
    // The observer hears of real changes only; setting the same size again is silent.
    const bool changed = width != screen_width_ || height != screen_height_;
    screen_width_ = width;
    screen_height_ = height;
    if (changed && feed_observer_) {
        Event e{EventKind::ScreenSize};
        e.position = Vec2(static_cast<float>(width), static_cast<float>(height));
        feed_observer_(e);
    }
    return Status::ok();
}

// --- touches and pointer ---------------------------------------------------------------------

const Touch& Input::touch(int index) const {
    // Static, so the reference returned for a bad index stays valid after the call.
    static const Touch kNone{};
    if (index < 0 || index >= touch_count()) {
        Log::error("touch " + std::to_string(index) + " was asked for, but there are " +
                   std::to_string(touch_count()) + " touches this frame");
        return kNone;
    }
    return touches_[static_cast<std::size_t>(index)];
}

const Touch* Input::find_touch(int id) const {
    // The pointer leads into touches_, so do not keep it past the next sample, which may add or
    // erase entries.
    for (const Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

Touch* Input::find_touch_mut(int id) {
    for (Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

bool Input::pointer_pressed_this_frame() const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return !t.claimed && t.phase == TouchPhase::Began; });
}

bool Input::pointer_held() const {
    // A touch that began this frame counts as held too, so pressed and held are both true on the
    // first frame.
    return std::any_of(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return !t.claimed && !t.finished(); });
}

bool Input::pointer_released_this_frame() const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return !t.claimed && t.finished(); });
}

Vec2 Input::pointer_position() const {
    // Searched from the back, so the newest unclaimed touch is the pointer. With none left, the
    // position begin_sample saved last is returned.
    for (auto it = touches_.rbegin(); it != touches_.rend(); ++it)
        if (!it->claimed) return it->position;
    return last_pointer_;
}

void Input::claim_touch(int id) {
    // The mark stays on the touch through later samples, hiding it from the pointer queries until
    // it is erased; touch() and find_touch() still return it. An unknown id is ignored.
    if (Touch* t = find_touch_mut(id)) t->claimed = true;
}

// --- keys, buttons, axes -----------------------------------------------------------------------

std::optional<Key> Input::named_key(std::string_view name) const {
    auto key = key_from_name(name);
    // insert reports true only the first time a name is seen, so code polling a wrong name every
    // frame logs one error. axis_raw shares this set.
    if (!key && warned_names_.insert(std::string(name)).second)
        Log::error("there is no key named \"" + std::string(name) + "\"");
    return key;
}

bool Input::key_down(std::string_view name) const {
    auto k = named_key(name);
    return k && key_down(*k);
}
bool Input::key(std::string_view name) const {
    auto k = named_key(name);
    return k && key(*k);
}
bool Input::key_up(std::string_view name) const {
    auto k = named_key(name);
    return k && key_up(*k);
}

// `read` is one of key_down, key or key_up, so the three button queries share this lookup. One
// matching key among those bound is enough.
bool Input::bound_key(std::string_view name, bool (Input::*read)(Key) const) const {
    auto it = button_keys_.find(name);
    if (it == button_keys_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](Key k) { return (this->*read)(k); });
}

bool Input::button_down(std::string_view name) const {
    auto it = buttons_.find(name);
    // A button has two sources, events queued under its name and the keys bound to it, and either
    // one is enough.
    return (it != buttons_.end() && it->second.down) || bound_key(name, &Input::key_down);
}
bool Input::button(std::string_view name) const {
    auto it = buttons_.find(name);
    return (it != buttons_.end() && it->second.held) || bound_key(name, &Input::key);
}
bool Input::button_up(std::string_view name) const {
    auto it = buttons_.find(name);
    return (it != buttons_.end() && it->second.up) || bound_key(name, &Input::key_up);
}

Status Input::bind_button(std::string_view name, Key key) {
    if (name.empty()) return Status::fail("an input button needs a name");
    std::vector<Key>& keys = button_keys_[std::string(name)];
    // Binding the same key twice leaves one entry.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    return Status::ok();
}

float Input::axis_raw(std::string_view name) const {
    // Each direction counts once however many of its keys are held: D with Right gives 1, and D
    // with A gives 1 - 1 = 0.
    auto held = [&](Key a, Key b) { return key(a) || key(b); };
    if (name == "Horizontal")
        return (held(Key::D, Key::Right) ? 1.0f : 0.0f) - (held(Key::A, Key::Left) ? 1.0f : 0.0f);
    if (name == "Vertical")
        return (held(Key::W, Key::Up) ? 1.0f : 0.0f) - (held(Key::S, Key::Down) ? 1.0f : 0.0f);
    if (warned_names_.insert(std::string(name)).second)
        Log::error("there is no input axis named \"" + std::string(name) +
                   "\" (Horizontal or Vertical)");
    return 0.0f;
}

// --- feeders -----------------------------------------------------------------------------------

void Input::queue(Event event) {
    // The observer sees the event when it is queued, not when it is applied, and must be called
    // before the move below empties the event.
    if (feed_observer_) feed_observer_(event);
    queue_.push_back(std::move(event));
}

void Input::queue_touch_down(int id, Vec2 pixels) {
    queue({EventKind::TouchDown, id, pixels});
}
void Input::queue_touch_move(int id, Vec2 pixels) {
    queue({EventKind::TouchMove, id, pixels});
}
void Input::queue_touch_up(int id, Vec2 pixels) {
    queue({EventKind::TouchUp, id, pixels});
}
void Input::queue_touch_cancel(int id) {
    queue({EventKind::TouchCancel, id});
}

Status Input::queue_key(std::string_view name, bool down) {
    auto key = key_from_name(name);
    if (!key) return Status::fail("there is no key named \"" + std::string(name) + "\"");
    queue_key(*key, down);
    return Status::ok();
}

void Input::queue_key(Key key, bool down) {
    // The key's number travels in the id field, and apply uses it as the index into the key
    // arrays.
    Event e{EventKind::Key, static_cast<int>(key)};
    e.down = down;
    queue(std::move(e));
}

void Input::queue_focus(bool has_focus) {
    Event e{EventKind::Focus};
    e.down = has_focus;
    queue(std::move(e));
}

Status Input::queue_button(std::string_view name, bool down) {
    if (name.empty()) return Status::fail("an input button needs a name");
    Event e{EventKind::Button};
    e.name = std::string(name);
    e.down = down;
    queue(std::move(e));
    return Status::ok();
}

// --- sampling ----------------------------------------------------------------------------------

void Input::sample_input() {
    const std::int64_t frame = scene_->time().frame_count();
    // A second call in the same frame must do nothing: begin_sample would wipe presses and
    // releases that game code has not read yet.
    if (frame == sampled_frame_) return;
    sampled_frame_ = frame;
    begin_sample();

    std::vector<Event> batch;
    // Leaves queue_ empty, so events queued during the loop gather there instead of changing the
    // batch being walked.
    batch.swap(queue_);
    // Once one event of a touch, key or button waits, every later one of it waits too, so the
    // order of each channel's events is kept.
    std::set<int> waiting_touches;
    std::vector<Event> waiting;
    for (Event& e : batch) {
        // Keys and buttons need no waiting set, because their edge flag stays up for the whole
        // sample and apply refuses the later events by itself. A touch does need one: after a
        // refused release, a following move would otherwise be applied ahead of it. Focus events
        // go through the set as well, so a second loss cannot overtake a waiting regain.
        const bool is_touch = e.kind != EventKind::Key && e.kind != EventKind::Button;
        if (is_touch && waiting_touches.count(e.id)) {
            waiting.push_back(std::move(e));
            continue;
        }
        // With press and release of touch 3 in one batch, the press applies now and the release
        // waits. The next sample applies the release, and the one after that erases the touch.
        if (!apply(e)) {
            if (is_touch) waiting_touches.insert(e.id);
            waiting.push_back(std::move(e));
        }
    }
    // Anything a feeder queued while the batch was applied goes after the waiting events.
    waiting.insert(waiting.end(), std::make_move_iterator(queue_.begin()),
                   std::make_move_iterator(queue_.end()));
    queue_ = std::move(waiting);
}

void Input::begin_sample() {
    // Must run before the erase below, so the place where a touch ended is still remembered. The
    // last unclaimed touch wins, the same choice pointer_position makes.
    for (const Touch& t : touches_)
        if (!t.claimed) last_pointer_ = t.position;
    // A finished touch stays for the whole frame in which it ended, which lets game code see its
    // last phase.
    std::erase_if(touches_, [](const Touch& t) { return t.finished(); });
    for (Touch& t : touches_) {
        // Holds unless an event in this sample says otherwise. Deltas restart at zero because they
        // cover one frame.
        t.phase = TouchPhase::Stationary;
        t.delta = Vec2(0.0f);
    }
    touches_changed_.clear();
    keys_down_.fill(false);
    keys_up_.fill(false);
    for (auto& [name, state] : buttons_) state.down = state.up = false;
    focus_lost_ = false;
}

// False means the event must wait for the next sample; true means it is used up, even when it
// changed nothing.
bool Input::apply(const Event& e) {
    switch (e.kind) {
        case EventKind::Key: {
            const auto k = static_cast<std::size_t>(e.id);
            // One edge per key and frame: after a press, the release waits, and so does a press
            // that follows it.
            if (keys_down_[k] || keys_up_[k]) return false;
            if (keys_held_[k] == e.down) return true;  // a repeat, or a release never pressed
            keys_held_[k] = e.down;
            (e.down ? keys_down_ : keys_up_)[k] = true;
            return true;
        }
        case EventKind::Focus:
            if (focus_lost_ && e.down) return false;  // back again: a frame later
            // Only a real loss raises the flag; a repeated report without focus does not.
            if (has_focus_ && !e.down) focus_lost_ = true;
            has_focus_ = e.down;
            return true;
        case EventKind::Button: {
            // Creates the state, not held, when a name is first seen; button names need no
            // registration.
            ButtonState& b = buttons_[e.name];
            if (b.down || b.up) return false;
            if (b.held == e.down) return true;
            b.held = e.down;
            (e.down ? b.down : b.up) = true;
            return true;
        }
        default:
            return apply_touch(e);
    }
}

bool Input::apply_touch(const Event& e) {
    Touch* t = find_touch_mut(e.id);
    // touches_changed_ records presses and ends, not moves, so a touch that has moved can still
    // end in the same frame.
    const bool changed = touches_changed_.count(e.id) > 0;
    if (t && t->finished()) return false;  // ended this frame: whatever follows is for the next
    switch (e.kind) {
        case EventKind::TouchDown:
            if (!t) {
                Touch fresh;
                fresh.id = e.id;
                fresh.position = e.position;
                fresh.phase = TouchPhase::Began;
                touches_.push_back(fresh);
                touches_changed_.insert(e.id);
                return true;
            }
            [[fallthrough]];  // a second press of a finger already down reads as a move
        case EventKind::TouchMove:
            if (!t) return true;  // a move without a press (the mouse hovering) is not a touch
            if (e.position != t->position) {
                // Moves within a frame add up: going from x = 0 to 3 and then to 5 gives a delta
                // of 5.
                t->delta += e.position - t->position;
                t->position = e.position;
                // A move in the first frame keeps the phase Began, or the press would be missed by
                // code looking for it.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            return true;
        case EventKind::TouchUp:
        case EventKind::TouchCancel:
            if (!t) return true;
            if (changed) return false;  // began this frame: it ends in the next
            if (e.kind == EventKind::TouchUp) {
                // The release may carry a last movement, so it counts in the delta. A cancel has
                // no position of its own and leaves the touch where it was.
                t->delta += e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Ended;
            } else {
                t->phase = TouchPhase::Canceled;
            }
            touches_changed_.insert(e.id);
            return true;
        default:
            return true;
    }
}

}  // namespace platform
