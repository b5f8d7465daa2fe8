#include <emscripten.h>

#include <cstdint>
#include <string>

#include "app/frame_driver.h"
#include "platform/log/log.h"

namespace app {

namespace {

constexpr double kFrameMilliseconds = 1000.0 / 60.0;

// Frames the game has run, for the page to measure its frame rate by.
std::uint32_t frames_run = 0;

// The run and its clock, alive from the first frame to the last (nothing on the stack is: the
// browser calls each frame afresh).
struct BrowserFrames {
    std::unique_ptr<FramedRun> run;
    double next_frame_ms = 0.0;
};

// The run the page's calls reach, between its frames; null before the first and after the last.
BrowserFrames* running = nullptr;

// Called on every animation frame of the page. Screens refresh at 60 Hz, 90 Hz, 120 Hz...: the
// game steps a fixed 1/60 s, so it runs a frame only once one is due, and after a stall (a
// hidden tab gets no animation frames) it goes on from now rather than racing to catch up.
void browser_frame(void* arg) {
    auto* frames = static_cast<BrowserFrames*>(arg);
    const double now = emscripten_get_now();
    // A little early counts as on time, so a 60 Hz screen's jitter drops no frame.
    if (now < frames->next_frame_ms - 2.0) return;
    frames->next_frame_ms += kFrameMilliseconds;
    if (now - frames->next_frame_ms > 4 * kFrameMilliseconds)
        frames->next_frame_ms = now + kFrameMilliseconds;
    if (frames->run->frame()) {
        ++frames_run;
        return;
    }
    emscripten_cancel_main_loop();
    running = nullptr;
    const int exit_code = frames->run->finish();
    delete frames;
    const std::string tell_page =
        "if (Module.onGameEnd) Module.onGameEnd(" + std::to_string(exit_code) + ");";
    emscripten_run_script(tell_page.c_str());
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE std::uint32_t dojo_frames_run() {
    return frames_run;
}

// The page's download of the session's recording: `path` gets the script so far, closed so
// that a replay stops where the session is now. 0 when written; else 1, said in an error line.
extern "C" EMSCRIPTEN_KEEPALIVE int dojo_copy_recording(const char* path) {
    if (running == nullptr || path == nullptr) {
        platform::Log::error("the recording cannot be copied: the game is not running");
        return 1;
    }
    if (platform::Status s = running->run->copy_recording(path); !s) {
        platform::Log::error(s.error());
        return 1;
    }
    return 0;
}

int drive_frames(std::unique_ptr<FramedRun> run) {
    auto* frames = new BrowserFrames{std::move(run), emscripten_get_now()};
    running = frames;
    // 0: on the browser's animation frames. Not simulated as an endless loop: the stack is
    // left behind as main() returns, and the run lives on the heap.
    emscripten_set_main_loop_arg(browser_frame, frames, 0, 0);
    return 0;
}

}  // namespace app
