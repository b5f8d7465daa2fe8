#pragma once
// A handle on a timeline of tweens and callbacks. Placing a tween into a sequence takes it off
// the manager's own list: the sequence drives it from then on, reading each child's start value
// when the sequence reaches it. Build the timeline before the sequence's first update; changes
// after that are refused.

#include <functional>
#include <memory>
#include <string>

#include "platform/tween/tween.h"
#include "platform/tween/tween_target.h"

namespace platform {

class Sequence {
  public:
    /// A handle on nothing; every call is inert.
    Sequence() = default;

    /// Places `tween` at the current end of the timeline.
    Sequence append(const Tween& tween) const;
    /// Places `tween` to start with the tween last appended, joined or inserted.
    Sequence join(const Tween& tween) const;
    /// Places `tween` at `at_seconds` from the sequence start.
    Sequence insert(float at_seconds, const Tween& tween) const;
    /// Adds `seconds` of nothing at the end of the timeline.
    Sequence append_interval(float seconds) const;
    /// Shifts everything placed so far `seconds` later.
    Sequence prepend_interval(float seconds) const;
    /// Runs `callback` when the timeline reaches its current end.
    Sequence append_callback(std::function<void()> callback) const;
    /// Runs `callback` when the timeline reaches `at_seconds`.
    Sequence insert_callback(float at_seconds, std::function<void()> callback) const;

    /// Waits `seconds` before the timeline starts.
    Sequence delay(float seconds) const;
    /// Plays the timeline `count` times (-1: for ever). Restart rewinds the children to their
    /// start values; Yoyo plays every other loop backwards, running no callbacks on the way
    /// back; Incremental is treated as Restart.
    Sequence loops(int count, LoopType type = LoopType::Restart) const;
    /// When on, advances with real (unscaled) seconds.
    Sequence real_time(bool on = true) const;
    /// Sets the target the sequence is killed by, and whose expiry drops it quietly.
    Sequence target(TweenTarget target) const;
    /// Runs once when the last loop ends (or on kill(true)).
    Sequence on_complete(std::function<void()> callback) const;
    /// Runs after every update in which the sequence played.
    Sequence on_update(std::function<void()> callback) const;
    /// Names the sequence so that TweenManager::kill_id can find it.
    Sequence id(std::string name) const;

    /// Stops the sequence and its children, running none of their callbacks. With `complete`
    /// the children first jump to their end values (callbacks inside are skipped) and the
    /// sequence's own on_complete runs.
    void kill(bool complete = false) const;
    /// Same as kill(true).
    void complete() const { kill(true); }
    /// Holds the sequence where it is until play().
    void pause() const;
    /// Resumes a paused sequence.
    void play() const;

    /// True until the sequence finishes or is killed.
    bool is_active() const;
    /// Active and not paused.
    bool is_playing() const;
    /// Seconds played since the timeline started (after its delay), over all loops.
    float elapsed() const;
    /// Seconds of one pass through the timeline.
    float duration() const;

  private:
    friend class TweenManager;
    Sequence(std::weak_ptr<detail::TweenCore> core, detail::TweenId id)
        : core_(std::move(core)), id_(id) {}

    std::weak_ptr<detail::TweenCore> core_;
    detail::TweenId id_;
};

}  // namespace platform
