#pragma once
// The wardrobe in the scene: the item models, the hero's attachment points, the inventory screen
// (state 9) and the weapon screen (state 5), authored with the item catalogues.

namespace dojo::scene {

struct GameScene;
struct SceneAssets;

void build_inventory(GameScene& scene, const SceneAssets& assets);

}  // namespace dojo::scene
