#pragma once
// A sound held in memory: interleaved stereo samples in -1..1 at one sample rate.

#include <cstddef>
#include <vector>

namespace platform {

/// Sample frames a second the engine mixes at.
inline constexpr int kAudioSampleRate = 48000;

struct AudioClip {
    int sample_rate = kAudioSampleRate;
    /// Left, right, left, right, ...
    std::vector<float> samples;

    /// Sample frames (one left and one right sample each).
    std::size_t frames() const { return samples.size() / 2; }
    /// Length in seconds.
    double seconds() const { return static_cast<double>(frames()) / sample_rate; }
    /// The largest absolute sample, 0 for silence.
    float peak() const;
};

}  // namespace platform
