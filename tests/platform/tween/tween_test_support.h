#pragma once
// Helpers shared by the tween tests: a float that counts its reads and writes, and a fixed-step
// frame driver.

#include "platform/tween/tween_manager.h"

namespace platform::test {

struct Tracked {
    float value = 0.0f;
    int reads = 0;
    int writes = 0;

    TweenGetter<float> getter() {
        return [this] {
            ++reads;
            return value;
        };
    }
    TweenSetter<float> setter() {
        return [this](float v) {
            value = v;
            ++writes;
        };
    }
};

/// A tween of `t` (its own target) to `end` over `duration` seconds, with a linear ease so that
/// expected values are easy to read.
inline Tween linear_to(TweenManager& tweens, Tracked& t, float end, float duration) {
    return tweens.to(&t, t.getter(), t.setter(), end, duration).ease(Ease::Linear);
}

/// Runs `frames` frames of `dt` seconds of both game and real time.
inline void run(TweenManager& tweens, int frames, float dt = 0.25f) {
    for (int i = 0; i < frames; ++i) tweens.update(dt, dt);
}

}  // namespace platform::test
