/*
 * Keeps a time-ordered queue of blade positions, adding at the back and dropping expired or
 * surplus samples from the front.
 */
#include "platform/render/blade_trail.h"

#include <algorithm>

namespace platform {

void BladeTrail::add_sample(Vec3 tip_world, Vec3 base_world, double time) {
    expire(time);
    if (!samples_.empty()) {
        const TrailSample& last = samples_.back();
        if (glm::distance(last.tip, tip_world) < min_step &&
            glm::distance(last.base, base_world) < min_step)
            return;
        // Reached when the blade has moved enough, so a repeated instant keeps the later position.
        if (last.time >= time) samples_.pop_back();
    }
    samples_.push_back({tip_world, base_world, time});
    while (samples_.size() > std::max<std::size_t>(max_samples, 2)) samples_.pop_front();
}

// Checking the front is enough because the oldest sample is there.
void BladeTrail::expire(double now) {
    while (!samples_.empty() && now - samples_.front().time >= lifetime) samples_.pop_front();
}

float BladeTrail::age_share(const TrailSample& s, double now) const {
    if (lifetime <= 0.0f) return 1.0f;
    return std::clamp(static_cast<float>((now - s.time) / lifetime), 0.0f, 1.0f);
}

}  // namespace platform
