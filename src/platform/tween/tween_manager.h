#pragma once
// The tweens of one scene. The frame loop calls update() once a frame, after the timed routines
// and before the after-update hooks. A tween starts in the first update after it is created
// (after its delay): that is when its start value is read.
//
// Tweens know their targets only as identities (any address) with an optional liveness token;
// the manager depends on nothing else of the scene.

#include <memory>
#include <string_view>

#include "platform/math/vec.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_target.h"

namespace platform {

class TweenManager {
  public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Advances every tween one frame: `scaled_dt` game seconds, or `unscaled_dt` real seconds
    /// for tweens marked real_time. A game time of 0 holds the others still.
    void update(float scaled_dt, float unscaled_dt);

    /// Moves a float from its value when the tween starts to `end` over `duration` seconds.
    Tween to(TweenTarget target, TweenGetter<float> get, TweenSetter<float> set, float end,
             float duration);
    /// Moves a 2D vector (a size, an anchored position) to `end` over `duration` seconds.
    Tween to(TweenTarget target, TweenGetter<Vec2> get, TweenSetter<Vec2> set, Vec2 end,
             float duration);
    /// Moves a 3D vector (a position in metres, a scale) to `end` over `duration` seconds.
    Tween to(TweenTarget target, TweenGetter<Vec3> get, TweenSetter<Vec3> set, Vec3 end,
             float duration);
    /// Moves a 4D vector or a colour (channels 0–1) to `end` over `duration` seconds.
    Tween to(TweenTarget target, TweenGetter<Vec4> get, TweenSetter<Vec4> set, Vec4 end,
             float duration);
    /// Turns a rotation to `end` along the shorter arc over `duration` seconds; Back and
    /// Elastic eases swing past it. Relative: `end` is applied after the start rotation.
    Tween to(TweenTarget target, TweenGetter<Quat> get, TweenSetter<Quat> set, Quat end,
             float duration);

    /// Punches a 3D value out by `punch` and back over `duration` seconds, `vibrato` swings a
    /// second, swinging past the start by `elasticity` (0–1) of each swing; ends exactly at the
    /// start value.
    Tween punch(TweenTarget target, TweenGetter<Vec3> get, TweenSetter<Vec3> set, Vec3 punch,
                float duration, int vibrato = 10, float elasticity = 1.0f);
    /// Shakes a 3D value by up to `strength` (metres, or whatever its unit) for `duration`
    /// seconds, `vibrato` swings a second, each swing turning up to `randomness` degrees from the
    /// opposite of the last; ends exactly at the start value. Draws from Random::global().
    Tween shake(TweenTarget target, TweenGetter<Vec3> get, TweenSetter<Vec3> set, float duration,
                float strength, int vibrato = 10, float randomness = 90.0f, bool fade_out = true);
    /// Shake with a strength per axis.
    Tween shake(TweenTarget target, TweenGetter<Vec3> get, TweenSetter<Vec3> set, float duration,
                Vec3 strength, int vibrato = 10, float randomness = 90.0f, bool fade_out = true);

    /// An empty sequence, to be filled before its first update.
    Sequence sequence();

    /// Kills every tween and sequence of `target`; with `complete` each first jumps to its end
    /// and runs its completion. Tweens of it inside another target's sequence are killed alone.
    void kill_target(const void* target, bool complete = false);
    /// Kills every tween and sequence; with `complete` each first jumps to its end.
    void kill_all(bool complete = false);
    /// Kills every tween and sequence given the name `name` with id().
    void kill_id(std::string_view name, bool complete = false);

    /// Live tweens and sequences, counting the tweens inside sequences.
    int count() const;
    /// Live tweens and sequences of `target`.
    int active_for(const void* target) const;

  private:
    std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace platform
