#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr std::size_t kControlFrames = 16;

// The synthesiser's own noise: xorshift32, so that no sound ever draws from the game's generator.
class SynthNoise {
  public:
    explicit SynthNoise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    // A value in -1..1.
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

  private:
    std::uint32_t state_;
};

// The envelope: a straight rise, a flat top, then a fall that is exponential in shape and
// reaches exact silence at its end. Stepped frame by frame.
class Envelope {
  public:
    Envelope(const Tone& tone, int sample_rate)
        : rise_(static_cast<std::size_t>(std::lround(tone.attack * sample_rate))),
          top_(rise_ + static_cast<std::size_t>(std::lround(tone.hold * sample_rate))),
          fall_(static_cast<std::size_t>(std::lround(tone.decay * sample_rate))),
          fall_step_(fall_ > 0 ? std::exp(-4.0 / static_cast<double>(fall_)) : 0.0) {}
    float next() {
        const std::size_t i = at_++;
        if (i < rise_) return static_cast<float>(static_cast<double>(i) / rise_);
        if (i < top_) return 1.0f;
        const std::size_t into = i - top_;
        if (into >= fall_) return 0.0f;
        const double level = falling_ * (1.0 - static_cast<double>(into) / fall_);
        falling_ *= fall_step_;
        return static_cast<float>(level);
    }

  private:
    std::size_t rise_, top_, fall_;
    double fall_step_;
    double falling_ = 1.0;
    std::size_t at_ = 0;
};

// Frames from a sound's start to the layer's last, silent, frame.
std::size_t tone_end_frame(const Tone& tone, int sample_rate) {
    auto frames_of = [sample_rate](float seconds) {
        return static_cast<std::size_t>(std::lround(seconds * sample_rate));
    };
    return frames_of(tone.delay) + frames_of(tone.attack) + frames_of(tone.hold) +
           frames_of(tone.decay) + 1;
}

// Factor of a one-pole filter for cutoff `hz`.
float one_pole_factor(float hz, int sample_rate) {
    return static_cast<float>(1.0 - std::exp(-kTwoPi * hz / sample_rate));
}

// sin(2 pi turns) for turns in 0..1, from its series over a quarter turn: within 1e-7, far
// below what 16-bit samples can show, at a fraction of the library's cost, and the same on
// every build.
float sine_of_turns(double turns) {
    double t = 0.5 - turns;  // sin(2 pi turns) = sin(2 pi t), t in -0.5..0.5
    if (t > 0.25) t = 0.5 - t;
    if (t < -0.25) t = -0.5 - t;
    const double x = kTwoPi * t;
    const double x2 = x * x;
    return static_cast<float>(
        x * (1.0 + x2 * (-1.0 / 6 +
                         x2 * (1.0 / 120 + x2 * (-1.0 / 5040 +
                                                 x2 * (1.0 / 362880 + x2 * (-1.0 / 39916800)))))));
}

float oscillator(Waveform wave, double phase, SynthNoise& noise) {
    switch (wave) {
        case Waveform::Sine:
            return sine_of_turns(phase);
        case Waveform::Triangle:
            return static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
        case Waveform::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
        case Waveform::Noise:
            return noise.next();
    }
    return 0.0f;
}

// Adds `tone` into the stereo buffer `out` from frame `start`; past the end it wraps to the
// start when `wrap`, and is cut off otherwise.
void add_tone(const Tone& tone, int sample_rate, std::uint32_t seed, std::size_t start, bool wrap,
              std::vector<float>& out) {
    const std::size_t buffer_frames = out.size() / 2;
    if (buffer_frames == 0) return;
    const double sounding = static_cast<double>(tone.attack) + tone.hold + tone.decay;
    const auto frames = static_cast<std::size_t>(std::ceil(sounding * sample_rate));
    const std::size_t first =
        start + static_cast<std::size_t>(std::lround(tone.delay * sample_rate));
    SynthNoise noise(seed);
    // Equal power across the two sides.
    const double angle = (std::clamp(tone.pan, -1.0f, 1.0f) + 1.0f) * kTwoPi / 8.0;
    const float left = static_cast<float>(std::cos(angle) * std::sqrt(2.0));
    const float right = static_cast<float>(std::sin(angle) * std::sqrt(2.0));
    const double pitch_ratio = tone.end_hz / std::max(tone.start_hz, 1.0f);
    const double cutoff_ratio =
        tone.lowpass_start_hz > 0.0f
            ? std::max(tone.lowpass_end_hz, 1.0f) / static_cast<double>(tone.lowpass_start_hz)
            : 1.0;
    const float highpass =
        tone.highpass_hz > 0.0f ? one_pole_factor(tone.highpass_hz, sample_rate) : 0.0f;
    // Glides are exponential: each frame multiplies the pitch and the cutoff by a fixed step.
    const double along_step = sounding > 0.0 ? 1.0 / (sounding * sample_rate) : 0.0;
    const double pitch_step = std::pow(pitch_ratio, along_step);
    const double cutoff_step = std::pow(cutoff_ratio, along_step);
    double hz = tone.start_hz;
    double cutoff = tone.lowpass_start_hz;
    Envelope envelope(tone, sample_rate);
    double phase = 0.0;
    float lowpassed = 0.0f, below_highpass = 0.0f;
    // The vibrato and the low-pass factor move slowly: worked out once every kControlFrames
    // (a third of a millisecond), they cost a sixteenth of what they cost frame by frame.
    double vibrato = 1.0;
    float lowpass = 0.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        if (i % kControlFrames == 0) {
            if (tone.vibrato_semitones != 0.0f) {
                const double t = static_cast<double>(i) / sample_rate;
                vibrato = std::pow(
                    2.0, tone.vibrato_semitones / 12.0 * std::sin(kTwoPi * tone.vibrato_hz * t));
            }
            if (tone.lowpass_start_hz > 0.0f) {
                // 1 - e^-x, close enough to x - x^2/2 for the small factors of audible cutoffs.
                const double x = kTwoPi * cutoff / sample_rate;
                lowpass = static_cast<float>(x < 0.05 ? x - x * x / 2.0 : 1.0 - std::exp(-x));
            }
        }
        float sample = oscillator(tone.wave, phase, noise);
        phase += hz * vibrato / sample_rate;
        phase -= std::floor(phase);
        hz *= pitch_step;
        if (tone.lowpass_start_hz > 0.0f) {
            lowpassed += lowpass * (sample - lowpassed);
            sample = lowpassed;
            cutoff *= cutoff_step;
        }
        if (highpass > 0.0f) {
            below_highpass += highpass * (sample - below_highpass);
            sample -= below_highpass;
        }
        const float level = sample * envelope.next() * tone.gain;
        std::size_t at = first + i;
        if (at >= buffer_frames) {
            if (!wrap) break;
            at %= buffer_frames;
        }
        out[2 * at] += level * left;
        out[2 * at + 1] += level * right;
    }
}

void scale_to_peak(AudioClip& clip, float peak) {
    const float loudest = clip.peak();
    if (loudest <= 0.0f) return;
    const float factor = peak / loudest;
    for (float& s : clip.samples) s *= factor;
}

// A seed for layer `layer` of note `step`, so that repeated notes do not share one noise.
std::uint32_t layer_seed(std::size_t layer, std::size_t step) {
    return static_cast<std::uint32_t>(0x51ed2701u + layer * 7919u + step * 104729u);
}

}  // namespace

float AudioClip::peak() const {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    return loudest;
}

float note_hz(float note) {
    return static_cast<float>(440.0 * std::pow(2.0, (note - 69.0) / 12.0));
}

AudioClip synthesize(const SoundRecipe& recipe, int sample_rate) {
    AudioClip clip;
    clip.sample_rate = sample_rate;
    std::size_t frames = 0;
    for (const Tone& tone : recipe.tones)
        frames = std::max(frames, tone_end_frame(tone, sample_rate));
    clip.samples.assign(2 * frames, 0.0f);
    for (std::size_t i = 0; i < recipe.tones.size(); ++i)
        add_tone(recipe.tones[i], sample_rate, layer_seed(i, 0), 0, false, clip.samples);
    scale_to_peak(clip, recipe.peak);
    return clip;
}

AudioClip compose(const MusicRecipe& recipe, int sample_rate) {
    AudioClip clip;
    clip.sample_rate = sample_rate;
    const auto frames = static_cast<std::size_t>(std::llround(recipe.seconds() * sample_rate));
    clip.samples.assign(2 * frames, 0.0f);
    const double step_seconds = recipe.seconds() / std::max(recipe.steps, 1);
    for (std::size_t k = 0; k < recipe.tracks.size(); ++k) {
        const MusicTrack& track = recipe.tracks[k];
        if (track.notes.empty()) continue;
        for (int step = 0; step < recipe.steps; ++step) {
            const auto s = static_cast<std::size_t>(step);
            const int note = track.notes[s % track.notes.size()];
            if (note == MusicTrack::kRest) continue;
            Tone tone = track.tone;
            tone.start_hz = note_hz(static_cast<float>(note));
            tone.end_hz = note_hz(static_cast<float>(note) + track.glide_semitones);
            const auto start =
                static_cast<std::size_t>(std::llround(step * step_seconds * sample_rate));
            add_tone(tone, sample_rate, layer_seed(k, s), start, true, clip.samples);
        }
    }
    scale_to_peak(clip, recipe.peak);
    return clip;
}

}  // namespace platform
