/*
 * Streams 16-bit stereo samples into a temporary file and turns it into a finished WAV file at the
 * end. open() writes a header that claims no samples, write() appends blocks and adds up their
 * bytes, and finish() goes back to rewrite the header with the real total before the rename. The
 * first error is kept and makes later writes do nothing, so a caller learns of it from finish().
 * write_wav_file() runs the whole sequence for one clip.
 */
#include "platform/audio/wav_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/audio/mixer.h"

namespace platform {

namespace {

constexpr std::size_t kWavHeaderBytes = 44;
// The RIFF sizes are 32-bit: the data may take what is left of 4 GiB after the header.
constexpr std::uint64_t kMaxWavDataBytes =
    std::numeric_limits<std::uint32_t>::max() - (kWavHeaderBytes - 8);

// Stores the low byte first whatever the machine's own byte order, as WAV needs: 44100 (0xAC44)
// becomes 44 AC 00 00.
void put_u32(std::array<unsigned char, kWavHeaderBytes>& h, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) h[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

void put_u16(std::array<unsigned char, kWavHeaderBytes>& h, std::size_t at, std::uint16_t v) {
    h[at] = static_cast<unsigned char>(v);
    h[at + 1] = static_cast<unsigned char>(v >> 8);
}

// The header of a 16-bit stereo PCM file holding `data_bytes` of samples.
std::array<unsigned char, kWavHeaderBytes> wav_header(int sample_rate, std::uint64_t data_bytes) {
    std::array<unsigned char, kWavHeaderBytes> h{};
    std::memcpy(h.data(), "RIFF", 4);
    // The RIFF size leaves out its own tag and itself, 8 bytes: 1000 bytes of samples give 1036.
    put_u32(h, 4, static_cast<std::uint32_t>(data_bytes + kWavHeaderBytes - 8));
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    put_u32(h, 16, 16);  // the format chunk's size
    put_u16(h, 20, 1);   // integer PCM
    put_u16(h, 22, 2);   // channels
    put_u32(h, 24, static_cast<std::uint32_t>(sample_rate));
    put_u32(h, 28, static_cast<std::uint32_t>(sample_rate) * 4);  // bytes a second
    put_u16(h, 32, 4);                                            // bytes a frame
    put_u16(h, 34, 16);                                           // bits a sample
    std::memcpy(h.data() + 36, "data", 4);
    put_u32(h, 40, static_cast<std::uint32_t>(data_bytes));
    return h;
}

}  // namespace

Result<std::unique_ptr<WavFileOutput>> WavFileOutput::open(const std::filesystem::path& path,
                                                           int sample_rate) {
    // mkstemp overwrites the six X's in place, so `pattern` then holds the real temporary name.
    // Staying in the destination's directory keeps the later rename within one file system.
    std::string pattern = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return Result<std::unique_ptr<WavFileOutput>>::fail(
            "cannot write the sound file " + path.string() + " (" + std::strerror(errno) + ")");
    // mkstemp makes the file private; the finished file gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    // On success the stream owns `fd` and fclose closes it; on failure the descriptor must still
    // be closed by hand.
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        ::close(fd);
        ::unlink(pattern.c_str());
        return Result<std::unique_ptr<WavFileOutput>>::fail("cannot write the sound file " +
                                                            path.string());
    }
    std::unique_ptr<WavFileOutput> out(new WavFileOutput(path, pattern, file, sample_rate));
    const auto header = wav_header(sample_rate, 0);
    // A header that cannot be written does not fail open(): the error is stored and comes out of
    // finish().
    if (std::fwrite(header.data(), 1, header.size(), file) != header.size())
        out->fail(std::strerror(errno));
    return Result<std::unique_ptr<WavFileOutput>>::ok(std::move(out));
}

WavFileOutput::WavFileOutput(std::filesystem::path path, std::filesystem::path temporary,
                             std::FILE* file, int sample_rate)
    : path_(std::move(path)),
      temporary_(std::move(temporary)),
      file_(file),
      sample_rate_(sample_rate) {}

// finish() clears file_ even when it fails, so this acts only on an output that was never
// finished.
WavFileOutput::~WavFileOutput() {
    // Never finished: nothing half-written stays behind.
    if (file_) {
        std::fclose(file_);
        ::unlink(temporary_.c_str());
    }
}

void WavFileOutput::fail(const std::string& why) {
    if (error_.empty()) error_ = why;
}

void WavFileOutput::write(const std::int16_t* samples, std::size_t frames) {
    if (!file_ || !error_.empty() || frames == 0) return;
    const std::uint64_t bytes = static_cast<std::uint64_t>(frames) * 4;
    // Checked before anything is written, so a block that does not fit is refused whole and the
    // header's 32-bit sizes cannot wrap.
    if (data_bytes_ + bytes > kMaxWavDataBytes) {
        fail("the run's sound is longer than a WAV file can hold (4 GiB)");
        return;
    }
    std::vector<unsigned char> little(static_cast<std::size_t>(bytes));
    for (std::size_t i = 0; i < frames * 2; ++i) {
        // Going through unsigned keeps the two's complement bits: -2 becomes 0xFFFE, stored as FE
        // FF.
        const auto v = static_cast<std::uint16_t>(samples[i]);
        little[2 * i] = static_cast<unsigned char>(v);
        little[2 * i + 1] = static_cast<unsigned char>(v >> 8);
    }
    if (std::fwrite(little.data(), 1, little.size(), file_) != little.size()) {
        fail(std::strerror(errno));
        return;
    }
    data_bytes_ += bytes;
}

Status WavFileOutput::finish() {
    if (!file_) return Status::fail("the sound file " + path_.string() + " was already finished");
    if (error_.empty()) {
        const auto header = wav_header(sample_rate_, data_bytes_);
        // The data must reach the disk before the rename, or a crash could leave the final name on
        // an incomplete file.
        if (std::fseek(file_, 0, SEEK_SET) != 0 ||
            std::fwrite(header.data(), 1, header.size(), file_) != header.size() ||
            std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0)
            fail(std::strerror(errno));
    }
    // Closed even after an earlier error, to release the stream. Closing can itself fail, and the
    // stream is unusable either way, so file_ is cleared regardless.
    if (std::fclose(file_) != 0) fail(std::strerror(errno));
    file_ = nullptr;
    // The rename replaces an existing file in one step; after any error it is skipped and the old
    // file stays as it was.
    if (error_.empty() && std::rename(temporary_.c_str(), path_.c_str()) != 0)
        fail(std::strerror(errno));
    if (!error_.empty()) {
        ::unlink(temporary_.c_str());
        return Status::fail("the sound file " + path_.string() +
                            " could not be written: " + error_);
    }
    return Status::ok();
}

Status write_wav_file(const std::filesystem::path& path, const AudioClip& clip) {
    auto out = WavFileOutput::open(path, clip.sample_rate);
    if (!out) return Status::fail(out.error());
    std::vector<std::int16_t> pcm;
    pcm.reserve(clip.samples.size());
    for (float s : clip.samples) pcm.push_back(to_pcm16(s));
    (*out)->write(pcm.data(), clip.frames());
    return (*out)->finish();
}

}  // namespace platform
