/*
 * Drives suspended coroutines from frame to frame. start() takes over a coroutine frame, registers
 * it and runs it to its first wait. Each co_await records its wait in the promise through
 * begin_wait(), and resume_due() later tests it with due() and continues the routine with step().
 * by_id_ tells whether a routine still runs, while entries_ holds the resume order. finish() drops
 * a routine from by_id_ at once, but entries_ shrinks only in compact(), after the resume loop, so
 * indexes stay valid during it.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/log/log.h"

namespace platform {

namespace {
// Absorbs the rounding of summed frame times, so that 60 frames of 1/60 s make one second.
constexpr double kWaitEpsilon = 1e-5;
}  // namespace

void detail::begin_wait(Routine::Handle h, RoutineWait wait) {
    auto& p = h.promise();
    wait.started_at = p.scheduler ? p.scheduler->clock(wait.kind) : 0.0;
    wait.started_frame = p.scheduler ? p.scheduler->frame() : 0;
    p.wait = std::move(wait);
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    auto& p = parent.promise();
    if (!p.scheduler || !p.owner) return false;
    RoutineHandle child_handle = p.scheduler->start(*p.owner, std::move(child), {});
    // start() returns id 0 for a child that ended in its first step, and next_id_ begins at 1, so
    // id 0 is never found. Returning false lets the parent continue at once, without losing a
    // frame.
    if (!p.scheduler->running(child_handle)) return false;  // the child ended at once: go on
    RoutineWait w = RoutineWait::of(RoutineWait::Kind::Child);
    w.child = child_handle.id;
    detail::begin_wait(parent, std::move(w));
    return true;
}

RoutineScheduler::~RoutineScheduler() {
    // release() took these frames from their Routine objects, so a frame still suspended here has
    // no other owner to free it.
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

double RoutineScheduler::clock(RoutineWait::Kind kind) const {
    return kind == RoutineWait::Kind::RealSeconds ? time_.unscaled_time() : time_.time();
}

RoutineHandle RoutineScheduler::start(Behaviour& owner, Routine routine, std::string name) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    h.promise().scheduler = this;
    h.promise().owner = &owner;
    auto entry = std::make_unique<Entry>(Entry{next_id_++, &owner, std::move(name), h});
    Entry& e = *entry;
    // Registered before the first step, so code in that step can already find and stop the
    // routine. The entry has its own allocation, so e stays valid when a nested start() grows
    // entries_.
    by_id_[e.id] = &e;
    entries_.push_back(std::move(entry));
    const RoutineHandle handle{e.id};
    if (!step(e)) {
        finish(e);
        return {};
    }
    return handle;
}

bool RoutineScheduler::step(Entry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    if (auto error = e.handle.promise().error) {
        // An exception ends only this routine: it is logged here and reaches neither the caller of
        // start() nor the resume loop.
        e.handle.promise().error = nullptr;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            Log::error(e.owner->type_name() + ": routine" +
                       (e.name.empty() ? "" : " '" + e.name + "'") + " stopped: " + ex.what());
        } catch (...) {
            Log::error(e.owner->type_name() + ": routine stopped by an unknown error");
        }
        return false;
    }
    return !e.stopped && !e.handle.done();
}

void RoutineScheduler::finish(Entry& e) {
    if (e.handle) e.handle.destroy();
    e.handle = {};
    e.stopped = true;
    by_id_.erase(e.id);
    has_finished_ = true;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    auto it = by_id_.find(handle.id);
    if (it == by_id_.end()) return;
    Entry& e = *it->second;
    e.stopped = true;
    // A routine that stops itself is torn down once its step has returned.
    if (!e.running) finish(e);
}

void RoutineScheduler::stop_named(const Behaviour& owner, std::string_view name) {
    for (auto& e : entries_)
        if (!e->stopped && e->owner == &owner && e->name == name) stop({e->id});
}

void RoutineScheduler::stop_all(const Behaviour& owner) {
    for (auto& e : entries_)
        if (!e->stopped && e->owner == &owner) stop({e->id});
}

bool RoutineScheduler::running(RoutineHandle handle) const {
    return by_id_.count(handle.id) > 0;
}

bool RoutineScheduler::due(const Entry& e) const {
    const RoutineWait& w = e.handle.promise().wait;
    // A wait of 0 seconds begun in frame 10 is therefore due in frame 11 at the earliest.
    if (time_.frame_count() <= w.started_frame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameSeconds:
        case RoutineWait::Kind::RealSeconds:
            // If 60 frame times add up to 0.999999, a wait of 1 second still ends on that frame,
            // since 0.999999 + 0.00001 reaches 1.
            return clock(w.kind) - w.started_at + kWaitEpsilon >= w.seconds;
        case RoutineWait::Kind::Child:
            // A child that failed or was stopped releases its parent too. A child stands after its
            // parent in entries_, so when it ends inside resume_due() the parent goes on one frame
            // later.
            return !running({w.child});
        case RoutineWait::Kind::Until:
            return !w.until || w.until();
    }
    return true;
}

void RoutineScheduler::resume_due() {
    // Routines started while resuming have run their first step already; they wait for a later
    // frame.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || !e.handle) continue;
        bool is_due = false;
        try {
            is_due = due(e);
        } catch (const std::exception& ex) {
            Log::error(e.owner->type_name() + ": routine wait failed: " + ex.what());
            finish(e);
            continue;
        }
        if (is_due && !step(e)) finish(e);
    }
    compact();
}

void RoutineScheduler::compact() {
    if (!has_finished_) return;
    has_finished_ = false;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(),
                       [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->handle; }),
        entries_.end());
}

}  // namespace platform
