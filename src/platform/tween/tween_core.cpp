/*
 * Keeps tweens and sequences in a pool of reusable slots and advances the running ones on each
 * update(). A slot's generation changes with each reuse, so an old id stops resolving. update()
 * walks the running list, step() handles the delay and the start, and the time left goes to the
 * value or sequence code. Ending is split: retire() marks a record dead, finish() also runs
 * on_complete, and release_dead() later clears the slot. Getters, setters and callbacks can kill
 * or create tweens, so liveness is checked again after they run.
 */
#include "platform/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/log.h"
#include "platform/tween/tween_values.h"

namespace platform::detail {
namespace {

// Negative, infinite and NaN frame times count as 0. A single NaN added to a tween's time would
// stay there for good.
float frame_seconds(float dt) {
    return std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
}

// The walk is bound by memory, not arithmetic: ask for a record's first cache lines a few
// tweens before it is reached.
constexpr std::size_t prefetch_ahead = 8;

void prefetch(const Record& r) {
    const char* p = reinterpret_cast<const char*>(&r);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
}

}  // namespace

// Besides negative times this stops NaN, which would break the ordering that begin_sequence()
// sorts by.
float checked_seconds(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
    Log::warning(std::string("tween: ") + what + " must be a finite number of seconds >= 0, got " +
                 std::to_string(seconds) + "; using 0");
    return 0.0f;
}

TweenId TweenCore::create(RecordKind kind, TweenTarget target, float duration) {
    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // A chunk is added just when the ones before it are full; the mask test needs chunk_size
        // to be a power of two. Chunks stay where they are as the pool grows, so a Record
        // reference survives a callback that creates tweens.
        if ((size_ & (chunk_size - 1)) == 0)
            chunks_.push_back(std::make_unique<Record[]>(chunk_size));
        index = size_++;
    }
    Record& r = slot(index);
    // The count skips 0 when it wraps, because generation 0 means no tween.
    r.generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
    r.state = SlotState::Alive;
    r.kind = kind;
    r.set_target(std::move(target));
    r.duration = duration;
    // A tween of no length gets 0 here instead of a division by zero.
    r.per_second = duration > 0.0f ? 1.0 / duration : 0.0;
    ++live_;
    running_.push_back({index, r.generation});
    return {index, r.generation};
}

Record* TweenCore::find(TweenId id) {
    if (id.generation == 0 || id.index >= size_) return nullptr;
    Record& r = slot(id.index);
    // Both tests are needed: a dead slot keeps its generation until it is reused, and a reused
    // slot is alive under a new one.
    return r.alive() && r.generation == id.generation ? &r : nullptr;
}

const Record* TweenCore::find(TweenId id) const {
    return const_cast<TweenCore*>(this)->find(id);
}

void TweenCore::update(float scaled_dt, float unscaled_dt) {
    // A nested walk would compact running_ while the outer one is still indexing into it.
    if (updating_) {
        Log::error("tween: update() called from inside a tween callback; ignored");
        return;
    }
    Busy busy(*this);
    updating_ = true;
    const float scaled = frame_seconds(scaled_dt);
    const float unscaled = frame_seconds(unscaled_dt);
    // Tweens created during this loop land past `n` and start next frame; entries of dead
    // tweens and of tweens taken into a sequence are dropped as the loop passes them.
    const std::size_t n = running_.size();
    std::size_t kept = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (k + prefetch_ahead < n) prefetch(slot(running_[k + prefetch_ahead].index));
        const TweenId id = running_[k];
        const Record* r = find(id);
        if (r == nullptr || r->in_sequence()) continue;
        if (!r->paused) step(id.index, r->real_time ? unscaled : scaled);
        // Survivors are packed towards the front as the walk goes. If the second of four tweens
        // ends, entries 0, 2 and 3 move to 0, 1 and 2; `kept` cannot pass `k`, so no unread entry
        // is overwritten.
        if (alive(id.index, id.generation) && !slot(id.index).in_sequence()) running_[kept++] = id;
    }
    // Tweens created during the walk close up behind the survivors, unstepped and in order of
    // creation.
    for (std::size_t k = n; k < running_.size(); ++k) running_[kept++] = running_[k];
    running_.resize(kept);
    updating_ = false;
}

void TweenCore::step(std::uint32_t index, float dt) {
    Record& r = slot(index);
    const std::uint32_t generation = r.generation;
    if (r.target_gone()) {
        retire(index);  // its object is gone: drop it without a word
        return;
    }
    // Set before the delay is tested, so even a waiting tween can no longer be placed in a
    // sequence.
    r.touched = true;
    double left = dt;
    if (!r.started) {
        r.delay_elapsed += dt;
        if (r.delay_elapsed < r.delay) return;
        // Time beyond the delay is played at once: with a delay of 0.5 and frames of 0.2, the
        // third frame reaches 0.6 and plays 0.1.
        left = r.delay_elapsed - r.delay;
        if (r.kind == RecordKind::Sequence) {
            begin_sequence(r);
        } else {
            r.started = true;
            read_start(r);
            if (!alive(index, generation)) return;
        }
    }
    if (r.kind == RecordKind::Sequence) {
        advance_sequence(index, left);
    } else {
        advance_value(index, left);
    }
}

void TweenCore::advance_value(std::uint32_t index, double dt) {
    Record& r = slot(index);
    const std::uint32_t generation = r.generation;
    r.time += dt;
    // For an endless tween this product is negative, but finite() keeps it from being used. With
    // duration 0.5 and 3 loops the total is 1.5, so 1.4 plus a frame of 0.2 is held at 1.5.
    const double total = static_cast<double>(r.duration) * r.loops;
    const bool finished = r.finite() && r.time >= total;
    if (finished) r.time = total;
    write_at_time(r, r.time);
    if (!alive(index, generation)) return;
    if (r.on_update) {
        (*r.on_update)();
        if (!alive(index, generation)) return;
    }
    // `finished` was settled before on_update ran, so raising the loop count in that callback does
    // not keep the tween going.
    if (finished) finish(index);
}

void TweenCore::complete_value(std::uint32_t index) {
    Record& r = slot(index);
    const std::uint32_t generation = r.generation;
    if (r.target_gone()) {
        retire(index);
        return;
    }
    // Completing during the delay skips the rest of the wait, but the start value is still read
    // first.
    if (!r.started) {
        r.started = true;
        read_start(r);
        if (!alive(index, generation)) return;
    }
    // A tween looping for ever completes at the end of the loop it is in.
    std::int64_t loop = r.loops - 1;
    // With 1 s loops and 2.3 s played, the current loop is 2 and the time becomes 3.
    if (!r.finite()) {
        loop = r.duration > 0.0f ? static_cast<std::int64_t>(std::floor(r.time / r.duration)) : 0;
    }
    r.time = static_cast<double>(r.duration) * static_cast<double>(loop + 1);
    write_at(r, loop, 1.0f);
    if (!alive(index, generation)) return;
    finish(index);
}

void TweenCore::complete_record(std::uint32_t index) {
    if (slot(index).kind == RecordKind::Sequence) {
        complete_sequence(index);
    } else {
        complete_value(index);
    }
}

void TweenCore::retire(std::uint32_t index) {
    Record& r = slot(index);
    // Retiring twice must do nothing, or live_ would drop twice and the slot would enter the free
    // list twice.
    if (!r.alive()) return;
    r.state = SlotState::Dead;
    --live_;
    dead_.push_back(index);
    if (r.kind != RecordKind::Sequence) return;
    // Children go without callbacks. find() skips those already killed, whose slots may belong to
    // other tweens by now.
    for (const SequenceEntry& e : r.entries) {
        if (e.child.generation != 0 && find(e.child) != nullptr) retire(e.child.index);
    }
}

// The record is dead before on_complete runs, so in the callback its handle is inactive and
// killing it again has no effect.
void TweenCore::finish(std::uint32_t index) {
    // Callers hold a Busy guard, so the callback stays alive while it runs.
    retire(index);
    Record& r = slot(index);
    if (r.on_complete) (*r.on_complete)();
}

void TweenCore::release_dead() {
    // A nested call leaves at once; the outer loop picks up whatever was queued meanwhile.
    if (releasing_) return;
    releasing_ = true;
    // Destroying a callback may run game code (a captured object's destructor) that kills or
    // creates tweens; keep going until nothing is left.
    while (!dead_.empty() || !old_callbacks_.empty() || !old_curves_.empty()) {
        if (!old_callbacks_.empty()) {
            // Moved out and popped first, so the function is destroyed at the end of this block,
            // when a destructor may add to the list again.
            auto callback = std::move(old_callbacks_.back());
            old_callbacks_.pop_back();
            continue;
        }
        if (!old_curves_.empty()) {
            auto curve = std::move(old_curves_.back());
            old_curves_.pop_back();
            continue;
        }
        const std::uint32_t index = dead_.back();
        dead_.pop_back();
        Record& r = slot(index);
        const std::uint32_t generation = r.generation;
        r = Record{};
        // The generation outlives the reset so that create() can count on from it. The slot is
        // offered for reuse only afterwards, so a destructor that creates a tween cannot get a
        // half-cleared record.
        r.generation = generation;
        free_.push_back(index);
    }
    releasing_ = false;
}

void TweenCore::replace(Callback& stored, std::function<void()> fresh) {
    // While the core is busy the old callback may be the one running. Moving its pointer aside
    // keeps the function alive at the same address; otherwise it is destroyed right away.
    if (busy_ > 0 && stored) old_callbacks_.push_back(std::move(stored));
    stored = fresh ? std::make_unique<std::function<void()>>(std::move(fresh)) : nullptr;
}

void TweenCore::replace(Curve& stored, std::function<float(float)> fresh) {
    if (busy_ > 0 && stored) old_curves_.push_back(std::move(stored));
    stored = fresh ? std::make_unique<std::function<float(float)>>(std::move(fresh)) : nullptr;
}

// Ids are gathered before any kill, because the callbacks of a completing tween can change the
// pool during the walk.
std::vector<TweenId> TweenCore::collect(const std::function<bool(const Record&)>& match) const {
    std::vector<TweenId> ids;
    for (std::uint32_t i = 0; i < size_; ++i) {
        const Record& r = slot(i);
        if (r.alive() && match(r)) ids.push_back({i, r.generation});
    }
    // Whole sequences first, so that their children go with them rather than one by one.
    std::stable_partition(ids.begin(), ids.end(),
                          [this](TweenId id) { return !slot(id.index).in_sequence(); });
    return ids;
}

void TweenCore::kill_each(const std::vector<TweenId>& ids, bool complete) {
    Busy busy(*this);
    for (const TweenId id : ids) {
        if (find(id) == nullptr) continue;  // gone with its sequence, or killed by a callback
        if (complete) {
            complete_record(id.index);
        } else {
            retire(id.index);
        }
    }
}

void TweenCore::kill(TweenId id, bool complete) {
    if (find(id) == nullptr) return;
    Busy busy(*this);
    if (complete) {
        complete_record(id.index);
    } else {
        retire(id.index);
    }
}

void TweenCore::kill_target(const void* target, bool complete) {
    // Without this test, null would match every record that has no target identity.
    if (target == nullptr) return;
    kill_each(collect([target](const Record& r) { return r.target.id == target; }), complete);
}

void TweenCore::kill_all(bool complete) {
    // Children are left out because their sequence takes them along. Completing them one by one
    // would run their own on_complete.
    kill_each(collect([](const Record& r) { return !r.in_sequence(); }), complete);
}

void TweenCore::kill_id(std::string_view name, bool complete) {
    // An empty name would match every unnamed tween.
    if (name.empty()) return;
    kill_each(collect([name](const Record& r) { return r.name == name; }), complete);
}

// Paused, waiting and sequenced tweens count too. The walk covers every slot ever made, so its
// cost follows the pool's peak size.
int TweenCore::active_for(const void* target) const {
    if (target == nullptr) return 0;
    int n = 0;
    for (std::uint32_t i = 0; i < size_; ++i) {
        const Record& r = slot(i);
        if (r.alive() && r.target.id == target) ++n;
    }
    return n;
}

}  // namespace platform::detail
