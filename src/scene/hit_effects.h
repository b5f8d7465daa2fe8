#pragma once
// The look of blows and rage in the authored scene: the hit feedback with its sparks and the
// main camera's shake, the hero's glow, and the rage edge tint.

#include "scene/game_scene.h"

namespace dojo::scene {

/// Puts the hit feedback, the sparks and the shake on the main camera's object, and the edge
/// tint on the rage overlay. Needs the camera, the screens and the hero built.
void add_hit_effects(GameScene& g);

}  // namespace dojo::scene
