#include "platform/audio/sdl_audio_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace platform {

namespace {

// Sound queued beyond this (seconds) is dropped: the device has fallen behind the game, and
// waiting longer would only delay every sound after it.
constexpr double kMostQueuedSeconds = 0.15;
// Silence queued first, so that a late frame does not starve the device at once.
constexpr double kCushionSeconds = 0.05;

// Some audio libraries under SDL (ALSA's among them) print their own complaints to standard
// error while a device is looked for; SDL's error text says the same in one line. Standard error
// is pointed at /dev/null while this lives.
class QuietStandardError {
  public:
    QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_;
};

}  // namespace

Result<std::unique_ptr<SdlAudioOutput>> SdlAudioOutput::open(int sample_rate) {
    using Opened = Result<std::unique_ptr<SdlAudioOutput>>;
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Opened::fail(SDL_GetError());
    SDL_AudioSpec want{};
    want.freq = sample_rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // fed with SDL_QueueAudio
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Opened::fail(why.empty() ? "no device" : why);
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(device, sample_rate));
    const std::vector<std::int16_t> cushion(
        2 * static_cast<std::size_t>(kCushionSeconds * sample_rate), 0);
    SDL_QueueAudio(device, cushion.data(), static_cast<Uint32>(cushion.size() * 2));
    SDL_PauseAudioDevice(device, 0);
    return Opened::ok(std::move(out));
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::write(const std::int16_t* samples, std::size_t frames) {
    const double queued = SDL_GetQueuedAudioSize(device_) / (4.0 * sample_rate_);
    if (queued > kMostQueuedSeconds) return;
    SDL_QueueAudio(device_, samples, static_cast<Uint32>(frames * 4));
}

}  // namespace platform
