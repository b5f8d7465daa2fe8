#pragma once
// What the player hears beside the game's own sounds: a click for every control pressed, and the
// music of the screen that is open.

namespace platform {
class Scene;
}

namespace dojo::scene {

struct GameScene;

/// Clicks sound for every button; the menu's piece loops on the menus, the fight's piece in a
/// fight, and the result, belt and boss screens bring their own sounds without music.
void bind_sounds(platform::Scene& scene, GameScene& game);

/// The music piece for main state `state`: "" for none.
const char* music_for_screen(int state);

}  // namespace dojo::scene
