#pragma once
// The scene's input: touches, the primary pointer, keys and named buttons, as seen by the
// behaviours during one frame.
//
// Feeders (the window, the script runner, tests) queue raw events at any time; they are applied
// together when the frame samples input (frame step 3), so every behaviour of a frame sees the
// same state. An event that would undo a change made earlier in the same sample (a touch that
// began and ends, a key pressed and released) waits for the next frame, so a quick tap still
// reads as began in one frame and ended in the next.
//
// Ended and cancelled touches are reported for exactly one frame and then removed. A touch that
// stays down without moving reads Stationary. The mouse is touch 0.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/core/scene_module.h"
#include "platform/input/input_event.h"
#include "platform/input/key.h"
#include "platform/input/touch.h"
#include "platform/math/vec.h"

namespace platform {

enum class TouchAction { Down, Move, Up };

class Input : public SceneModule {
  public:
    explicit Input(Scene& scene);

    /// The input module of `scene`, or nullptr when it has none.
    static Input* of(const Scene& scene);

    // --- screen --------------------------------------------------------------------------------
    /// Screen width in pixels (default 1080).
    int screen_width() const { return screen_width_; }
    /// Screen height in pixels (default 1920).
    int screen_height() const { return screen_height_; }
    Vec2 screen_size() const { return Vec2(screen_width_, screen_height_); }
    /// Sets the screen size in pixels; both must be at least 1.
    Status set_screen_size(int width, int height);

    // --- touches -------------------------------------------------------------------------------
    /// Touches of this frame, in the order they began.
    int touch_count() const { return static_cast<int>(touches_.size()); }
    /// Touch `index` of this frame; an index out of range logs an error and reads as a cancelled
    /// touch with id -1.
    const Touch& touch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    /// The touch with this id this frame, or nullptr.
    const Touch* find_touch(int id) const;

    // --- the primary pointer (touches the interface did not claim) ------------------------------
    /// True in the frame a touch or mouse press begins.
    bool pointer_pressed_this_frame() const;
    /// True while a touch or the mouse is down (the frame it ends excluded).
    bool pointer_held() const;
    /// True in the frame a touch or mouse press ends or is cancelled.
    bool pointer_released_this_frame() const;
    /// Pixels (origin bottom-left) of the newest touch; with none, where the last one was.
    Vec2 pointer_position() const;

    // --- keys ----------------------------------------------------------------------------------
    /// True in the frame the key goes down.
    bool key_down(Key key) const { return keys_down_[index(key)]; }
    /// True while the key is held.
    bool key(Key key) const { return keys_held_[index(key)]; }
    /// True in the frame the key is released.
    bool key_up(Key key) const { return keys_up_[index(key)]; }
    /// By name (see key_from_name); an unknown name reads false and logs one error.
    bool key_down(std::string_view name) const;
    bool key(std::string_view name) const;
    bool key_up(std::string_view name) const;

    // --- named buttons ("Fire1", "Fire2", ...) ---------------------------------------------------
    // A button reads as pressed by its own events or by any key bound to it.
    bool button_down(std::string_view name) const;
    bool button(std::string_view name) const;
    bool button_up(std::string_view name) const;
    /// Makes `key` press the named button too (a button may have several keys); the name must
    /// not be empty.
    Status bind_button(std::string_view name, Key key);

    /// "Horizontal" (A/D, Left/Right) or "Vertical" (S/W, Down/Up): -1, 0 or 1 from held keys.
    /// Other names read 0 and log one error.
    float axis_raw(std::string_view name) const;

    // --- feeders -------------------------------------------------------------------------------
    /// A finger (or the mouse, id 0) goes down at `pixels` (origin bottom-left).
    void queue_touch_down(int id, Vec2 pixels);
    void queue_touch_move(int id, Vec2 pixels);
    void queue_touch_up(int id, Vec2 pixels);
    /// The system took the touch away (a call, a gesture): it ends without a release.
    void queue_touch_cancel(int id);
    /// A key by name goes down or up; an unknown name is refused.
    Status queue_key(std::string_view name, bool down);
    void queue_key(Key key, bool down);
    /// A named button goes down or up; the name must not be empty.
    Status queue_button(std::string_view name, bool down);
    /// The window gained (true) or lost (false) the player's attention.
    void queue_focus(bool has_focus);
    /// Is told every event a feeder queues and every change of the screen size, as it arrives
    /// (one observer; an empty function stops it).
    void set_feed_observer(std::function<void(const InputEvent&)> observer) {
        feed_observer_ = std::move(observer);
    }

    // --- focus ---------------------------------------------------------------------------------
    /// False while the window has lost focus (another window in front, the device asleep).
    bool has_focus() const { return has_focus_; }
    /// True in the frame the window lost focus.
    bool focus_lost_this_frame() const { return focus_lost_; }

    // --- script helpers (positions as fractions of the screen) ----------------------------------
    /// Converts a script position to pixels: x is a fraction of the width from the left, y a
    /// fraction of the height from the TOP (as one reads a screenshot); pixels count from the
    /// bottom-left.
    Vec2 fraction_to_pixels(Vec2 fraction) const;
    /// A tap: a new touch that begins in the next sampled frame and ends in the one after, at
    /// the same place. Fractions outside 0–1 are refused.
    Status script_tap(Vec2 fraction);
    /// Drives the script finger (touch 0, like the mouse): down, move or up at a fraction.
    Status script_touch(TouchAction action, Vec2 fraction);
    /// The same with the action by name: "down", "move" or "up".
    Status script_touch(std::string_view action, Vec2 fraction);

    // --- used by the interface module ------------------------------------------------------------
    /// Marks a touch as owned by an interface control: the pointer queries skip it for the rest
    /// of its life.
    void claim_touch(int id);

    /// Applies the queued events (frame step 3). Runs once per frame; later calls in the same
    /// frame do nothing, so another module may ask for it to have happened first.
    void sample_input() override;

  private:
    using Event = InputEvent;
    using EventKind = InputEvent::Kind;
    struct ButtonState {
        bool held = false, down = false, up = false;
    };

    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    void begin_sample();
    /// Applies one event; false when it must wait for the next frame.
    bool apply(const Event& event);
    bool apply_touch(const Event& event);
    void queue(Event event);
    /// True when one of the keys bound to button `name` reads true by `read`.
    bool bound_key(std::string_view name, bool (Input::*read)(Key) const) const;
    Touch* find_touch_mut(int id);
    std::optional<Key> named_key(std::string_view name) const;

    Scene* scene_;
    std::int64_t sampled_frame_ = -1;
    int screen_width_ = 1080;
    int screen_height_ = 1920;

    std::vector<Event> queue_;
    std::function<void(const InputEvent&)> feed_observer_;
    std::vector<Touch> touches_;
    std::set<int> touches_changed_;  // began or finished during the current sample
    Vec2 last_pointer_{0.0f};
    int next_tap_id_ = kFirstScriptTapId;
    static constexpr int kScriptFingerId = 0;
    static constexpr int kFirstScriptTapId = 1 << 20;

    bool has_focus_ = true;
    bool focus_lost_ = false;
    std::array<bool, kKeyCount> keys_held_{}, keys_down_{}, keys_up_{};
    std::map<std::string, ButtonState, std::less<>> buttons_;
    std::map<std::string, std::vector<Key>, std::less<>> button_keys_;
    mutable std::set<std::string, std::less<>> warned_names_;
};

}  // namespace platform
