/*
 * Keeps the mixer level with the scene's unscaled clock. A sound is started with a delay counted
 * from the last mixed frame to the clock, and end_frame() then mixes or skips the frames that have
 * come due. Both steps measure from mixed_frames_, so it must grow by exactly what the mixer
 * advanced.
 */
#include "platform/audio/audio_module.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/log/event_log.h"

namespace platform {

AudioModule::AudioModule(Scene& scene, int sample_rate) : scene_(&scene), mixer_(sample_rate) {}

AudioModule* AudioModule::of(const Scene& scene) {
    return scene.module<AudioModule>();
}

std::int64_t AudioModule::clock_frame() const {
    return std::llround(scene_->time().unscaled_time() * mixer_.sample_rate());
}

std::int64_t AudioModule::delay_to_now() const {
    // With 48000 frames mixed and the clock at 48480, a new sound waits 480 frames.
    return std::max<std::int64_t>(clock_frame() - mixed_frames_, 0);
}

bool AudioModule::play(std::string_view name) {
    if (mixer_.play(name, AudioBus::Sound, false, delay_to_now()) == 0) return false;
    EventLog::write("sound", {{"name", std::string(name)}});
    return true;
}

bool AudioModule::play_music(std::string_view name, float fade_seconds) {
    if (music_voice_ != 0 && music_name_ == name && mixer_.playing(music_voice_)) return true;
    // Tested before stop_music() so that an unknown name leaves the current piece playing.
    if (mixer_.clip(name) == nullptr) return false;
    stop_music(fade_seconds);
    music_voice_ = mixer_.play(name, AudioBus::Music, true, delay_to_now(), fade_seconds);
    music_name_ = std::string(name);
    EventLog::write("sound", {{"name", music_name_}});
    return true;
}

void AudioModule::stop_music(float fade_seconds) {
    if (music_voice_ != 0) mixer_.stop(music_voice_, fade_seconds);
    music_voice_ = 0;
    music_name_.clear();
}

Status AudioModule::finish_output() {
    if (!output_) return Status::ok();
    Status s = output_->finish();
    output_.reset();
    return s;
}

void AudioModule::end_frame() {
    const std::int64_t due = clock_frame() - mixed_frames_;
    if (due <= 0) return;
    const auto frames = static_cast<std::size_t>(due);
    if (output_) {
        // mix() appends, so without this the previous block would be written again.
        block_.clear();
        mixer_.mix(frames, block_);
        output_->write(block_.data(), frames);
    } else {
        mixer_.skip(frames);
    }
    mixed_frames_ += due;
}

}  // namespace platform
