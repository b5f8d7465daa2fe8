#pragma once
// A curve of keyframes with tangents, evaluated by cubic Hermite interpolation and held at its
// first and last key outside them; authored for turntables and the like.

#include <vector>

namespace platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float in_tangent = 0.0f;   // slope arriving at the key
    float out_tangent = 0.0f;  // slope leaving the key
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (time_start, value_start) to (time_end, value_end).
    static AnimationCurve linear(float time_start, float value_start, float time_end,
                                 float value_end);

    /// The curve's value at `time`; 0 for a curve without keys.
    float evaluate(float time) const;

    /// Keys in time order.
    std::vector<Keyframe> keys;
};

}  // namespace platform
