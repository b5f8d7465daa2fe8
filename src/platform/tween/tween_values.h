#pragma once
// Reading and writing the values tweens move: start values through the getter, in-between values
// through the setter. Internal to the tween library.

#include <algorithm>
#include <cstdint>
#include <variant>

#include "platform/tween/tween_record.h"

namespace platform::detail {

/// Eased fraction for `t` with the record's curve (custom or standard).
inline float eased(const Record& r, float t) {
    return r.curve ? (*r.curve)(t) : evaluate(r.ease, t);
}

/// Reads the start value through the getter and works out the end (relative tweens) and the
/// change per loop (incremental loops).
void read_start(Record& r);

/// Writes the value of loop `loop` at fraction `p` of the way from its start to its end (the
/// direction of a yoyo already applied). Any kind of record.
void write_any(Record& r, std::int64_t loop, float p);

// The two below run for every tween every frame, so they are inline with a short path for the
// most common tween: a float moving once, or looping back and forth.

/// Writes the value of loop `loop` (0-based) at time fraction `t` of that loop.
inline void write_at(Record& r, std::int64_t loop, float t) {
    const bool backward = r.loop_type == LoopType::Yoyo && loop % 2 == 1;
    const float p = backward ? 1.0f - t : t;
    if (r.kind == RecordKind::Value && r.set.index() == 0 &&
        (r.loop_type != LoopType::Incremental || loop == 0)) {
        const float e = eased(r, p);
        (*std::get_if<TweenSetter<float>>(&r.set))(r.start.x * (1.0f - e) + r.end.x * e);
        return;
    }
    write_any(r, loop, p);
}

/// Writes the value at `seconds` played (over all loops, clamped to the last loop's end).
inline void write_at_time(Record& r, double seconds) {
    const std::int64_t last_loop = r.finite() ? std::max(r.loops, 1) - 1 : 0;
    // The end is written exactly, not through the rounded fraction below.
    if (r.duration <= 0.0f || (r.finite() && seconds >= static_cast<double>(r.duration) *
                                                            static_cast<double>(last_loop + 1))) {
        write_at(r, last_loop, 1.0f);
        return;
    }
    const double loops_played = std::max(seconds, 0.0) * r.per_second;
    if (loops_played < 1.0) {
        write_at(r, 0, static_cast<float>(loops_played));  // the first loop: no conversions
        return;
    }
    // The whole part counts loops, the rest is the fraction of this one.
    auto loop = static_cast<std::int64_t>(loops_played);
    if (r.finite()) loop = std::min(loop, last_loop);
    write_at(r, loop, static_cast<float>(std::min(loops_played - static_cast<double>(loop), 1.0)));
}

}  // namespace platform::detail
