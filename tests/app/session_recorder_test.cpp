// The recorder on a real headless scene: what it writes, and that the script player feeds it back
// into the same frames.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/script.h"
#include "app/script_player.h"
#include "app/session_recorder.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "program_fixture.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// What the game saw of the input in each frame: every touch with its phase and exact position,
// and the screen size.
class InputLog : public platform::Cloneable<InputLog, platform::Behaviour> {
  public:
    std::vector<std::string> frames;
    // Queues a touch of its own in this frame: input the game makes for itself.
    bool feed_in_frame = false;

  protected:
    void on_update() override {
        platform::Input& in = *platform::Input::of(scene());
        std::string seen = std::to_string(in.screen_width()) + "x" +
                           std::to_string(in.screen_height()) + (in.key("Left") ? " Left" : "");
        char touch[96];
        for (const platform::Touch& t : in.touches()) {
            std::snprintf(touch, sizeof touch, " %d:%d@%a,%a", t.id, static_cast<int>(t.phase),
                          static_cast<double>(t.position.x), static_cast<double>(t.position.y));
            seen += touch;
        }
        frames.push_back(seen);
        if (feed_in_frame) in.queue_touch_down(99, {1.0f, 1.0f});
    }
};

struct Session {
    platform::Scene scene;
    platform::Input& input = scene.add_module<platform::Input>(scene);
    InputLog& log = scene.create("log").add_component<InputLog>();
    void frame() { scene.step(1.0f / 60.0f); }
    // Plays `script` into this session's frames, as the game's run loops do, until it quits;
    // returns the inputs that could not be carried out.
    int play_back(const Script& script) {
        ScriptPlayer player(scene, &script);
        while (!player.quit_requested()) {
            player.before_frame(scene.time().unscaled_time() + 1.0f / 60.0f);
            frame();
        }
        return player.failures();
    }
};

class SessionRecorderTest : public dojo::testing::ProgramFolderTest {};

TEST_F(SessionRecorderTest, ARecordingReplaysIntoTheSameFramesExactly) {
    auto recorder = SessionRecorder::open(path("r.jsonl"));
    ASSERT_TRUE(recorder) << recorder.error();
    Session session;
    session.input.set_screen_size(960, 540);
    session.log.feed_in_frame = true;
    (*recorder)->attach(session.scene, 7);
    session.frame();
    // Positions no fraction of the screen reaches exactly, a finger off the screen, a key held
    // over frames, a resize between two moves of one touch, a cancelled touch.
    session.input.queue_touch_down(5, {123.45678f, 1e-7f});
    session.input.queue_touch_down(6, {-20.25f, 600.0f});
    session.input.queue_key("Left", true);
    session.frame();
    session.frame();
    session.input.queue_touch_move(5, {0.1f, 539.9999f});
    ASSERT_TRUE(session.input.set_screen_size(540, 960));
    session.input.queue_touch_move(5, {300.33331f, 700.7f});
    session.input.queue_touch_cancel(6);
    session.frame();
    // What a frame has written is on the disk before the run ends.
    EXPECT_NE(dojo::testing::read_file(path("r.jsonl")).find("\"size\": [540, 960]"),
              std::string::npos);
    session.input.queue_touch_up(5, {300.33331f, 700.7f});
    session.input.queue_key("Left", false);
    session.frame();
    session.frame();
    ASSERT_TRUE((*recorder)->finish());

    auto script = Script::load(path("r.jsonl"));
    ASSERT_TRUE(script) << script.error();
    Session replay;
    replay.log.feed_in_frame = true;  // the replay's frames make their own touch again
    EXPECT_EQ(replay.play_back(*script), 0);
    EXPECT_EQ(replay.log.frames, session.log.frames);
    // The touch the frame made for itself is the frame's, not the recording's.
    EXPECT_EQ(dojo::testing::read_file(path("r.jsonl")).find("\"id\": 99"), std::string::npos);
}

TEST_F(SessionRecorderTest, ACopyTakenMidSessionReplaysTheFramesUpToItWhileRecordingGoesOn) {
    auto recorder = SessionRecorder::open(path("r.jsonl"));
    ASSERT_TRUE(recorder) << recorder.error();
    Session session;
    session.input.set_screen_size(720, 1280);
    (*recorder)->attach(session.scene, 3);
    session.frame();
    session.input.queue_touch_down(1, {100.5f, 200.25f});
    session.frame();
    // Frames with no input write nothing: the copy's end must still be the clock, not the last
    // input's frame.
    for (int i = 0; i < 5; ++i) session.frame();
    // An input queued after the last frame has not reached the game yet.
    session.input.queue_touch_up(1, {100.5f, 200.25f});
    ASSERT_TRUE((*recorder)->write_copy(path("copy.jsonl")));
    const std::vector<std::string> seen_at_copy = session.log.frames;
    session.frame();
    session.frame();
    ASSERT_TRUE((*recorder)->finish());

    auto script = Script::load(path("copy.jsonl"));
    ASSERT_TRUE(script) << script.error();
    Session replay;
    EXPECT_EQ(replay.play_back(*script), 0);
    EXPECT_EQ(replay.log.frames, seen_at_copy);
    // The recording itself went on past the copy, to its own end.
    EXPECT_NE(dojo::testing::read_file(path("r.jsonl")).find("\"up\""), std::string::npos);

    // Over the recording itself, or once it has ended, there is no copy, and the error says why.
    auto again = SessionRecorder::open(path("again.jsonl"));
    ASSERT_TRUE(again) << again.error();
    Session other;
    (*again)->attach(other.scene, 3);
    platform::Status over = (*again)->write_copy(path("again.jsonl"));
    ASSERT_FALSE(over);
    EXPECT_NE(over.error().find("would write over the recording"), std::string::npos)
        << over.error();
    ASSERT_TRUE((*again)->finish());
    platform::Status ended = (*again)->write_copy(path("late.jsonl"));
    ASSERT_FALSE(ended);
    EXPECT_NE(ended.error().find("the recording has ended"), std::string::npos) << ended.error();
}

TEST_F(SessionRecorderTest, AFileThatCannotBeWrittenIsNamedAtOnce) {
    fs::create_directories(path("folder"));
    for (const std::string& file : {path("missing/r.jsonl"), path("folder")}) {
        auto recorder = SessionRecorder::open(file);
        ASSERT_FALSE(recorder) << file;
        EXPECT_NE(recorder.error().find("--record " + file), std::string::npos) << recorder.error();
    }
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
    // A disk that fills up during the run: the end of the recording says so.
    auto recorder = SessionRecorder::open("/dev/full");
    ASSERT_TRUE(recorder) << recorder.error();
    Session session;
    (*recorder)->attach(session.scene, 1);
    session.frame();
    platform::Status finished = (*recorder)->finish();
    ASSERT_FALSE(finished);
    EXPECT_NE(finished.error().find("--record /dev/full could not be written"), std::string::npos)
        << finished.error();
}

}  // namespace
}  // namespace app
