// The sequence half of the tween pool: building a timeline and playing it.
//
// A sequence keeps its play head in seconds into the current loop. Each update moves the head
// and puts every child reached so far where the head says (positions, not steps, so a long
// frame that jumps over a child still leaves it at its end value and completes it).

#include <algorithm>
#include <limits>
#include <string>

#include "platform/log/log.h"
#include "platform/tween/tween_core.h"
#include "platform/tween/tween_values.h"

namespace platform::detail {

// Gate for every call that changes the timeline. step() sets `touched` on the first update, even
// if the delay is still running, so a waiting sequence is already closed. A stale id gives null
// without a warning.
Record* TweenCore::building(TweenId sequence, const char* what) {
    Record* s = find(sequence);
    if (s == nullptr || s->kind != RecordKind::Sequence) return nullptr;
    if (s->touched) {
        Log::warning(std::string("tween: ") + what + " ignored, the sequence has already started");
        return nullptr;
    }
    return s;
}

// All refusals come before the first write to the timeline, so a rejected tween leaves the
// sequence as it was.
void TweenCore::place(TweenId sequence, TweenId child, Placement where, float at) {
    Record* s = building(sequence, "placing a tween");
    if (s == nullptr) return;
    Record* c = find(child);
    if (c == nullptr) {
        Log::warning("tween: a finished or killed tween cannot be placed in a sequence");
        return;
    }
    if (c->kind == RecordKind::Sequence) {
        Log::warning("tween: a sequence cannot be placed inside another sequence");
        return;
    }
    if (c->in_sequence()) {
        Log::warning("tween: the tween is already in a sequence");
        return;
    }
    if (c->touched) {
        Log::warning("tween: a tween that has already played cannot be placed in a sequence");
        return;
    }
    // The entry needs a finite length: with loops at -1, a 2 s tween would get a length of -2.
    if (!c->finite()) {
        Log::warning("tween: a tween looping for ever plays its loop once inside a sequence");
        c->loops = 1;
    }
    double start = s->seq_length;
    // last_start leaves out the earlier tween's own delay. After appending a tween with delay 0.5
    // at 2 s, a joined tween without a delay starts at 2, not 2.5.
    if (where == Placement::Join) start = s->last_start;
    if (where == Placement::Insert) start = checked_seconds(at, "insert time");
    SequenceEntry e;
    // The child's delay and loops are folded into the entry here. Appending a 1 s tween with delay
    // 0.5 and 3 loops to a 2 s timeline gives start 2.5, length 3 and a new end of 5.5.
    e.start = start + c->delay;
    e.length = static_cast<double>(c->duration) * c->loops;
    e.child = child;
    s->seq_length = std::max(s->seq_length, e.start + e.length);
    s->last_start = start;
    s->entries.push_back(std::move(e));
    // Having a parent makes update() drop the child from the running list, so it is not advanced
    // twice.
    c->parent = sequence;
}

void TweenCore::add_callback(TweenId sequence, bool append, float at,
                             std::function<void()> callback) {
    Record* s = building(sequence, "adding a callback");
    if (s == nullptr) return;
    if (!callback) {
        Log::warning("tween: an empty callback cannot be added to a sequence");
        return;
    }
    SequenceEntry e;
    e.start = append ? s->seq_length : checked_seconds(at, "callback time");
    // `child` keeps generation 0, which is how the play functions tell a callback entry from a
    // tween.
    e.callback = std::move(callback);
    // A callback inserted past the end lengthens the timeline so that the play head gets there.
    // last_start stays, since callbacks are nothing to join.
    s->seq_length = std::max(s->seq_length, e.start);
    s->entries.push_back(std::move(e));
}

void TweenCore::add_interval(TweenId sequence, float seconds, bool prepend) {
    Record* s = building(sequence, "adding an interval");
    if (s == nullptr) return;
    const double length = checked_seconds(seconds, "interval");
    if (prepend) {
        // Starts and last_start move together, so a later join() still meets the same tween.
        for (SequenceEntry& e : s->entries) e.start += length;
        s->last_start += length;
    }
    s->seq_length += length;
}

// Sorting once is enough, because building() refuses changes from the first update on.
// play_forward() depends on this order to stop early.
void TweenCore::begin_sequence(Record& s) {
    s.started = true;
    // Stable, so that entries starting together run in the order they were placed.
    std::stable_sort(
        s.entries.begin(), s.entries.end(),
        [](const SequenceEntry& a, const SequenceEntry& b) { return a.start < b.start; });
}

void TweenCore::advance_sequence(std::uint32_t index, double dt) {
    Record& s = slot(index);
    // Callbacks and setters may kill this sequence, so its generation is kept and checked after
    // they run.
    const std::uint32_t generation = s.generation;
    const double length = s.seq_length;
    if (length <= 0.0) {
        // Nothing to wait for: one pass at time 0, then done (looping nothing for ever would
        // only repeat the same instant).
        if (!play_forward(index, 0.0)) return;
        if (s.on_update) {
            (*s.on_update)();
            if (!alive(index, generation)) return;
        }
        finish(index);
        return;
    }
    double remaining = dt;
    // Each pass plays at most one loop and carries the rest over. With length 2, time 1.5 and 1.2
    // s to play, the head stops at 2 and 0.7 s goes into the next loop.
    while (true) {
        const bool backward = s.loop_type == LoopType::Yoyo && s.loops_done % 2 == 1;
        const double wanted = s.time + remaining;
        // Landing exactly on the end counts as a loop end, so the next loop's entries at time 0
        // are played in this same update.
        const bool loop_end = wanted >= length;
        s.time = std::min(wanted, length);
        remaining = wanted - s.time;
        // `time` runs upwards in both directions and is mirrored for a backward loop: 0.5 s into a
        // backward loop of 2 s puts the head at 1.5.
        const bool playing =
            backward ? play_backward(index, length - s.time) : play_forward(index, s.time);
        if (!playing) return;
        if (!loop_end) break;
        ++s.loops_done;
        if (s.finite() && s.loops_done >= s.loops) {
            // on_update comes before finish(), while the sequence is still alive, and therefore
            // before on_complete.
            if (s.on_update) {
                (*s.on_update)();
                if (!alive(index, generation)) return;
            }
            finish(index);
            return;
        }
        s.time = 0.0;
        // Cleared flags let callbacks and the children's on_complete run again in the next forward
        // loop.
        for (SequenceEntry& e : s.entries) e.done = false;
        // A yoyo needs no rewind, since its backward loop walks the children back to their starts.
        if (s.loop_type != LoopType::Yoyo && !rewind(index)) return;
    }
    if (s.on_update) (*s.on_update)();
}

void TweenCore::complete_sequence(std::uint32_t index) {
    Record& s = slot(index);
    if (s.target_gone()) {
        retire(index);
        return;
    }
    if (!s.started) begin_sequence(s);
    s.touched = true;
    // The last loop's end: the start of the timeline if a yoyo ends on a backward loop.
    const std::int64_t last_loop = s.finite() ? s.loops - 1 : s.loops_done;
    // Two yoyo loops end on loop 1, which is odd, so the head goes to 0; three end on loop 2, so
    // it goes to the full length.
    const bool backward = s.loop_type == LoopType::Yoyo && last_loop % 2 == 1;
    const double head = backward ? 0.0 : s.seq_length;
    const std::size_t n = s.entries.size();
    for (std::size_t k = 0; k < n; ++k) {
        SequenceEntry& e = s.entries[backward ? n - 1 - k : k];
        if (e.child.generation == 0) continue;
        if (!place_child(index, e, head, PlayMode::Jump)) return;
    }
    finish(index);
}

// Returns false when game code run from here ended the sequence; the caller must then stop at
// once.
bool TweenCore::play_forward(std::uint32_t index, double head) {
    Record& s = slot(index);
    const std::uint32_t generation = s.generation;
    for (SequenceEntry& e : s.entries) {
        if (head < e.start) break;  // sorted: nothing later is reached either
        if (e.done) continue;
        if (e.child.generation == 0) {
            e.done = true;
            e.callback();
            if (!alive(index, generation)) return false;
            continue;
        }
        if (!place_child(index, e, head, PlayMode::Forward)) return false;
    }
    return true;
}

// There is no early exit: children that start after the head must be put back to their start
// values. Going from last to first, the earliest of several tweens on one value writes last.
bool TweenCore::play_backward(std::uint32_t index, double head) {
    Record& s = slot(index);
    for (auto it = s.entries.rbegin(); it != s.entries.rend(); ++it) {
        if (it->child.generation == 0) continue;
        if (!place_child(index, *it, head, PlayMode::Backward)) return false;
    }
    return true;
}

// A head of 0 would count a child starting at 0 as reached. Minus infinity lies before every
// start, so each started child gets its start value back.
bool TweenCore::rewind(std::uint32_t index) {
    Record& s = slot(index);
    constexpr double before_everything = -std::numeric_limits<double>::infinity();
    for (auto it = s.entries.rbegin(); it != s.entries.rend(); ++it) {
        if (it->child.generation == 0) continue;
        if (!place_child(index, *it, before_everything, PlayMode::Jump)) return false;
    }
    return true;
}

// Returns false only if the sequence itself has ended; a lost child just returns true. After each
// call that may run game code, the sequence is checked first and the child is looked up again.
bool TweenCore::place_child(std::uint32_t index, SequenceEntry& e, double head, PlayMode mode) {
    const std::uint32_t generation = slot(index).generation;
    Record* c = find(e.child);
    if (c == nullptr) {
        e.done = true;
        return true;
    }
    if (c->target_gone()) {
        retire(e.child.index);
        e.done = true;
        return true;
    }
    if (!c->started) {
        if (head < e.start) return true;  // never reached: its value was never touched
        c->started = true;
        // Read on first reach, so the child picks up what earlier entries left behind. Later loops
        // reuse that start value because `started` stays set.
        read_start(*c);
        if (!alive(index, generation)) return false;
        if ((c = find(e.child)) == nullptr) return true;
    }
    // For an entry at 2.5 with length 3, head 4 gives 1.5, head 9 is held at 3, and head 1 gives
    // before_start.
    const double local = head < e.start ? before_start : std::min(head - e.start, e.length);
    // An unmoved child is not written again, so one resting at its end does not overwrite a later
    // tween on the same value.
    if (local != e.last) {
        e.last = local;
        c->time = std::max(local, 0.0);
        if (local == before_start) {
            write_at(*c, 0, 0.0f);  // the start value, even for a child of no length
        } else {
            write_at_time(*c, local);
        }
        if (!alive(index, generation)) return false;
        if ((c = find(e.child)) == nullptr) return true;
        if (mode != PlayMode::Jump && c->on_update) {
            (*c->on_update)();
            if (!alive(index, generation)) return false;
            if ((c = find(e.child)) == nullptr) return true;
        }
    }
    // Completion fires once per forward loop. The child is not retired here, because a later loop
    // may have to move it again; it goes when the sequence does.
    if (mode == PlayMode::Forward && !e.done && local >= e.length) {
        e.done = true;
        if (c->on_complete) {
            (*c->on_complete)();
            if (!alive(index, generation)) return false;
        }
    }
    return true;
}

}  // namespace platform::detail
