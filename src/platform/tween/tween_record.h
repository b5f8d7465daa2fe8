#pragma once
// One slot of the tween pool: a value tween, a punch or shake path, or a sequence. Internal to
// the tween library; game code holds Tween and Sequence handles instead.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/math/vec.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_target.h"

namespace platform::detail {

using AnyGetter = std::variant<TweenGetter<float>, TweenGetter<Vec2>, TweenGetter<Vec3>,
                               TweenGetter<Vec4>, TweenGetter<Quat>>;
using AnySetter = std::variant<TweenSetter<float>, TweenSetter<Vec2>, TweenSetter<Vec3>,
                               TweenSetter<Vec4>, TweenSetter<Quat>>;

// Callbacks live on the heap so that one can be replaced while it runs without moving it.
using Callback = std::unique_ptr<std::function<void()>>;
using Curve = std::unique_ptr<std::function<float(float)>>;

enum class RecordKind : std::uint8_t { Value, Path, Sequence };
enum class SlotState : std::uint8_t { Free, Alive, Dead };

/// Where a sequence's child was last put: never yet, or before its start.
inline constexpr double never_applied = -2.0;
inline constexpr double before_start = -1.0;

struct SequenceEntry {
    double start = 0;   // child: when it starts moving (placement + its delay); callback: when
    double length = 0;  // child: seconds of movement over all its loops
    TweenId child;      // generation 0 for a callback
    std::function<void()> callback;
    double last = never_applied;  // child's local time when last applied
    bool done = false;            // callback ran / child reached its end, in this loop
};

// Laid out for the per-frame walk: everything a running value tween reads each frame sits in
// the first two cache lines (the header, then the setter and the start and end values).
struct alignas(64) Record {
    std::uint32_t generation = 0;
    SlotState state = SlotState::Free;
    RecordKind kind = RecordKind::Value;
    LoopType loop_type = LoopType::Restart;
    Ease ease = default_ease;
    bool started = false;  // delay over, start value read (sequence: timeline sorted)
    bool touched = false;  // has had an update; placement and timeline edits are refused after
    bool paused = false;
    bool real_time = false;
    bool relative = false;
    bool mortal = false;  // target.has_life, kept here for the per-frame check
    int loops = 1;        // -1: for ever
    float duration = 0;
    TweenId parent;  // the sequence driving it; generation 0 when it runs on its own
    // Value tween: seconds played after the delay, over all loops. Sequence: seconds into the
    // current loop.
    double time = 0;
    double per_second = 0;  // 1 / duration (0 for no duration): a multiply a frame, not a divide
    Curve curve;            // a custom ease, or null for `ease`
    Callback on_update;

    AnySetter set;
    // Values are packed into four floats whatever their type (a rotation as x, y, z, w). For a
    // rotation `change` holds the axis (xyz) and angle in radians (w) from start to end.
    Vec4 start{0.0f};
    Vec4 end{0.0f};
    Vec4 change{0.0f};

    AnyGetter get;
    Callback on_complete;
    TweenTarget target;
    float delay = 0;
    double delay_elapsed = 0;
    std::int64_t loops_done = 0;  // sequence: loops finished
    std::string name;
    std::vector<Vec3> path;  // punch/shake: offset from the start at the end of each swing
    std::vector<SequenceEntry> entries;
    double seq_length = 0;  // one pass through the timeline
    double last_start = 0;  // where join() places the next tween

    bool alive() const { return state == SlotState::Alive; }
    bool finite() const { return loops >= 0; }
    bool in_sequence() const { return parent.generation != 0; }
    /// True when the target's liveness token has expired.
    bool target_gone() const { return mortal && target.life.expired(); }
    void set_target(TweenTarget t) {
        target = std::move(t);
        mortal = target.has_life;
    }
};

}  // namespace platform::detail
