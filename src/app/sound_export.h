#pragma once
// Writes each of the game's sounds and music pieces to a WAV file of its own, for listening to
// them one by one.

#include <filesystem>

namespace app {

/// Writes <folder>/<name>.wav for every sound and piece and prints its length and peak level;
/// returns the exit code (1 when a file could not be written).
int export_sounds(const std::filesystem::path& folder);

}  // namespace app
