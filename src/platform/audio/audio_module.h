#pragma once
// Sound in the scene: sounds and music start by name, each start writes a "sound" line to the
// event log, and at the end of every frame the mixer is advanced to the scene's clock (real
// time, which a paused game keeps) and its block handed to the output. A sound started during a
// frame begins exactly at that frame's time on the output's timeline.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/core/scene_module.h"

namespace platform {

class Scene;

class AudioModule : public SceneModule {
  public:
    explicit AudioModule(Scene& scene, int sample_rate = kAudioSampleRate);

    /// The audio module of `scene`, or nullptr when it has none.
    static AudioModule* of(const Scene& scene);

    Mixer& mixer() { return mixer_; }
    const Mixer& mixer() const { return mixer_; }

    /// Starts the one-shot sound `name` now on the sound bus; false (and nothing logged) when
    /// there is no clip of that name.
    bool play(std::string_view name);
    /// Loops the piece `name` on the music bus from now, fading out the piece before it over
    /// `fade_seconds`; the piece already playing simply plays on. False for an unknown name.
    bool play_music(std::string_view name, float fade_seconds = 0.4f);
    /// Fades the music out over `fade_seconds`.
    void stop_music(float fade_seconds = 0.4f);
    /// The piece playing now, "" for none.
    const std::string& music() const { return music_name_; }

    /// Linear volume of a bus, 0..1.
    void set_volume(AudioBus bus, float gain) { mixer_.set_bus_gain(bus, gain); }

    /// Sends the mix to `output` from now on (nullptr: the mix advances unheard).
    void set_output(std::unique_ptr<AudioOutput> output) { output_ = std::move(output); }
    AudioOutput* output() const { return output_.get(); }
    /// Ends the output (a file is completed) and drops it; the output's fault, if any.
    Status finish_output();

    /// Sample frames mixed since the scene started.
    std::int64_t mixed_frames() const { return mixed_frames_; }

    void end_frame() override;

  private:
    // The sample frame of the scene's clock now.
    std::int64_t clock_frame() const;
    // Frames from the mixer's position to now: a sound started now waits this long.
    std::int64_t delay_to_now() const;

    Scene* scene_;
    Mixer mixer_;
    std::unique_ptr<AudioOutput> output_;
    std::int64_t mixed_frames_ = 0;
    Mixer::VoiceId music_voice_ = 0;
    std::string music_name_;
    std::vector<std::int16_t> block_;
};

}  // namespace platform
