#pragma once
// A curve of keyframes with tangents, evaluated by cubic Hermite interpolation and held at its
// first and last key outside them; authored for turntables and the like.

#include <vector>

namespace dojo {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    /// The curve's value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

    /// Keys in time order.
    std::vector<Keyframe> keys;
};

}  // namespace dojo
