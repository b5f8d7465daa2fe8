#pragma once
// Mixes playing voices (one-shot sounds and looping music) into 16-bit stereo. Each voice plays
// on a bus, sound or music, whose volume scales all its voices. The mixer is advanced by whole
// blocks of sample frames and never reads a clock of its own: the same calls give the same
// samples.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

enum class AudioBus { Sound = 0, Music = 1 };

class Mixer {
  public:
    using VoiceId = std::uint64_t;

    explicit Mixer(int sample_rate = kAudioSampleRate) : sample_rate_(sample_rate) {}
    int sample_rate() const { return sample_rate_; }

    /// Makes `clip` playable as `name` (replacing a clip of that name).
    void add_clip(std::string name, std::shared_ptr<const AudioClip> clip);
    /// The clip called `name`, or nullptr.
    const AudioClip* clip(std::string_view name) const;

    /// Starts clip `name` on `bus` at frame `delay_frames` of the next mix, looping when `loop`,
    /// rising from silence over `fade_in_seconds`; 0 when there is no such clip.
    VoiceId play(std::string_view name, AudioBus bus, bool loop = false,
                 std::int64_t delay_frames = 0, float fade_in_seconds = 0.0f);
    /// Fades the voice out over `fade_seconds` (at once when 0) and drops it.
    void stop(VoiceId voice, float fade_seconds = 0.0f);
    /// True while the voice still sounds (or waits to start).
    bool playing(VoiceId voice) const;
    std::size_t voice_count() const { return voices_.size(); }

    /// Linear volume of a bus (1 full, 0 silent); a change glides over the next mixed block so
    /// that it does not click.
    void set_bus_gain(AudioBus bus, float gain);
    float bus_gain(AudioBus bus) const { return bus_target_[index(bus)]; }

    /// Mixes the next `frames` sample frames, appending 2 * `frames` samples (left, right) to
    /// `out`.
    void mix(std::size_t frames, std::vector<std::int16_t>& out);
    /// Advances the next `frames` sample frames as mix() would, without making samples.
    void skip(std::size_t frames);

  private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        AudioBus bus;
        bool loop;
        std::int64_t wait;       // frames before the first sample
        std::size_t at = 0;      // next frame of the clip
        float fade = 1.0f;       // current fade level
        float fade_step = 0.0f;  // change of the fade per frame (negative: fading out)
        bool stopping = false;
    };
    static std::size_t index(AudioBus bus) { return static_cast<std::size_t>(bus); }
    // Advances one voice by `frames`, adding it into `acc` when given (scaled per frame by the
    // bus gain, which moves from `gain_from` by `gain_step`); false once it has ended.
    bool run_voice(Voice& v, std::size_t frames, float* acc, float gain_from, float gain_step);
    void advance(std::size_t frames, float* acc);

    int sample_rate_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::vector<Voice> voices_;
    std::array<float, 2> bus_gain_{1.0f, 1.0f};
    std::array<float, 2> bus_target_{1.0f, 1.0f};
    VoiceId next_id_ = 1;
    std::vector<float> scratch_;
};

/// A mixed sample in -1..1 and beyond as a 16-bit sample: passes straight through up to a knee,
/// then bends softly towards full scale instead of clipping.
std::int16_t to_pcm16(float sample);

}  // namespace platform
