#pragma once
// The authored game scene: every object, template, screen and control of the game, with the
// behaviours' authored fields and the bindings of the controls to the game's operations.

#include "platform/core/result.h"
#include "platform/core/scene.h"
#include "scene/scene_assets.h"
#include "scene/screens.h"
#include "scene/world.h"

namespace dojo {

class GameManager;
class InventoryController;
}  // namespace dojo

namespace dojo::scene {

struct GameScene {
    GameManager* game_manager = nullptr;
    InventoryController* inventory = nullptr;
    platform::GameObject* root = nullptr;
    platform::GameObject* camera = nullptr;
    platform::GameObject* enemies = nullptr;  // the live enemies' container
    // Where the hero and the boss model stand while the boss introduction shows.
    platform::GameObject* boss_stage_hero_spot = nullptr;
    platform::GameObject* boss_stage_boss_spot = nullptr;
    Hero hero;
    Templates templates;
    Screens screens;
};

/// Builds the scene into `scene`, which has its engine modules already. The behaviours are
/// created when the build is over; nothing has stepped yet.
platform::Result<GameScene> build_game_scene(platform::Scene& scene, const SceneAssets& assets);

}  // namespace dojo::scene
