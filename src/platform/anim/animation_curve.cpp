/*
 * Sorts keyframes by time at construction, then evaluates by blending the two keys around the
 * requested time. The search relies on that order without checking it, so code that changes the
 * public keys must keep them sorted.
 */
#include "platform/anim/animation_curve.h"

#include <algorithm>

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {
    // Stable, so keys sharing a time keep their given order and form a step.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::linear(float time_start, float value_start, float time_end,
                                      float value_end) {
    const float span = time_end - time_start;
    const float slope = span != 0.0f ? (value_end - value_start) / span : 0.0f;
    return AnimationCurve(
        {{time_start, value_start, slope, slope}, {time_end, value_end, slope, slope}});
}

float AnimationCurve::evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The returns above leave t between the outer keys, so both neighbours exist.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float s = (t - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // Cubic Hermite basis; tangents are slopes per second, so they scale by the span.
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // For linear(0, 0, 2, 10) at t = 1, s is 0.5 and the tangent terms cancel: 1.25 + 5 - 1.25 =
    // 5.
    return h00 * a.value + h10 * span * a.out_tangent + h01 * b.value + h11 * span * b.in_tangent;
}

}  // namespace platform
