// The dojorush program's pictures and window, run as a user runs them.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../app/program_fixture.h"

namespace {

namespace fs = std::filesystem;
using dojo::testing::Outcome;
using dojo::testing::ProgramFolderTest;
using dojo::testing::run_command;

// Width and height from a PNG's header, or {0, 0}.
std::pair<int, int> png_size(const fs::path& file) {
    // A PNG starts with an 8-byte signature, then the header chunk's length and type, 4 bytes
    // each, so the width sits at byte 16 and the height at byte 20. Reading 24 bytes covers both;
    // a missing or shorter file fails the read and gives {0, 0}.
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> h{};
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return {0, 0};
    if (h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    // PNG numbers have their highest byte first. The bytes 0, 0, 1, 64 make 1 * 256 + 64 = 320.
    auto be = [&](int at) {
        return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
    };
    return {be(16), be(20)};
}

class RenderProgram : public ProgramFolderTest {
  protected:
    // The save lies in the test's own folder under one fixed name, so the runs of one test share
    // it. A test that needs another save builds its command without this helper.
    std::string binary(const std::string& args) const {
        return std::string(DOJO_BINARY) + " --save " + path("s.db") + " " + args;
    }
    // Runs `command` on a virtual display; the outcome's code is the command's own exit status,
    // apart from xvfb-run's, whose clean-up can fail when several displays come and go at once.
    static Outcome in_virtual_display(const std::string& command) {
        // The command is placed inside single quotes, so it must contain none itself; a longer
        // session goes into a script file instead. The quotes also leave $? to the inner shell,
        // which prints the command's status after it has ended.
        Outcome r = run_command("xvfb-run -a -s '-screen 0 1280x1024x24' sh -c '" + command +
                                "; echo program exit $?'");
        // The last marker counts, as the program's own output comes before it. The 13 is the
        // marker's length, so "program exit 2" yields 2. Without a marker the code becomes -1,
        // which equals no status a test expects.
        const auto at = r.output.rfind("program exit ");
        r.code = at == std::string::npos ? -1 : std::atoi(r.output.c_str() + at + 13);
        return r;
    }
};

TEST_F(RenderProgram, HeadlessScreenshotIsAPictureOfTheAskedSize) {
    const Outcome r = run_command(
        binary("--headless --seed 1 --seconds 1 --size 180x320 --screenshot " + path("a.png")));
    // Only the message about the offscreen picture skips the test; any other failure goes on to
    // the assertion below.
    if (r.code != 0 && r.output.find("no offscreen picture") != std::string::npos)
        GTEST_SKIP() << r.output;
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(png_size(path("a.png")), std::make_pair(180, 320));
}

TEST_F(RenderProgram, AScreenshotAfterAScriptResizedTheScreenHasTheScreensLastSize) {
    // The unnamed stream is closed at the end of this statement, so the whole script is on disk
    // before the program starts. The resize at 0.5 comes before the quit at 1.0, which ends the
    // run without --seconds.
    std::ofstream(path("s.jsonl")) << R"({"at": 0.5, "size": [200, 120]})"
                                      "\n"
                                   << R"({"at": 1.0, "quit": true})"
                                      "\n";
    const Outcome r = run_command(binary("--headless --seed 1 --size 180x320 --script " +
                                         path("s.jsonl") + " --screenshot " + path("a.png")));
    if (r.code != 0 && r.output.find("no offscreen picture") != std::string::npos)
        GTEST_SKIP() << r.output;
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(png_size(path("a.png")), std::make_pair(200, 120));
}

TEST_F(RenderProgram, BadPictureOptionsAreRefused) {
    // In turn: a size with no height, a zero width, text left over after the height, and a
    // screenshot asked for without --headless.
    for (const char* args : {"--headless --size 100 --screenshot x.png", "--headless --size 0x10",
                             "--headless --size 20x30x --seconds 0", "--screenshot x.png"}) {
        const Outcome r = run_command(binary(args));
        EXPECT_EQ(r.code, 2) << args << "\n" << r.output;
    }
    // An unwritable picture is refused before the run starts, not found out after it.
    const Outcome r = run_command(
        binary("--headless --seconds 0.1 --size 64x64 --screenshot " + path("missing/dir/a.png")));
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("--screenshot " + path("missing/dir/a.png") + " cannot be written"),
              std::string::npos)
        << r.output;
    // The four refused commands above were given the same save path, so this also shows that none
    // of them created a save.
    EXPECT_FALSE(fs::exists(path("s.db"))) << "the run started";
}

// Clearing the three variables makes the outcome independent of the desktop the tests run on, and
// of a video driver chosen through the environment.
TEST_F(RenderProgram, WithoutADisplayTheWindowModeSaysHowToRunHeadless) {
    const Outcome r =
        run_command("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + binary(""));
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST_F(RenderProgram, WindowModePlaysFramesUnderAVirtualDisplay) {
    if (run_command("command -v xvfb-run").code != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // The frame limit ends the run, since no script or user is there to quit it.
    const Outcome r = in_virtual_display(binary("--seed 1 --frames 20 --size 270x480"));
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::exists(path("s.db")));
}

TEST_F(RenderProgram, AWindowPlaysItsScriptAndWritesItsEvents) {
    if (run_command("command -v xvfb-run").code != 0) GTEST_SKIP() << "xvfb-run is not installed";
    {
        // The inner block closes the script, and so flushes it, before the program reads it.
        std::ofstream script(path("s.jsonl"));
        script << R"({"at": 1.0, "press": "StartButton"})"
                  "\n"
               << R"({"at": 2.0, "focus": "lost"})"
                  "\n"
               << R"({"at": 3.0, "quit": true})"
                  "\n";
    }
    const Outcome r = in_virtual_display(binary("--seed 1 --size 480x270 --script " +
                                                path("s.jsonl") + " --events " + path("e.jsonl")));
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string events = dojo::testing::read_file(path("e.jsonl"));
    // The fight starts from the script's press, and losing focus opens the mission screen.
    EXPECT_NE(events.find(R"("name":"start_story")"), std::string::npos) << events;
    EXPECT_NE(events.find(R"("state":3)"), std::string::npos) << events;
    EXPECT_NE(events.find(R"("action":"end")"), std::string::npos) << events;
}

TEST_F(RenderProgram, AWindowSessionOfClicksADragKeysAndAResizeReplaysHeadlessToTheSameLog) {
    // Joined with &&, the check fails when either tool is missing.
    if (run_command("command -v xvfb-run && command -v xdotool").code != 0)
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    // A player's session, by the clock on the wall: BATTLE, then ARENA on the menus of a
    // 960x540 window, the joystick dragged on the left, then steered with the Left key, Space to
    // attack, the window made 800x450, a click where the attack button is after the resize, and
    // the window closed (SDL hears SIGTERM as a quit).
    {
        // The session is a file of its own because the quoted window title would end the quotes
        // that in_virtual_display() puts around its command. The program runs in the background so
        // that the same shell can steer it. The search waits for the window, for 60 seconds at
        // most, and the mouse positions count from the window's corner. The closing wait hands the
        // program's exit status on as the script's.
        std::ofstream session(path("session.sh"));
        session << binary("--seed 3 --size 960x540 --events " + path("w.jsonl") + " --record " +
                          path("r.jsonl"))
                << " &\n"
                   "pid=$!\n"
                   "w=$(timeout 60 xdotool search --sync --name 'Dojo Rush' | head -n 1)\n"
                   "sleep 1.5; xdotool mousemove --window $w 763 262 click 1\n"
                   "sleep 1; xdotool mousemove --window $w 259 227 click 1\n"
                   "sleep 2; xdotool mousemove --window $w 200 400 mousedown 1\n"
                   "sleep 0.3; xdotool mousemove --window $w 260 380\n"
                   "sleep 0.5; xdotool mousemove --window $w 300 300\n"
                   "sleep 0.7; xdotool mouseup 1\n"
                   "xdotool keydown Left; sleep 0.6; xdotool keyup Left; xdotool key space\n"
                   "sleep 0.3; xdotool windowsize $w 800 450\n"
                   "sleep 1; xdotool mousemove --window $w 700 380 click 1\n"
                   "sleep 1; kill -TERM $pid\n"
                   "wait $pid\n";
    }
    const Outcome r = in_virtual_display("sh " + path("session.sh"));
    ASSERT_EQ(r.code, 0) << r.output;
    // The sleeps follow the wall clock, so the exact times differ from run to run; only fragments
    // without a later time are looked for.
    const std::string recorded = dojo::testing::read_file(path("r.jsonl"));
    for (const char* line :
         {R"("at": 0, "size": [960, 540]})", R"("size": [800, 450]})",
          R"("touch": "down", "id": 0)", R"("touch": "move", "id": 0)", R"("touch": "up", "id": 0)",
          R"("key": "Left", "down": true})",
          R"("touch": "down", "id": 16777216)" /* the steering keys' thumb */, R"("quit": true})"})
        EXPECT_NE(recorded.find(line), std::string::npos) << line << " in\n" << recorded;
    // Without this check, two sessions that both stayed on the menu could have equal logs and
    // pass.
    EXPECT_NE(dojo::testing::read_file(path("w.jsonl")).find(R"("name":"start_battle")"),
              std::string::npos)
        << "the clicks missed the menus";

    // The replay gets a save of its own, because the window session has already used s.db and its
    // progress could change the run. Seed and starting size are repeated here; the later resize
    // and the quit come from the recorded script.
    const Outcome replayed = run_command(std::string(DOJO_BINARY) + " --save " + path("replay.db") +
                                         " --headless --seed 3 --size 960x540 --script " +
                                         path("r.jsonl") + " --events " + path("h.jsonl"));
    ASSERT_EQ(replayed.code, 0) << replayed.output;
    // The comparison goes through replayable_events() for both logs, not byte by byte over the
    // files.
    EXPECT_EQ(dojo::testing::replayable_events(path("h.jsonl")),
              dojo::testing::replayable_events(path("w.jsonl")));
}

TEST_F(RenderProgram, ControlsAreListedWithoutADisplay) {
    // Listing the controls must succeed in the same environment in which the window mode is
    // refused.
    const Outcome r = run_command("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                  binary("--list-controls"));
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("StartButton\tscreen 0 MainMenu"), std::string::npos) << r.output;
}

TEST_F(RenderProgram, AWindowOnASaveThatCannotBeOpenedShowsWhyAndLeavesItAlone) {
    if (run_command("command -v xvfb-run").code != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // A folder stands where the save should be, so it exists but cannot be opened as one. The
    // inner folder gives it contents whose survival can be checked at the end.
    fs::create_directories(path("folder.db/inside"));
    const Outcome r = in_virtual_display(std::string(DOJO_BINARY) + " --save " + path("folder.db") +
                                         " --frames 20 --size 270x480");
    // A save that cannot be opened ends with 1, unlike the 2 of refused options.
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("is a folder, not a save file"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::is_directory(path("folder.db/inside")));
}

}  // namespace
