#pragma once
// What a tween moves: an identity to kill tweens by, and optionally a liveness token so that a
// tween whose object has been destroyed is dropped quietly instead of writing to it.

#include <memory>

namespace platform {

struct TweenTarget {
    TweenTarget() = default;
    /// A target known only by its identity (any address); it never expires.
    TweenTarget(const void* target_id) : id(target_id) {}
    /// A target that is gone once `life_token` has expired.
    TweenTarget(const void* target_id, std::weak_ptr<const void> life_token)
        : id(target_id), life(std::move(life_token)), has_life(true) {}

    /// True when a liveness token was given and its owner has been destroyed.
    bool expired() const { return has_life && life.expired(); }

    const void* id = nullptr;
    std::weak_ptr<const void> life;
    bool has_life = false;
};

}  // namespace platform
