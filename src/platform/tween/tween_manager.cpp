/*
 * Turns each request for a tween into a record in a shared pool and returns a handle made from
 * that pool and the record's id. The creating calls check their input first and return an empty
 * handle when it can't be used, so a bad call leaves no record behind. Plain moves store a packed
 * end value, while punches and shakes store a list of offsets worked out up front. Start values
 * are not read here: the getter is only stored. The other calls pass straight to the pool, and
 * those that may run game code hold their own reference to it meanwhile.
 */
#include "platform/tween/tween_manager.h"

#include <cmath>
#include <string>

#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/tween/tween_core.h"
#include "platform/tween/vibration.h"

namespace platform {
namespace {

using detail::RecordKind;
using detail::TweenCore;
using detail::TweenId;

// Tests both functions before anything is created, since the value code later calls them without
// checking. An empty one is logged under the name in `what`.
template <typename T>
bool usable(const TweenGetter<T>& get, const TweenSetter<T>& set, const char* what) {
    if (get && set) return true;
    Log::error(std::string("tween: ") + what + " needs both a getter and a setter; no tween made");
    return false;
}

// Creates the record first and fills it in afterwards, so the pool needs to know nothing of value
// types. A negative or non-finite duration becomes 0 here, which makes the tween write its end at
// once when it is applied.
template <typename T>
TweenId make_value(TweenCore& core, TweenTarget target, TweenGetter<T> get, TweenSetter<T> set,
                   Vec4 end, float duration) {
    const TweenId id = core.create(RecordKind::Value, std::move(target),
                                   detail::checked_seconds(duration, "duration"));
    // The record was created just above and no game code has run since, so the lookup can't give
    // null.
    detail::Record& r = *core.find(id);
    // Assigning a typed getter and setter also selects the variant alternative, and that
    // alternative is the only record of the value's type. Both must be of the same T.
    r.get = std::move(get);
    r.set = std::move(set);
    r.end = end;
    return id;
}

// Takes a duration that has already been checked, because the callers need the checked value to
// build the path as well. `end` stays unset: a path is written as offsets from the start value.
TweenId make_path(TweenCore& core, TweenTarget target, TweenGetter<Vec3> get, TweenSetter<Vec3> set,
                  std::vector<Vec3> path, float duration) {
    const TweenId id = core.create(RecordKind::Path, std::move(target), duration);
    detail::Record& r = *core.find(id);
    r.get = std::move(get);
    r.set = std::move(set);
    r.path = std::move(path);
    return id;
}

// Clamps a negative swing rate to 0 with a warning, so the tween is still made; compare usable(),
// which refuses.
int checked_vibrato(int vibrato) {
    if (vibrato >= 0) return vibrato;
    Log::warning("tween: vibrato must be >= 0 swings a second, got " + std::to_string(vibrato) +
                 "; using 0");
    return 0;
}

}  // namespace

TweenManager::TweenManager() : core_(std::make_shared<TweenCore>()) {}

// Drops only the manager's own reference. A pool in the middle of an update or a kill lives on
// until that call's local copy goes.
TweenManager::~TweenManager() = default;

void TweenManager::update(float scaled_dt, float unscaled_dt) {
    // Held for the whole update, so a callback that destroys this manager (a scene change)
    // does not pull the pool from under the loop.
    const std::shared_ptr<TweenCore> core = core_;
    core->update(scaled_dt, unscaled_dt);
}

Tween TweenManager::to(TweenTarget target, TweenGetter<float> get, TweenSetter<float> set,
                       float end, float duration) {
    if (!usable(get, set, "to()")) return {};
    return {core_, make_value(*core_, std::move(target), std::move(get), std::move(set),
                              Vec4(end, 0.0f, 0.0f, 0.0f), duration)};
}

Tween TweenManager::to(TweenTarget target, TweenGetter<Vec2> get, TweenSetter<Vec2> set, Vec2 end,
                       float duration) {
    if (!usable(get, set, "to()")) return {};
    return {core_, make_value(*core_, std::move(target), std::move(get), std::move(set),
                              Vec4(end, 0.0f, 0.0f), duration)};
}

Tween TweenManager::to(TweenTarget target, TweenGetter<Vec3> get, TweenSetter<Vec3> set, Vec3 end,
                       float duration) {
    if (!usable(get, set, "to()")) return {};
    return {core_, make_value(*core_, std::move(target), std::move(get), std::move(set),
                              Vec4(end, 0.0f), duration)};
}

Tween TweenManager::to(TweenTarget target, TweenGetter<Vec4> get, TweenSetter<Vec4> set, Vec4 end,
                       float duration) {
    if (!usable(get, set, "to()")) return {};
    return {core_,
            make_value(*core_, std::move(target), std::move(get), std::move(set), end, duration)};
}

Tween TweenManager::to(TweenTarget target, TweenGetter<Quat> get, TweenSetter<Quat> set, Quat end,
                       float duration) {
    if (!usable(get, set, "to()")) return {};
    const float len = glm::length(end);
    // Written as a negated comparison so that NaN fails it too; infinity is caught by the second
    // test. Both must come before the division below.
    if (!(len > 1e-6f) || !std::isfinite(len)) {
        Log::error("tween: to() was given a zero or non-finite end rotation; no tween made");
        return {};
    }
    // Only a rotation that is clearly off unit length is rescaled, so a given end lands as is.
    if (std::abs(len - 1.0f) > 1e-4f) end /= len;
    // Packed by hand as x, y, z, w, the order as_quat() reads back.
    return {core_, make_value(*core_, std::move(target), std::move(get), std::move(set),
                              Vec4(end.x, end.y, end.z, end.w), duration)};
}

Tween TweenManager::punch(TweenTarget target, TweenGetter<Vec3> get, TweenSetter<Vec3> set,
                          Vec3 punch, float duration, int vibrato, float elasticity) {
    if (!usable(get, set, "punch()")) return {};
    // Must come before the path is built, as the path and the record have to agree on one
    // duration.
    duration = detail::checked_seconds(duration, "duration");
    auto path = detail::punch_path(punch, duration, checked_vibrato(vibrato), elasticity);
    return {core_, make_path(*core_, std::move(target), std::move(get), std::move(set),
                             std::move(path), duration)};
}

Tween TweenManager::shake(TweenTarget target, TweenGetter<Vec3> get, TweenSetter<Vec3> set,
                          float duration, float strength, int vibrato, float randomness,
                          bool fade_out) {
    // Uses the same strength on all three axes.
    return shake(std::move(target), std::move(get), std::move(set), duration, Vec3(strength),
                 vibrato, randomness, fade_out);
}

Tween TweenManager::shake(TweenTarget target, TweenGetter<Vec3> get, TweenSetter<Vec3> set,
                          float duration, Vec3 strength, int vibrato, float randomness,
                          bool fade_out) {
    if (!usable(get, set, "shake()")) return {};
    duration = detail::checked_seconds(duration, "duration");
    // The random draws happen now, once, so the shake is fixed at creation and later loops replay
    // the same offsets.
    auto path = detail::shake_path(strength, duration, checked_vibrato(vibrato), randomness,
                                   fade_out, Random::global());
    return {core_, make_path(*core_, std::move(target), std::move(get), std::move(set),
                             std::move(path), duration)};
}

Sequence TweenManager::sequence() {
    // Starts with no target and zero length.
    return {core_, core_->create(RecordKind::Sequence, TweenTarget{}, 0.0f)};
}

// Completing a tween runs its completion callback, which may destroy this manager; the local copy
// keeps the pool alive until the call returns, as in update().
void TweenManager::kill_target(const void* target, bool complete) {
    const std::shared_ptr<TweenCore> core = core_;
    core->kill_target(target, complete);
}

void TweenManager::kill_all(bool complete) {
    const std::shared_ptr<TweenCore> core = core_;
    core->kill_all(complete);
}

void TweenManager::kill_id(std::string_view name, bool complete) {
    const std::shared_ptr<TweenCore> core = core_;
    core->kill_id(name, complete);
}

// Reads a counter and runs no callbacks, so no local reference is needed.
int TweenManager::count() const {
    return core_->count();
}

int TweenManager::active_for(const void* target) const {
    return core_->active_for(target);
}

}  // namespace platform
