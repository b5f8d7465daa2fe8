// The program's sound and settings as a user meets them: --audio-out is checked like the other
// output files and writes the run's length of sound, and the settings a player changes are there
// after a restart, through the save's export and import.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../wav_reader.h"
#include "program_fixture.h"

namespace dojo::testing {
namespace {

// Runs the program with command lines like a user's and judges it by exit code, printed output and
// the files it leaves. Within a test, the runs share one save file, s.db, so what one run stores
// is what the next one starts from. press() writes an input script and plays it headless against
// that save; exported() then has the program turn the save into JSON for comparison. The order of
// calls in the settings test therefore matters, as each step builds on the values the last one
// left.
class SoundProgramTest : public ProgramFolderTest {
  protected:
    // The parse is told not to throw: a broken file gives a discarded value, which equals no
    // expected object, so the caller's comparison fails instead of the test aborting.
    nlohmann::json exported() {
        const Outcome r =
            run_program("save export " + path("out.json") + " --save " + path("s.db"));
        EXPECT_EQ(r.code, 0) << r.output;
        return nlohmann::json::parse(read_file(path("out.json")), nullptr, false);
    }
    // Plays a script of presses, one every half second from the first.
    Outcome press(const std::vector<std::string>& controls) {
        std::ofstream script(path("script.jsonl"));
        double at = 0.5;
        // Two controls are pressed at 0.5 and 1.0, and the quit follows at 1.5. An empty list
        // leaves just the quit at 0.5, which makes a run with no input.
        for (const std::string& c : controls) {
            script << nlohmann::json{{"at", at}, {"press", c}}.dump() << "\n";
            at += 0.5;
        }
        script << nlohmann::json{{"at", at}, {"quit", true}}.dump() << "\n";
        // Closed by hand because the stream would otherwise stay open until the function returns,
        // after the run, and buffered lines might not be on disk when the program reads them.
        script.close();
        return run_program("--headless --script " + path("script.jsonl") + " --save " +
                           path("s.db"));
    }
};

TEST_F(SoundProgramTest, AudioOutWritesTheRunsSoundOnTheSimulatedClock) {
    const Outcome r = run_program("--headless --frames 120 --seed 1 --save " + path("s.db") +
                                  " --audio-out " + path("run.wav"));
    ASSERT_EQ(r.code, 0) << r.output;
    const auto wav = test_audio::read_wav(path("run.wav"));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sample_rate, 48000);
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->bits, 16);
    // At 48000 samples a second, a frame of 1/60 s is 800 sample frames, so 120 of them make
    // 96000. A stereo pair counts once here.
    EXPECT_EQ(wav->frames(), 120u * 800u) << "two seconds of 1/60 s frames";
    // A file of pure silence would pass the header and length checks above, so at least one sample
    // must differ from zero.
    EXPECT_TRUE(std::any_of(wav->samples.begin(), wav->samples.end(), [](std::int16_t s) {
        return s != 0;
    })) << "the menu's music plays";
}

TEST_F(SoundProgramTest, AudioOutIsRefusedBeforeTheRunWhereItCannotGo) {
    struct Case {
        std::string args;
        const char* says;
    };
    const Case cases[] = {
        {"--headless --audio-out " + path("s.db"), "--audio-out"},
        {"--headless --audio-out " + path("s.db-wal"), "a file the save store keeps beside it"},
        {"--headless --audio-out " + path("no/such/run.wav"), "cannot be written"},
        {"--headless --audio-out " + dir_.string(), "is a folder"},
        {"--audio-out " + path("run.wav"), "--audio-out needs --headless"},
    };
    // The save path is the same in each case, which is what makes the first two output paths clash
    // with it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = run_program(c.args + " --frames 1 --save " + path("s.db"));
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    // Checked after all the cases: had one of them got as far as creating the save, the file would
    // be here.
    EXPECT_FALSE(std::filesystem::exists(path("s.db"))) << "no run started";
}

TEST_F(SoundProgramTest, SettingsAreKeptAcrossARestartAndImportedOnlyAsTheirKind) {
    // Untouched, the save holds no settings.
    ASSERT_EQ(press({}).code, 0);
    EXPECT_EQ(exported(), nlohmann::json::object());

    Outcome r = press({"SettingsButton", "SoundVolumeDownButton", "SoundVolumeDownButton",
                       "ReduceMotionButton", "SettingsBackButton"});
    ASSERT_EQ(r.code, 0) << r.output;
    // Two presses down from the starting 100 give 80, in steps of 10. Music was not touched, so it
    // has no key.
    EXPECT_EQ(exported(),
              (nlohmann::json{{"settings_sound_volume", 80}, {"settings_reduce_motion", 1}}));
    // After a restart the game reads them back: one step up from 80, motion back off.
    r = press(
        {"SettingsButton", "SoundVolumeUpButton", "ReduceMotionButton", "MusicVolumeUpButton"});
    ASSERT_EQ(r.code, 0) << r.output;
    // This script quits with the settings page still open, so the values must be kept without the
    // back button. The music press changes nothing at the top of the range, yet its key is now
    // written.
    EXPECT_EQ(exported(), (nlohmann::json{{"settings_sound_volume", 90},
                                          {"settings_reduce_motion", 0},
                                          {"settings_music_volume", 100}}))
        << "a volume stops at 100";

    const std::pair<const char*, const char*> wrong[] = {
        {R"({"settings_music_volume": "loud"})",
         "key \"settings_music_volume\": the game reads a number here, not a string"},
        {R"({"settings_reduce_motion": 0.5})",
         "key \"settings_reduce_motion\": the game reads a whole number here, not 0.5"},
    };
    for (const auto& [json, says] : wrong) {
        // The unnamed stream is destroyed at the end of the statement, which closes the file
        // before the import reads it.
        std::ofstream(path("bad.json")) << json;
        r = run_program("save import " + path("bad.json") + " --save " + path("s.db"));
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find(says), std::string::npos) << r.output;
    }
    std::ofstream(path("good.json")) << R"({"settings_music_volume": 30})";
    r = run_program("save import " + path("good.json") + " --save " + path("s.db"));
    EXPECT_EQ(r.code, 0) << r.output;
    // The sound and motion keys from the earlier runs are gone: an import replaces the save's
    // contents and does not merge into them.
    EXPECT_EQ(exported(), (nlohmann::json{{"settings_music_volume", 30}}));
}

}  // namespace
}  // namespace dojo::testing
