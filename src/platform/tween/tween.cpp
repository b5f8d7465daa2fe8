/*
 * Puts the settings and queries of a Tween handle onto the record its id names in the TweenCore.
 * The shared helpers lock the weak core pointer, look the id up and turn away sequence records, so
 * a stale handle changes nothing and reads a fallback. Timing settings are also refused once a
 * sequence has taken the tween, because place() has by then copied its delay and loops into the
 * timeline. Moving the value and running callbacks is left to the core.
 */
#include "platform/tween/tween.h"

#include "platform/log/log.h"
#include "platform/tween/tween_core.h"

namespace platform {
namespace {

using detail::Record;
using detail::TweenCore;

// Runs `f` on the live value tween `id` names; does nothing for a stale handle.
template <typename F>
void with_tween(const std::weak_ptr<TweenCore>& weak, detail::TweenId id, F&& f) {
    const auto core = weak.lock();
    if (!core) return;
    Record* r = core->find(id);
    if (r == nullptr || r->kind == detail::RecordKind::Sequence) return;
    f(*core, *r);
}

template <typename T, typename F>
T read_tween(const std::weak_ptr<TweenCore>& weak, detail::TweenId id, T fallback, F&& f) {
    const auto core = weak.lock();
    if (!core) return fallback;
    const Record* r = core->find(id);
    if (r == nullptr || r->kind == detail::RecordKind::Sequence) return fallback;
    return f(*r);
}

}  // namespace

Tween Tween::ease(Ease curve) const {
    with_tween(core_, id_, [&](TweenCore& core, Record& r) {
        r.ease = curve;
        // Dropping the custom curve undoes an earlier call of the function overload, leaving the
        // named ease as the only setting.
        core.replace(r.curve, nullptr);
    });
    return *this;
}

Tween Tween::ease(std::function<float(float)> curve) const {
    with_tween(core_, id_, [&](TweenCore& core, Record& r) {
        if (!curve) {
            Log::warning("tween: an empty ease curve was given; keeping the current ease");
            return;
        }
        core.replace(r.curve, std::move(curve));
    });
    return *this;
}

Tween Tween::delay(float seconds) const {
    with_tween(core_, id_, [&](TweenCore&, Record& r) {
        // The entry's start already includes the delay, so a change here would not move the tween
        // on the timeline.
        if (r.in_sequence()) {
            Log::warning("tween: delay() ignored on a tween already placed in a sequence");
            return;
        }
        if (r.started) {
            Log::warning("tween: delay() ignored on a tween that has already started");
            return;
        }
        r.delay = detail::checked_seconds(seconds, "delay");
    });
    return *this;
}

Tween Tween::loops(int count, LoopType type) const {
    with_tween(core_, id_, [&](TweenCore&, Record& r) {
        // The entry's length was fixed as duration times loops: a 1 s tween placed with 2 loops
        // owns 2 s of the timeline.
        if (r.in_sequence()) {
            Log::warning("tween: loops() ignored on a tween already placed in a sequence");
            return;
        }
        if (count < -1) {
            Log::warning("tween: loop count " + std::to_string(count) +
                         " is not -1 (for ever) or a count; looping for ever");
            count = -1;
        }
        // On a running tween the new count applies from its next step. With 1 s loops and 2.5 s
        // played, setting 2 loops ends it there with its time set back to 2.
        r.loops = count == 0 ? 1 : count;
        r.loop_type = type;
    });
    return *this;
}

Tween Tween::relative(bool on) const {
    with_tween(core_, id_, [&](TweenCore&, Record& r) {
        if (r.started) {
            Log::warning("tween: relative() ignored on a tween that has already started");
            return;
        }
        r.relative = on;
    });
    return *this;
}

Tween Tween::real_time(bool on) const {
    with_tween(core_, id_, [&](TweenCore&, Record& r) { r.real_time = on; });
    return *this;
}

Tween Tween::on_complete(std::function<void()> callback) const {
    with_tween(core_, id_, [&](TweenCore& core, Record& r) {
        // An empty function removes the callback, since replace() stores null for it.
        core.replace(r.on_complete, std::move(callback));
    });
    return *this;
}

Tween Tween::on_update(std::function<void()> callback) const {
    with_tween(core_, id_,
               [&](TweenCore& core, Record& r) { core.replace(r.on_update, std::move(callback)); });
    return *this;
}

Tween Tween::id(std::string name) const {
    with_tween(core_, id_, [&](TweenCore&, Record& r) { r.name = std::move(name); });
    return *this;
}

void Tween::kill(bool complete) const {
    // Killing a tween inside a sequence ends just that child; the timeline keeps its length and
    // plays on.
    with_tween(core_, id_, [&](TweenCore& core, Record&) { core.kill(id_, complete); });
}

void Tween::pause() const {
    with_tween(core_, id_, [&](TweenCore&, Record& r) {
        // place_child() does not look at the child's `paused` flag, so setting it would only make
        // is_playing() answer false.
        if (r.in_sequence()) {
            Log::warning("tween: pause() ignored on a tween inside a sequence; pause the sequence");
            return;
        }
        r.paused = true;
    });
}

void Tween::play() const {
    with_tween(core_, id_, [&](TweenCore&, Record& r) { r.paused = false; });
}

bool Tween::is_active() const {
    return read_tween(core_, id_, false, [](const Record&) { return true; });
}

bool Tween::is_playing() const {
    // Written out rather than passed to read_tween() because the parent lookup needs the core as
    // well.
    const auto core = core_.lock();
    if (!core) return false;
    const Record* r = core->find(id_);
    if (r == nullptr || r->paused) return false;
    // Inside a sequence it plays when the sequence does.
    const Record* parent = r->in_sequence() ? core->find(r->parent) : nullptr;
    return parent == nullptr || !parent->paused;
}

float Tween::elapsed() const {
    // Inside a sequence, place_child() sets this time from the play head, so it falls back to 0
    // when the sequence rewinds.
    return read_tween(core_, id_, 0.0f, [](const Record& r) { return static_cast<float>(r.time); });
}

float Tween::duration() const {
    return read_tween(core_, id_, 0.0f, [](const Record& r) { return r.duration; });
}

const void* Tween::target() const {
    // The cast makes T a pointer type; a bare nullptr would be deduced as nullptr_t.
    return read_tween(core_, id_, static_cast<const void*>(nullptr),
                      [](const Record& r) { return r.target.id; });
}

}  // namespace platform
