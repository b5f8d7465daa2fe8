#pragma once
// The behaviours of the screens and of the scene's helpers (coin flights, the camera director,
// the enemy ring), authored with the objects the screens and the world hold.

namespace dojo::scene {

struct GameScene;

void add_screen_behaviours(GameScene& scene);

}  // namespace dojo::scene
