// What a run sounds like, heard through its WAV file: a seeded fight played by the built-in
// player with the music off. Every kill and coin sound starts in the file within a frame of its
// "sound" line, each kill's line falls in the frame of that kill, and where nothing sounds the
// file is exactly silent.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../wav_reader.h"
#include "game/player_settings.h"
#include "game/sound_names.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/wav_file.h"
#include "scene_fixture.h"

namespace dojo::testing {
namespace {

constexpr int kRate = platform::kAudioSampleRate;
constexpr int kFrameSamples = kRate / 60;

// The lag (sample frames) within ±`reach` at which `clip`'s opening best matches the file from
// `start`, and how well (normalised correlation, 1 a perfect match).
struct Match {
    long lag = 0;
    double score = -1.0;
};
Match best_match(const test_audio::Wav& wav, const platform::AudioClip& clip, long start,
                 long reach) {
    const long length = std::min<long>(static_cast<long>(clip.frames()), kRate / 40);
    double clip_energy = 0.0;
    for (long i = 0; i < 2 * length; ++i) clip_energy += clip.samples[i] * clip.samples[i];
    Match best;
    for (long lag = -reach; lag <= reach; ++lag) {
        const long from = start + lag;
        if (from < 0 || from + length > static_cast<long>(wav.frames())) continue;
        double dot = 0.0, energy = 0.0;
        for (long i = 0; i < 2 * length; ++i) {
            const double s = wav.samples[2 * from + i];
            dot += s * clip.samples[i];
            energy += s * s;
        }
        const double score = energy > 0.0 ? dot / std::sqrt(energy * clip_energy) : 0.0;
        if (score > best.score) best = {lag, score};
    }
    return best;
}

class AudioTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Lines stamped with the scene's clock, as in a run of the program.
        platform::EventLog::set_clock([this] { return scene_.time().unscaled_time(); });
        wav_file_ = std::filesystem::temp_directory_path() /
                    ("dojo-audio-test-" + std::to_string(::getpid()) + ".wav");
    }
    void TearDown() override {
        std::filesystem::remove(wav_file_);
        platform::EventLog::set_clock(nullptr);
        SceneTest::TearDown();
    }
    std::filesystem::path wav_file_;
};

TEST_F(AudioTest, KillAndCoinSoundsStartWithTheirLinesAndSilenceIsExact) {
    store_->set_int(PlayerSettings::kMusicVolumeKey, 0);
    build();
    auto* audio = platform::AudioModule::of(scene_);
    ASSERT_NE(audio, nullptr);
    auto out = platform::WavFileOutput::open(wav_file_, kRate);
    ASSERT_TRUE(out) << out.error();
    audio->set_output(std::move(*out));

    // A second on the menu, then one fight played out, frame by frame, noting when kills fall.
    run_for(1.0f);
    app::Autoplayer player(scene_, 1);
    std::vector<double> kill_frames;
    for (int frame = 0; frame < 60 * 120 && !player.finished(); ++frame) {
        // The lifetime count: the fight's own is cleared in the frame the fight ends.
        const int kills_before = store_->get_int(ProgressStore::kLifetimeKills);
        player.before_frame();
        step_frame();
        for (int k = kills_before; k < store_->get_int(ProgressStore::kLifetimeKills); ++k)
            kill_frames.push_back(scene_.time().unscaled_time());
    }
    ASSERT_TRUE(player.finished()) << "the fight ends within two minutes";
    ASSERT_TRUE(audio->finish_output());
    const auto wav = test_audio::read_wav(wav_file_);
    ASSERT_TRUE(wav);
    ASSERT_EQ(wav->sample_rate, kRate);
    ASSERT_EQ(wav->channels, 2);
    EXPECT_EQ(static_cast<std::int64_t>(wav->frames()), audio->mixed_frames());

    const auto lines = platform::EventLog::lines("sound");
    auto is_music = [](const std::string& name) {
        return name == sounds::kMenuMusic || name == sounds::kFightMusic;
    };
    // What the file must hold: every sound's clip from its line's time on, and nothing else
    // (the music is off).
    std::vector<float> expected(wav->samples.size(), 0.0f);
    for (const auto& line : lines) {
        const std::string name = line["name"];
        if (is_music(name)) continue;
        const platform::AudioClip& clip = *audio->mixer().clip(name);
        const auto start = static_cast<std::size_t>(std::lround(line["t"].get<double>() * kRate));
        for (std::size_t i = 0; i < clip.samples.size() && 2 * start + i < expected.size(); ++i)
            expected[2 * start + i] += clip.samples[i];
    }
    std::size_t mismatches = 0, first_mismatch = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (std::abs(platform::to_pcm16(expected[i]) - wav->samples[i]) > 2 && mismatches++ == 0)
            first_mismatch = i;
    EXPECT_EQ(mismatches, 0u) << "the file differs from its sound lines from "
                              << first_mismatch / 2.0 / kRate << " s";

    // Each kill and coin heard on its own: its opening found in the file within a frame of its
    // line (a coin arriving a frame after another of its pile sounds the same, so only coins
    // with none of their kind close by are placed this way).
    std::vector<double> kill_lines;
    std::map<std::string, std::vector<double>> times;
    for (const auto& line : lines) times[line["name"]].push_back(line["t"]);
    int placed = 0;
    for (const char* name : {sounds::kKill, sounds::kCoin}) {
        const auto& own = times[name];
        for (double t : own) {
            const bool crowded = std::count_if(own.begin(), own.end(),
                                               [t](double u) { return std::abs(u - t) < 0.1; }) > 1;
            const long start = std::lround(t * kRate);
            if (crowded || start + kFrameSamples > static_cast<long>(wav->frames())) continue;
            const Match m = best_match(*wav, *audio->mixer().clip(name), start, 3 * kFrameSamples);
            EXPECT_LE(std::abs(m.lag), kFrameSamples)
                << name << " at " << t << " s starts " << m.lag << " sample frames off";
            EXPECT_GT(m.score, 0.5) << name << " at " << t << " s is not heard in the file";
            ++placed;
        }
    }
    kill_lines = times[sounds::kKill];
    EXPECT_GT(placed, 0) << "some kills and coins sound on their own";
    EXPECT_FALSE(times[sounds::kCoin].empty()) << "the fight pays coins";
    ASSERT_FALSE(kill_frames.empty()) << "the fight has kills";
    // Each kill's line is written in the frame of its kill, one line a kill.
    EXPECT_EQ(kill_lines, kill_frames);

    // The menu's first second: its music plays on a silent bus, nothing else sounds, and the
    // file holds exact zeros until the first sound that is not music.
    double first_sound = 1e9;
    bool menu_music = false;
    for (const auto& line : lines) {
        const std::string name = line["name"];
        if (name == sounds::kMenuMusic && line["t"] < 0.5) menu_music = true;
        if (!is_music(name)) first_sound = std::min<double>(first_sound, line["t"]);
    }
    ASSERT_TRUE(menu_music) << "the menu's music was playing";
    ASSERT_GE(first_sound, 1.0) << "nothing but the music sounds in the first second";
    const auto silent_end = static_cast<std::size_t>(std::lround(first_sound * kRate));
    for (std::size_t i = 0; i < 2 * silent_end; ++i)
        ASSERT_EQ(wav->samples[i], 0) << "sample " << i << " of the silent stretch";
    // And what follows is heard.
    EXPECT_TRUE(std::any_of(wav->samples.begin() + static_cast<long>(2 * silent_end),
                            wav->samples.end(), [](std::int16_t s) { return std::abs(s) > 1000; }));
}

}  // namespace
}  // namespace dojo::testing
