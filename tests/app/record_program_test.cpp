// --record through the real program: a run recorded and replayed headless writes the same event
// log, a killed run leaves a script of the frames it finished, and a recording that cannot be
// made stops the run before it starts.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "program_fixture.h"

namespace {

namespace fs = std::filesystem;
using dojo::testing::Outcome;
using dojo::testing::ProgramFolderTest;
using dojo::testing::read_file;
using dojo::testing::replayable_events;
using dojo::testing::run_program;

class RecordProgram : public ProgramFolderTest {
  protected:
    // Replays the recording `script` headless on a fresh save; its event log goes to `events`.
    Outcome replay(const std::string& script, const std::string& seed, const std::string& size,
                   const std::string& events, const std::string& more = "") {
        fs::remove(path("replay.db"));
        return run_program("--headless --seed " + seed + " --size " + size + " --save " +
                           path("replay.db") + " --script " + script + " --events " + events + " " +
                           more);
    }
};

TEST_F(RecordProgram, RecordedRunsReplayHeadlessToTheSameEventLog) {
    {
        std::ofstream script(path("hand.jsonl"));
        script << R"({"at": 0.5, "press": "StartButton"})"
                  "\n"
               << R"({"at": 1.5, "tap": [0.8, 0.5]})"
                  "\n"
               << R"({"at": 2.0, "touch": "down", "pos": [0.2, 0.6]})"
                  "\n"
               << R"({"at": 2.2, "touch": "move", "pos": [0.3, 0.5]})"
                  "\n"
               << R"({"at": 2.4, "touch": "up", "pos": [0.3, 0.5]})"
                  "\n"
               << R"({"at": 3.0, "key": "Left"})"
                  "\n"
               << R"({"at": 3.5, "push": {"title": "Hi", "body": "Come back"}})"
                  "\n"
               << R"({"at": 4.0, "focus": "lost"})"
                  "\n"
               << R"({"at": 5.0, "focus": "gained"})"
                  "\n"
               << R"({"at": 8.0, "quit": true})"
                  "\n";
    }
    struct Case {
        const char* what;
        std::string args;
        std::string seed, size;
    };
    const Case cases[] = {
        // The built-in player's story, boss and both battle modes: presses, taps, joystick drags.
        {"autoplay", "--autoplay --fights 8", "2", "1920x1080"},
        // The fair player looks at the floor through the physics world: its looking must leave
        // the simulation as it was.
        {"fair autoplay", "--autoplay --fair --fights 4", "2", "1920x1080"},
        // A hand-written script in portrait: each of its kinds of line.
        {"script", "--script " + path("hand.jsonl"), "5", "540x960"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(path("s.db"));
        const Outcome session = run_program(
            "--headless --seed " + c.seed + " --size " + c.size + " --save " + path("s.db") + " " +
            c.args + " --events " + path("session.jsonl") + " --record " + path("r.jsonl"));
        ASSERT_EQ(session.code, 0) << session.output;
        const Outcome replayed = replay(path("r.jsonl"), c.seed, c.size, path("replay.jsonl"),
                                        "--record " + path("again.jsonl"));
        ASSERT_EQ(replayed.code, 0) << replayed.output;
        const auto expected = replayable_events(path("session.jsonl"));
        ASSERT_GT(expected.size(), 10u);
        EXPECT_EQ(replayable_events(path("replay.jsonl")), expected);
        // The replay's own recording is the recording itself, line for line.
        EXPECT_EQ(read_file(path("again.jsonl")), read_file(path("r.jsonl")));
    }
    // The hand-written script's push reached the recording as its message.
    EXPECT_NE(read_file(path("r.jsonl")).find(R"("push": {"from": "script", "title": "Hi")"),
              std::string::npos);
}

TEST_F(RecordProgram, AKilledRunLeavesAScriptOfTheFramesItFinished) {
    const std::string command =
        std::string(DOJO_BINARY) + " --headless --seed 3 --autoplay --fights 1000 --save " +
        path("s.db") + " --events " + path("session.jsonl") + " --record " + path("r.jsonl");
    ASSERT_EQ(dojo::testing::run_command("(" + command + " >/dev/null 2>&1 & echo $! > " +
                                         path("pid") + ")")
                  .code,
              0);
    // Killed once it has recorded a few hundred inputs, wherever it is in its frame.
    for (int i = 0; i < 600; ++i) {
        std::istringstream lines(read_file(path("r.jsonl")));
        int count = 0;
        for (std::string line; std::getline(lines, line);) ++count;
        if (count > 300) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    dojo::testing::run_command("kill -KILL $(cat " + path("pid") + ")");
    // Gone or a zombie: nothing more reaches its files.
    dojo::testing::run_command("p=$(cat " + path("pid") +
                               "); for i in $(seq 100); do [ -e /proc/$p ] || break; "
                               "awk '{exit $3 != \"Z\"}' /proc/$p/stat && break; sleep 0.05; "
                               "done");

    const std::string recorded = read_file(path("r.jsonl"));
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.back(), '\n') << "a line was cut short";
    EXPECT_EQ(recorded.find("\"quit\""), std::string::npos);
    const Outcome replayed = replay(path("r.jsonl"), "3", "1920x1080", path("replay.jsonl"));
    ASSERT_EQ(replayed.code, 0) << replayed.output;

    // Up to the last recorded frame, the replay is the session. An input given between frames
    // acts at once, so its events carry the clock of the frame before; it is written with the
    // frame it goes into, which the kill may never have finished. Events at the last recorded
    // clock are left out for that reason.
    std::istringstream lines(recorded);
    double last_at = 0.0;
    for (std::string line; std::getline(lines, line);)
        if (line.front() == '{') last_at = nlohmann::json::parse(line)["at"].get<double>();
    auto until_last = [&](const std::vector<std::string>& events) {
        std::vector<std::string> kept;
        for (const std::string& e : events)
            if (nlohmann::json::parse(e)["t"].get<double>() < last_at) kept.push_back(e);
        return kept;
    };
    const auto expected = until_last(replayable_events(path("session.jsonl")));
    ASSERT_GT(expected.size(), 10u);
    EXPECT_EQ(until_last(replayable_events(path("replay.jsonl"))), expected);
}

TEST_F(RecordProgram, ARecordingThatCannotBeMadeStopsTheRunBeforeItStarts) {
    fs::create_directories(path("folder"));
    {
        std::ofstream script(path("s.jsonl"));
        script << R"({"at": 1.0, "quit": true})"
                  "\n";
    }
    struct Case {
        std::string record, message;
    };
    const Case cases[] = {
        {path("missing/r.jsonl"), "--record " + path("missing/r.jsonl") + " cannot be written"},
        {path("folder"), "--record " + path("folder") + " is a folder"},
        {path("s.db"), "--record " + path("s.db") + " is the save store itself"},
        {path("s.jsonl"), "--record " + path("s.jsonl") + " is the file of --script"},
        {path("e.jsonl"), "--record " + path("e.jsonl") + " is the file of --events"},
    };
    for (const Case& c : cases) {
        const Outcome r =
            run_program("--headless --save " + path("s.db") + " --script " + path("s.jsonl") +
                        " --events " + path("e.jsonl") + " --record " + c.record);
        EXPECT_EQ(r.code, 2) << c.record << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(path("s.db"))) << c.record << ": the run started";
    }
    EXPECT_EQ(read_file(path("s.jsonl")), "{\"at\": 1.0, \"quit\": true}\n");
    // Listing the controls runs no session to record.
    const Outcome listed =
        run_program("--list-controls --save " + path("s.db") + " --record " + path("r.jsonl"));
    EXPECT_EQ(listed.code, 2) << listed.output;
    EXPECT_FALSE(fs::exists(path("r.jsonl")));
}

}  // namespace
