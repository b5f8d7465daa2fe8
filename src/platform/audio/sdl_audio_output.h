#pragma once
// The sound device, through SDL2: mixed blocks are queued on it as the frames are made.

#include <SDL.h>

#include <memory>

#include "platform/audio/audio_output.h"
#include "platform/core/result.h"

namespace platform {

class SdlAudioOutput : public AudioOutput {
  public:
    /// Opens the default device for 16-bit stereo at `sample_rate`; the error says why not
    /// (no device, no driver).
    static Result<std::unique_ptr<SdlAudioOutput>> open(int sample_rate);
    ~SdlAudioOutput() override;

    void write(const std::int16_t* samples, std::size_t frames) override;

  private:
    SdlAudioOutput(SDL_AudioDeviceID device, int sample_rate)
        : device_(device), sample_rate_(sample_rate) {}
    SDL_AudioDeviceID device_;
    int sample_rate_;
};

}  // namespace platform
