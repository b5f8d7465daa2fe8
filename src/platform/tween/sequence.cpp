/*
 * Turns each call on a Sequence handle into a lookup and a small change on a record held by the
 * TweenCore. A call locks the weak core pointer, resolves the id to a live sequence record and
 * runs a lambda on it; the setters then return a copy of the handle so that calls chain. Calls
 * that build the timeline are passed on to the core, which refuses them after the first update,
 * while settings such as loops and pause go straight into the record.
 */
#include "platform/tween/sequence.h"

#include "platform/log/log.h"
#include "platform/tween/tween_core.h"

namespace platform {
namespace {

using detail::Record;
using detail::TweenCore;

// Runs `f` on the live sequence `id` names; does nothing for a stale handle.
template <typename F>
void with_sequence(const std::weak_ptr<TweenCore>& weak, detail::TweenId id, F&& f) {
    // The locked pointer keeps the core alive until `f` returns, even if its last other owner lets
    // go meanwhile.
    const auto core = weak.lock();
    if (!core) return;
    Record* r = core->find(id);
    if (r == nullptr || r->kind != detail::RecordKind::Sequence) return;
    f(*core, *r);
}

template <typename T, typename F>
T read_sequence(const std::weak_ptr<TweenCore>& weak, detail::TweenId id, T fallback, F&& f) {
    const auto core = weak.lock();
    if (!core) return fallback;
    const Record* r = core->find(id);
    if (r == nullptr || r->kind != detail::RecordKind::Sequence) return fallback;
    return f(*r);
}

}  // namespace

Sequence Sequence::append(const Tween& tween) const {
    // The record goes unused because place() looks the id up again and checks that the timeline is
    // still open for building.
    with_sequence(core_, id_, [&](TweenCore& core, Record&) {
        core.place(id_, tween.id_, detail::Placement::Append, 0.0f);
    });
    return *this;
}

Sequence Sequence::join(const Tween& tween) const {
    with_sequence(core_, id_, [&](TweenCore& core, Record&) {
        core.place(id_, tween.id_, detail::Placement::Join, 0.0f);
    });
    return *this;
}

Sequence Sequence::insert(float at_seconds, const Tween& tween) const {
    with_sequence(core_, id_, [&](TweenCore& core, Record&) {
        core.place(id_, tween.id_, detail::Placement::Insert, at_seconds);
    });
    return *this;
}

Sequence Sequence::append_interval(float seconds) const {
    // An interval at the end leaves last_start alone, so a join() after it still lines up with the
    // tween placed last.
    with_sequence(core_, id_,
                  [&](TweenCore& core, Record&) { core.add_interval(id_, seconds, false); });
    return *this;
}

Sequence Sequence::prepend_interval(float seconds) const {
    with_sequence(core_, id_,
                  [&](TweenCore& core, Record&) { core.add_interval(id_, seconds, true); });
    return *this;
}

Sequence Sequence::append_callback(std::function<void()> callback) const {
    with_sequence(core_, id_, [&](TweenCore& core, Record&) {
        core.add_callback(id_, true, 0.0f, std::move(callback));
    });
    return *this;
}

Sequence Sequence::insert_callback(float at_seconds, std::function<void()> callback) const {
    with_sequence(core_, id_, [&](TweenCore& core, Record&) {
        core.add_callback(id_, false, at_seconds, std::move(callback));
    });
    return *this;
}

Sequence Sequence::delay(float seconds) const {
    with_sequence(core_, id_, [&](TweenCore&, Record& r) {
        // `started` is set only when the wait is over, so the delay can still change during it.
        // Time already waited counts: after 1 s of waiting, a new delay of 3 leaves 2 s.
        if (r.started) {
            Log::warning("tween: delay() ignored on a sequence that has already started");
            return;
        }
        r.delay = detail::checked_seconds(seconds, "delay");
    });
    return *this;
}

Sequence Sequence::loops(int count, LoopType type) const {
    with_sequence(core_, id_, [&](TweenCore&, Record& r) {
        if (count < -1) {
            Log::warning("tween: loop count " + std::to_string(count) +
                         " is not -1 (for ever) or a count; looping for ever");
            count = -1;
        }
        // A count of 0 becomes one loop, so the stored value is either -1 or at least 1.
        r.loops = count == 0 ? 1 : count;
        r.loop_type = type == LoopType::Incremental ? LoopType::Restart : type;
    });
    return *this;
}

Sequence Sequence::real_time(bool on) const {
    // Children follow the sequence's clock; their own real_time flags are not consulted while they
    // are inside it.
    with_sequence(core_, id_, [&](TweenCore&, Record& r) { r.real_time = on; });
    return *this;
}

Sequence Sequence::target(TweenTarget target) const {
    with_sequence(core_, id_, [&](TweenCore&, Record& r) { r.set_target(std::move(target)); });
    return *this;
}

Sequence Sequence::on_complete(std::function<void()> callback) const {
    with_sequence(core_, id_, [&](TweenCore& core, Record& r) {
        core.replace(r.on_complete, std::move(callback));
    });
    return *this;
}

Sequence Sequence::on_update(std::function<void()> callback) const {
    with_sequence(core_, id_, [&](TweenCore& core, Record& r) {
        core.replace(r.on_update, std::move(callback));
    });
    return *this;
}

Sequence Sequence::id(std::string name) const {
    with_sequence(core_, id_, [&](TweenCore&, Record& r) { r.name = std::move(name); });
    return *this;
}

void Sequence::kill(bool complete) const {
    with_sequence(core_, id_, [&](TweenCore& core, Record&) { core.kill(id_, complete); });
}

void Sequence::pause() const {
    // The children need no flag of their own, because they move only when update() steps the
    // sequence.
    with_sequence(core_, id_, [&](TweenCore&, Record& r) { r.paused = true; });
}

void Sequence::play() const {
    with_sequence(core_, id_, [&](TweenCore&, Record& r) { r.paused = false; });
}

bool Sequence::is_active() const {
    return read_sequence(core_, id_, false, [](const Record&) { return true; });
}

bool Sequence::is_playing() const {
    return read_sequence(core_, id_, false, [](const Record& r) { return !r.paused; });
}

float Sequence::elapsed() const {
    return read_sequence(core_, id_, 0.0f, [](const Record& r) {
        // In the third loop of a 1.5 s timeline, 0.5 s in, this gives 2 * 1.5 + 0.5 = 3.5. `time`
        // counts up on backward loops too.
        return static_cast<float>(static_cast<double>(r.loops_done) * r.seq_length + r.time);
    });
}

float Sequence::duration() const {
    return read_sequence(core_, id_, 0.0f,
                         [](const Record& r) { return static_cast<float>(r.seq_length); });
}

}  // namespace platform
