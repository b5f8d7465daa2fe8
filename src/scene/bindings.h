#pragma once
// What each control of the screens does: the game's operations bound to the buttons.

namespace dojo::scene {

struct GameScene;

void bind_controls(GameScene& scene);

}  // namespace dojo::scene
