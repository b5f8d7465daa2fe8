#pragma once
// Runs a game frame by frame at 60 frames a second: natively in a loop paced by vsync and the
// clock, in the browser on its animation-frame callbacks (the page must never block).

#include <filesystem>
#include <memory>

#include "platform/core/result.h"

namespace app {

/// What the driver runs frame by frame.
class FramedRun {
  public:
    virtual ~FramedRun() = default;
    /// Runs one frame; false once the run is over (and then no frame runs again).
    virtual bool frame() = 0;
    /// Ends the run after its last frame; returns the process exit code.
    virtual int finish() = 0;
    /// Writes the session's recording so far, as a script that replays it, to `to`; fails when
    /// the run records nothing.
    virtual platform::Status copy_recording(const std::filesystem::path& to) = 0;
};

/// Runs `run` until its frame() says it is over and returns its finish(). In the browser it
/// returns 0 at once and the run goes on, on the page's frames; when it ends the page is told
/// its exit code.
int drive_frames(std::unique_ptr<FramedRun> run);

}  // namespace app
