#pragma once
// Reads back the 16-bit stereo WAV files the program writes, for tests that listen to a run.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace test_audio {

struct Wav {
    int sample_rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;  // interleaved

    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
};

inline std::uint32_t read_u32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

/// The file's format and samples; nullopt when it is not a plain PCM WAV file whose sizes agree
/// with its length.
inline std::optional<Wav> read_wav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVEfmt ", 8) != 0 ||
        std::memcmp(bytes.data() + 36, "data", 4) != 0)
        return std::nullopt;
    const std::uint32_t data = read_u32(&bytes[40]);
    if (read_u32(&bytes[4]) != bytes.size() - 8 || data != bytes.size() - 44 ||
        bytes[20] != 1)  // integer PCM
        return std::nullopt;
    Wav w;
    w.channels = bytes[22];
    w.sample_rate = static_cast<int>(read_u32(&bytes[24]));
    w.bits = bytes[34];
    w.samples.resize(data / 2);
    for (std::size_t i = 0; i < w.samples.size(); ++i)
        w.samples[i] = static_cast<std::int16_t>(bytes[44 + 2 * i] | (bytes[45 + 2 * i] << 8));
    return w;
}

}  // namespace test_audio
