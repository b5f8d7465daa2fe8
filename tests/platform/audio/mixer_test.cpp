// The mixer and the synthesiser: the same calls give the same samples, each bus scales only its
// own voices, a voice starts on the frame it was given, loops join without a step, and the WAV
// files they make read back as written.

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "../../wav_reader.h"
#include "platform/audio/mixer.h"
#include "platform/audio/synth.h"
#include "platform/audio/wav_file.h"

namespace platform {
namespace {

SoundRecipe noisy_thud() {
    return {{{.start_hz = 150.0f, .end_hz = 50.0f, .attack = 0.002f, .decay = 0.1f},
             {.wave = Waveform::Noise,
              .attack = 0.001f,
              .decay = 0.05f,
              .gain = 0.6f,
              .lowpass_start_hz = 1800.0f,
              .lowpass_end_hz = 400.0f}},
            0.5f};
}

MusicRecipe short_loop() {
    MusicRecipe m;
    m.beats_per_minute = 120.0f;
    m.steps_per_beat = 2;
    m.steps = 8;
    // The last note rings on past the loop's end.
    m.tracks.push_back({{.wave = Waveform::Saw,
                         .attack = 0.01f,
                         .hold = 0.1f,
                         .decay = 0.6f,
                         .lowpass_start_hz = 2000.0f,
                         .lowpass_end_hz = 800.0f},
                        {57, MusicTrack::kRest, 60, MusicTrack::kRest, 64, 62, 60, 64}});
    m.tracks.push_back(
        {{.wave = Waveform::Noise, .decay = 0.05f, .gain = 0.3f, .highpass_hz = 6000.0f},
         {MusicTrack::kRest, 60}});
    return m;
}

std::shared_ptr<const AudioClip> shared(AudioClip clip) {
    return std::make_shared<const AudioClip>(std::move(clip));
}

// A mixer with a sound "thud" and a piece "loop".
Mixer make_mixer() {
    Mixer m;
    m.add_clip("thud", shared(synthesize(noisy_thud())));
    m.add_clip("loop", shared(compose(short_loop())));
    return m;
}

std::vector<std::int16_t> mix(Mixer& m, std::size_t frames) {
    std::vector<std::int16_t> out;
    m.mix(frames, out);
    return out;
}

TEST(Mixer, TheSameCallsGiveTheSameSamples) {
    std::vector<std::int16_t> runs[2];
    for (auto& run : runs) {
        Mixer m = make_mixer();
        m.play("loop", AudioBus::Music, true);
        m.set_bus_gain(AudioBus::Music, 0.6f);
        for (int frame = 0; frame < 120; ++frame) {
            if (frame % 7 == 0) m.play("thud", AudioBus::Sound, false, 100);
            m.mix(800, run);
        }
    }
    ASSERT_EQ(runs[0].size(), 2u * 800 * 120);
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_GT(*std::max_element(runs[0].begin(), runs[0].end()), 1000) << "it is not silent";
}

TEST(Mixer, AVoiceStartsOnTheFrameItWasGivenAndEndsInSilence) {
    Mixer m = make_mixer();
    const AudioClip& thud = *m.clip("thud");
    ASSERT_NE(m.play("thud", AudioBus::Sound, false, 300), 0u);
    EXPECT_EQ(m.play("nothing", AudioBus::Sound), 0u) << "an unknown clip plays nothing";
    const auto out = mix(m, 300 + thud.frames() + 500);
    for (std::size_t i = 0; i < 600; ++i) ASSERT_EQ(out[i], 0) << "before its frame, at " << i;
    for (std::size_t i = 0; i < thud.samples.size(); ++i)
        ASSERT_EQ(out[600 + i], to_pcm16(thud.samples[i])) << "sample " << i << " of the clip";
    for (std::size_t i = 600 + thud.samples.size(); i < out.size(); ++i)
        ASSERT_EQ(out[i], 0) << "after its end, at " << i;
    EXPECT_EQ(m.voice_count(), 0u) << "a finished voice is dropped";
}

// A run with no audio output skips its frames: the voices must be just where mixing would have
// left them, so that what is heard after a stretch of skipping is the same.
TEST(Mixer, SkippedFramesLeaveTheVoicesWhereMixingWould) {
    Mixer heard = make_mixer(), skipped = make_mixer();
    const std::size_t thud = heard.clip("thud")->frames();
    for (Mixer* m : {&heard, &skipped}) {
        m->play("loop", AudioBus::Music, true, 0, 0.05f);
        m->play("thud", AudioBus::Sound, false, 250);
    }
    // Block sizes that end inside the thud, exactly at its end, and well past the loop's end.
    for (std::size_t block : {std::size_t{400}, thud - 150, std::size_t{1}, std::size_t{96000}}) {
        mix(heard, block);
        skipped.skip(block);
        EXPECT_EQ(heard.voice_count(), skipped.voice_count()) << "after a block of " << block;
    }
    heard.play("thud", AudioBus::Sound);
    skipped.play("thud", AudioBus::Sound);
    EXPECT_EQ(mix(heard, 2000), mix(skipped, 2000)) << "the loop and a new sound go on alike";
}

TEST(Mixer, EachBusScalesOnlyItsOwnVoices) {
    // Settled first: a change of volume glides over the block after it.
    Mixer full = make_mixer(), half = make_mixer(), muted = make_mixer();
    half.set_bus_gain(AudioBus::Sound, 0.5f);
    muted.set_bus_gain(AudioBus::Music, 0.0f);
    for (Mixer* m : {&full, &half, &muted}) mix(*m, 800);
    for (Mixer* m : {&full, &half, &muted}) {
        m->play("thud", AudioBus::Sound);
        m->play("loop", AudioBus::Music, true);
    }
    const auto a = mix(full, 4800), b = mix(half, 4800);
    // Half the sound bus: the mix loses exactly half the sound, the music stays whole.
    Mixer music_only = make_mixer(), sound_only = make_mixer();
    mix(music_only, 800);
    mix(sound_only, 800);
    music_only.play("loop", AudioBus::Music, true);
    sound_only.play("thud", AudioBus::Sound);
    const auto music = mix(music_only, 4800), sound = mix(sound_only, 4800);
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_NEAR(b[i], music[i] + sound[i] * 0.5, 2.0) << "sample " << i;
    // A silent music bus leaves exactly the sound, sample for sample.
    const auto c = mix(muted, 4800);
    EXPECT_EQ(c, sound);
}

TEST(Mixer, AVolumeChangeGlidesInsteadOfJumping) {
    Mixer m = make_mixer();
    m.play("loop", AudioBus::Music, true);
    const auto before = mix(m, 800);
    m.set_bus_gain(AudioBus::Music, 0.0f);
    const auto gliding = mix(m, 800);
    const auto after = mix(m, 800);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](std::int16_t s) { return s == 0; }));
    // Along the glide no step is bigger than the music's own largest step.
    auto largest_step = [](const std::vector<std::int16_t>& s) {
        int most = 0;
        for (std::size_t i = 2; i < s.size(); ++i) most = std::max(most, std::abs(s[i] - s[i - 2]));
        return most;
    };
    EXPECT_LE(largest_step(gliding), largest_step(before) + 2);
    EXPECT_LT(std::abs(gliding[gliding.size() - 2]), 200) << "it has faded by the block's end";
}

TEST(Synth, ALoopJoinsItsEndToItsStartWithoutAStep) {
    const AudioClip loop = compose(short_loop());
    ASSERT_EQ(loop.frames(), static_cast<std::size_t>(48000 * 2)) << "four beats at 120 bpm";
    const std::size_t n = loop.samples.size();
    float inside = 0.0f;
    for (std::size_t i = 2; i < n; ++i)
        inside = std::max(inside, std::abs(loop.samples[i] - loop.samples[i - 2]));
    for (std::size_t side = 0; side < 2; ++side) {
        const float seam = std::abs(loop.samples[side] - loop.samples[n - 2 + side]);
        EXPECT_LE(seam, inside) << "side " << side;
    }
    // A note ringing past the end carries on at the start: the loop does not open in silence.
    EXPECT_GT(std::abs(loop.samples[0]) + std::abs(loop.samples[200]), 0.001f);
}

TEST(Synth, TheSameRecipeGivesTheSameClipAtItsPeak) {
    const AudioClip a = synthesize(noisy_thud()), b = synthesize(noisy_thud());
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NEAR(a.peak(), 0.5f, 1e-6f);
    EXPECT_EQ(a.samples.back(), 0.0f) << "the envelope ends in exact silence";
}

// A held sine is a sine: the synthesiser's own sine matches the library's to well below what a
// 16-bit sample can show, through whole turns of its phase.
TEST(Synth, AHeldSineToneFollowsTheTrueSine) {
    const float hz = 1234.5f;
    const SoundRecipe held{
        {{.start_hz = hz, .end_hz = hz, .attack = 0.0f, .hold = 0.05f, .decay = 0.0f}}, 1.0f};
    const AudioClip clip = synthesize(held);
    ASSERT_GE(clip.frames(), 2000u);
    const double gain = std::sqrt(2.0) * std::cos(6.283185307179586 / 8.0);  // the centre's pan
    double worst = 0.0;
    for (std::size_t i = 0; i < 2000; ++i) {
        const double expected = std::sin(6.283185307179586 * hz * static_cast<double>(i) / 48000);
        worst = std::max(worst, std::abs(clip.samples[2 * i] / gain - expected));
    }
    EXPECT_LT(worst, 1e-5) << "as a share of full scale";
}

class WavFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("dojo-wav-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(WavFileTest, AFinishedFileReadsBackAsWrittenAndLeavesNothingElse) {
    const auto file = dir_ / "out.wav";
    auto out = WavFileOutput::open(file);
    ASSERT_TRUE(out) << out.error();
    const std::vector<std::int16_t> block = {0, 1, -1, 32767, -32767, 1234, -20000, 7};
    (*out)->write(block.data(), 4);
    (*out)->write(block.data(), 4);
    EXPECT_FALSE(std::filesystem::exists(file)) << "only the temporary file until finished";
    ASSERT_TRUE((*out)->finish());
    const auto wav = test_audio::read_wav(file);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sample_rate, 48000);
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->bits, 16);
    std::vector<std::int16_t> twice = block;
    twice.insert(twice.end(), block.begin(), block.end());
    EXPECT_EQ(wav->samples, twice);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(WavFileTest, AFileThatCannotBeWrittenIsOneClearErrorAndLeavesNothing) {
    auto missing = WavFileOutput::open(dir_ / "no" / "such" / "out.wav");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("cannot write the sound file"), std::string::npos);
    EXPECT_NE(missing.error().find("out.wav"), std::string::npos);

    // The folder goes away under a file being written: finishing fails and says so.
    const auto sub = dir_ / "sub";
    std::filesystem::create_directories(sub);
    auto out = WavFileOutput::open(sub / "out.wav");
    ASSERT_TRUE(out) << out.error();
    std::filesystem::remove_all(sub);
    const Status s = (*out)->finish();
    ASSERT_FALSE(s);
    EXPECT_NE(s.error().find("could not be written"), std::string::npos) << s.error();
    EXPECT_FALSE(std::filesystem::exists(sub / "out.wav"));
}

}  // namespace
}  // namespace platform
