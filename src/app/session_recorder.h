#pragma once
// Writes what reaches a running game from outside its frames as a script (--record): the screen
// size at the start and at every change, touches, keys, input buttons, focus, controls pressed
// by name and push messages. Each line carries the clock at the end of the frame it went into,
// so the script player feeds it back at the same point of the same frame, and a headless replay
// with the same seed, size and save repeats the session event for event.
//
// Inputs the frame makes for itself, while the scene steps, are left out: a replay makes them
// again. Each frame's lines are written and flushed when the frame ends, so a run that is killed
// leaves a script of every frame it finished.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/input/input_event.h"

namespace platform {
class Scene;
}

namespace app {

class SessionRecorder {
  public:
    /// Opens `file` for the recording, emptying it; the error names the file and why.
    static platform::Result<std::unique_ptr<SessionRecorder>> open(
        const std::filesystem::path& file);
    /// Closes the file; a recording never finished keeps the frames written so far.
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    /// Starts recording `scene` from its clock now; `seed` is the run's random seed, written in
    /// the script's heading for the replay. The scene must not outlive the recorder unless
    /// finish() has run.
    void attach(platform::Scene& scene, std::uint32_t seed);
    /// Ends the script with a quit line at the scene's clock, so the replay runs as many frames,
    /// lets go of the scene and closes the file; fails, naming the file, when a line could not
    /// be written.
    platform::Status finish();
    /// Writes the script recorded so far to `to`, ended with a quit line at the scene's clock as
    /// finish() would end it, while the recording goes on (a page offers it for download in the
    /// middle of play); fails, naming the file, when it could not be read or written.
    platform::Status write_copy(const std::filesystem::path& to);

  private:
    class FrameEnd;

    explicit SessionRecorder(std::FILE* file, std::filesystem::path path);
    /// Keeps a line (its fields after "at") for the frame being gathered, unless the scene is
    /// inside a frame.
    void add(std::string fields);
    void add_input(const platform::InputEvent& event);
    /// Writes the lines gathered for the frame that just ended, at the scene's clock, flushed.
    void frame_ended();
    /// The closing line: the replay stops once it has run the frames up to the scene's clock.
    std::string quit_line() const;
    /// Writes and flushes; the first failure is kept for finish() to report.
    void write(const std::string& text);
    void flush();

    std::FILE* file_;
    std::filesystem::path path_;
    platform::Scene* scene_ = nullptr;
    FrameEnd* frame_end_ = nullptr;
    std::uint64_t push_subscription_ = 0;
    std::vector<std::string> pending_;
    std::string write_error_;
    bool unrecordable_reported_ = false;
};

}  // namespace app
