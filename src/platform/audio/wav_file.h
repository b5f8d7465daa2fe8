#pragma once
// 16-bit stereo WAV files. A file is written beside its destination under a temporary name and
// renamed over it only once complete, so a failed or interrupted write never leaves a half file
// in its place.

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_output.h"
#include "platform/core/result.h"

namespace platform {

class WavFileOutput : public AudioOutput {
  public:
    /// Opens the temporary file beside `path`; one clear error when it cannot.
    static Result<std::unique_ptr<WavFileOutput>> open(const std::filesystem::path& path,
                                                       int sample_rate = kAudioSampleRate);
    ~WavFileOutput() override;

    void write(const std::int16_t* samples, std::size_t frames) override;
    /// Completes the header and renames the file into place; on a fault the temporary file is
    /// removed and the error names the file.
    Status finish() override;

  private:
    WavFileOutput(std::filesystem::path path, std::filesystem::path temporary, std::FILE* file,
                  int sample_rate);
    void fail(const std::string& why);

    std::filesystem::path path_, temporary_;
    std::FILE* file_;
    int sample_rate_;
    std::uint64_t data_bytes_ = 0;
    std::string error_;
};

/// Writes `clip` as a 16-bit stereo WAV file (through the same converter as the mixer's output).
Status write_wav_file(const std::filesystem::path& path, const AudioClip& clip);

}  // namespace platform
