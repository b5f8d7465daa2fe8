#pragma once
// The game's way to make a sound: by name, through the scene's audio module. A scene without one
// stays silent.

#include <string_view>

namespace platform {
class Scene;
}

namespace dojo {

/// Starts the one-shot sound `name` (one of sound_names.h).
void play_sound(const platform::Scene& scene, std::string_view name);
/// Loops the music piece `name`, fading from the piece before.
void play_music(const platform::Scene& scene, std::string_view name);
/// Fades the music out.
void stop_music(const platform::Scene& scene);

}  // namespace dojo
