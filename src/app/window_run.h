#pragma once
// The game in a window: SDL2 with an OpenGL ES 3 context, vsync, a fixed step of 1/60 s a frame,
// mouse, touch and keys as a player's input.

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
};

/// Exit code of run_window when no window can be opened (no display).
inline constexpr int kNoDisplayExitCode = 2;

/// True when SDL can open a video display here.
bool window_display_available();

/// Plays the game in a window until it is closed; returns the process exit code (0 ok, 1 a
/// runtime fault, 2 bad input or no display).
int run_window(const WindowOptions& options);

}  // namespace app
