#pragma once
// A run with no window: the simulated clock advances 1/60 s a frame as fast as the machine allows.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace app {

struct HeadlessOptions {
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> events;
    /// The run's inputs are written here as a script that replays it.
    std::optional<std::filesystem::path> record;
    std::filesystem::path save;
    /// The data assets folder (settings, catalogues).
    std::filesystem::path assets;
    std::optional<std::uint32_t> seed;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    bool verbose = false;
    /// Print every control with its screen and stop.
    bool list_controls = false;
    /// The built-in player plays; with `fights` it stops after that many fights.
    bool autoplay = false;
    /// With autoplay: the player acts only on what the screen shows, with a reaction time.
    bool fair = false;
    std::optional<int> fights;
    /// With autoplay: print each mode's simulated seconds per wall second at the end.
    bool speed = false;
    /// After the run, the last frame is drawn offscreen and written to this PNG.
    std::optional<std::filesystem::path> screenshot;
    /// The run's mixed sound, on the simulated clock, is written to this WAV file.
    std::optional<std::filesystem::path> audio_out;
    /// The screen in pixels (a landscape screen by default): the interface's layout and the
    /// picture.
    int screen_width = 1920;
    int screen_height = 1080;
};

/// Seconds the run lasts when neither a length nor a script's quit line ends it.
inline constexpr double kDefaultRunSeconds = 10.0;
/// Fights an autoplayed run plays when neither a length nor a fight count is given.
inline constexpr int kDefaultAutoplayFights = 10;
/// Simulated seconds an autoplayed fight may take before the run gives up on it.
inline constexpr double kAutoplaySecondsPerFight = 600.0;
/// Frame length of the simulated clock.
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

/// The assets folder the build was made from, used when --assets is not given.
std::filesystem::path default_assets_dir();

/// Runs the game headless; returns the process exit code (0 ok, 1 a runtime fault, 2 bad input).
int run_headless(const HeadlessOptions& options);

}  // namespace app
