#pragma once
// Scripts of timed inputs for headless runs: JSON lines such as
//   {"at": 1.0, "press": "StartButton"}
//   {"at": 3.2, "tap": [0.8, 0.5]}                 fractions of the screen, y from the top
//   {"at": 4.0, "touch": "down", "pos": [0.2, 0.3]}  "down" | "move" | "up"
//   {"at": 5.0, "key": "Space"}                    a key pressed in one frame, released the next
//   {"at": 6.0, "push": {"title": "Hi", "body": "Come back"}}
//   {"at": 9.0, "quit": true}
// `at` is in seconds of the simulated clock since the run started. Blank lines and lines that
// start with '#' are skipped.

#include <filesystem>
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

struct ScriptEvent {
    enum class Kind { Press, Tap, Touch, Key, Push, Focus, Quit };
    double at = 0.0;
    Kind kind = Kind::Quit;
    std::string name;  // Press: control; Touch: down/move/up; Key: key name; Focus: lost/gained
    platform::Vec2 position{0};  // Tap, Touch: screen fractions, y from the top
    nlohmann::json payload;      // Push: the message fields
    int line = 0;                // where it came from, for messages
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
