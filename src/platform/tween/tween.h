#pragma once
// A handle on one tween of a TweenManager. It is a small value: copy it freely. Once the tween
// has finished, been killed, or its manager is gone, every call on the handle does nothing and
// is_active() is false, even if the manager has reused the tween's slot since.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/tween/ease.h"

namespace platform {

/// How a tween with several loops plays each further loop.
enum class LoopType : std::uint8_t {
    Restart,      ///< from the start value to the end value again
    Yoyo,         ///< every other loop backwards, from the end value to the start value
    Incremental,  ///< on from where the last loop ended, by the same change
};

template <typename T>
using TweenGetter = std::function<T()>;
template <typename T>
using TweenSetter = std::function<void(T)>;

namespace detail {
class TweenCore;
/// Slot index and generation; generation 0 never names a tween.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};
}  // namespace detail

class Tween {
  public:
    /// A handle on nothing; every call is inert.
    Tween() = default;

    /// Sets the curve (default OutQuad). For punch and shake it shapes every swing.
    Tween ease(Ease curve) const;
    /// Sets a custom curve from time fraction 0–1 to eased fraction.
    Tween ease(std::function<float(float)> curve) const;
    /// Waits `seconds` before starting; the start value is read when the wait is over.
    Tween delay(float seconds) const;
    /// Plays `count` times (-1: for ever).
    Tween loops(int count, LoopType type = LoopType::Restart) const;
    /// When on, the end value is added to the start value (a rotation is applied after it).
    Tween relative(bool on = true) const;
    /// When on, advances with real (unscaled) seconds, so it runs while the game is paused.
    Tween real_time(bool on = true) const;
    /// Runs once when the last loop ends (or on kill(true)); never for a plain kill.
    Tween on_complete(std::function<void()> callback) const;
    /// Runs after every change the tween makes to its value.
    Tween on_update(std::function<void()> callback) const;
    /// Names the tween so that TweenManager::kill_id can find it.
    Tween id(std::string name) const;

    /// Stops the tween; with `complete` it first jumps to its end value and runs on_complete.
    void kill(bool complete = false) const;
    /// Same as kill(true).
    void complete() const { kill(true); }
    /// Holds the tween where it is until play().
    void pause() const;
    /// Resumes a paused tween.
    void play() const;

    /// True until the tween finishes or is killed.
    bool is_active() const;
    /// Active and not paused (a tween waiting out its delay is playing).
    bool is_playing() const;
    /// Seconds played since the tween started (after its delay), over all loops.
    float elapsed() const;
    /// Seconds of one loop.
    float duration() const;
    /// The identity of the target it moves (nullptr when inert).
    const void* target() const;

  private:
    friend class TweenManager;
    friend class Sequence;
    Tween(std::weak_ptr<detail::TweenCore> core, detail::TweenId id)
        : core_(std::move(core)), id_(id) {}

    std::weak_ptr<detail::TweenCore> core_;
    detail::TweenId id_;
};

}  // namespace platform
