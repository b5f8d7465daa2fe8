#pragma once
// Scripts of timed inputs: JSON lines such as
//   {"at": 1.0, "press": "StartButton"}
//   {"at": 3.2, "tap": [0.8, 0.5]}                 fractions of the screen, y from the top
//   {"at": 4.0, "touch": "down", "pos": [0.2, 0.3]}  "down" | "move" | "up"
//   {"at": 5.0, "key": "Space"}                    a key pressed in one frame, released the next
//   {"at": 6.0, "push": {"title": "Hi", "body": "Come back"}}
//   {"at": 9.0, "quit": true}
// and, as a recording of a session writes them (exact, so a replay repeats the session):
//   {"at": 0, "size": [960, 540]}                  the screen's size in pixels from then on
//   {"at": 2.0, "touch": "move", "id": 3, "pixels": [240.5, 135]}
//                                                  touch `id` (0, the default, is the script's
//                                                  finger and the mouse) at pixels counted from
//                                                  the bottom-left, as the engine counts them;
//                                                  "cancel" ends a touch without a release
//   {"at": 2.5, "key": "Left", "down": true}       a key goes down (or up) and stays so
//   {"at": 3.0, "button": "Fire1", "down": true}   a named input button goes down (or up)
// `at` is in seconds of the simulated clock since the run started. Blank lines and lines that
// start with '#' are skipped.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"
#include "platform/math/vec.h"

namespace app {

/// The latest time a line may name: far beyond any real run, well inside what a count of frames
/// can hold.
inline constexpr double kMaxScriptSeconds = 1e9;
/// The farthest a touch may be from the screen's corner, in pixels (a mouse dragged out of the
/// window is off the screen, but never this far).
inline constexpr double kMaxScriptPixels = 1e6;
/// The largest screen side a "size" line may give, in pixels (as --size).
inline constexpr int kMaxScreenSide = 8192;

struct ScriptEvent {
    enum class Kind { Press, Tap, Touch, Key, Button, Size, Push, Focus, Quit };
    double at = 0.0;
    Kind kind = Kind::Quit;
    // Press: control; Touch: down/move/up/cancel; Key: key name; Button: button name;
    // Focus: lost/gained
    std::string name;
    // Tap, Touch: screen fractions with y from the top, or with `in_pixels` pixels from the
    // bottom-left; Size: width and height in pixels
    platform::Vec2 position{0};
    bool in_pixels = false;
    int touch_id = 0;          // Touch
    std::optional<bool> down;  // Key, Button: only down (true) or only up; Key without: both
    nlohmann::json payload;    // Push: the message fields
    int line = 0;              // where it came from, for messages
};

class Script {
  public:
    /// Parses script text; the error names the source and the line of the first fault.
    static platform::Result<Script> parse(std::string_view text, std::string_view source);
    static platform::Result<Script> load(const std::filesystem::path& file);

    /// Events in time order (events at the same time keep their order in the file).
    const std::vector<ScriptEvent>& events() const { return events_; }
    /// Time of the quit line, or a negative value when there is none.
    double quit_at() const;

  private:
    std::vector<ScriptEvent> events_;
};

}  // namespace app
