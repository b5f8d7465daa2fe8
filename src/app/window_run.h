#pragma once
// The game in a window: SDL2 with an OpenGL ES 3 context drawn at the drawable's size (high-DPI
// screens included), vsync, a fixed step of 1/60 s a frame, mouse, touch and keys as a player's
// input; F11 or Alt+Enter switches fullscreen, and web addresses open in the system's browser.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace app {

struct WindowOptions {
    std::filesystem::path save;
    /// The data assets folder (settings, catalogues).
    std::filesystem::path assets;
    std::optional<std::uint32_t> seed;
    /// The window's size in screen units (landscape by default; resizable either way).
    int width = 960;
    int height = 540;
    /// Close after this many frames (0: run until the player closes the window).
    std::int64_t frames = 0;
    /// Timed inputs played into the game beside the player's own (as in a headless run).
    std::optional<std::filesystem::path> script;
    /// Where every event of the run is written, as JSON lines.
    std::optional<std::filesystem::path> events;
    /// The session's inputs are written here as a script that replays it headless.
    std::optional<std::filesystem::path> record;
    /// The built-in player plays in the window (the player can watch); with `fights` the window
    /// closes after that many.
    bool autoplay = false;
    int fights = 0;
    /// With autoplay: the player acts only on what the screen shows, a reaction time late.
    bool fair = false;
    /// Once a second, print what a frame cost: the step, the drawing, the swap, the draw calls.
    bool stats = false;
};

/// Exit code of run_window when no window can be opened (no display).
inline constexpr int kNoDisplayExitCode = 2;

/// True when SDL can open a video display here.
bool window_display_available();

/// Plays the game in a window until it is closed; returns the process exit code (0 ok, 1 a
/// runtime fault, 2 bad input or no display).
int run_window(const WindowOptions& options);

}  // namespace app
