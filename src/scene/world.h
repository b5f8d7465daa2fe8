#pragma once
// The 3D side of the authored scene: the camera, the hero, the enemy and boss templates, the
// arenas with their pieces, and the small templates (sword, heal pickup, belt, debris, coins).
// Geometry is built from primitive shapes; the figures wear their details (figure_looks.h)
// and the arenas' surfaces their patterns (arena_surfaces.h).

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/blade_trail.h"
#include "platform/render/material.h"
#include "platform/ui/damage_numbers.h"
#include "platform/ui/image.h"
#include "scene/scene_assets.h"

namespace dojo::scene {

// The layers of a health bar in the world that move.
struct WorldBar {
    platform::Image* white = nullptr;  // the trailing bar
    platform::Image* fill = nullptr;   // the health bar
};

struct Hero {
    platform::GameObject* root = nullptr;  // "Male": Character and the triggers
    platform::GameObject* pelvis = nullptr;
    platform::GameObject* body = nullptr;  // carries the swapped body material
    platform::GameObject* head = nullptr;
    platform::GameObject* right_hand = nullptr;
    platform::GameObject* sword_trigger = nullptr;
    platform::GameObject* indicator = nullptr;
    platform::GameObject* message_content = nullptr;
    platform::BladeTrail* sword_trail = nullptr;  // on the katana
    platform::GameObject* health_bar = nullptr;   // over his head, for the melee fights
    WorldBar health_bar_layers;
    platform::MaterialRef normal_material;
    platform::MaterialRef rage_material;
};

// What every melee character shares.
struct MeleeKit {
    platform::DamageNumbers* damage_numbers = nullptr;
    platform::GameObject* hit_particle = nullptr;  // template spawned at each hit
    platform::Image* hidden_experience_bar =
        nullptr;  // the experience bar of the enemies: none shown
};

struct Templates {
    MeleeKit melee_kit;
    std::vector<platform::GameObject*> enemies;  // the three ordinary kinds, in kind order
    std::vector<platform::GameObject*> bosses;   // one per level
    std::vector<platform::GameObject*> arenas;   // by fight type / battle mode
    platform::GameObject* heal_pickup = nullptr;
    platform::GameObject* belt = nullptr;
    std::vector<platform::MaterialRef> belt_materials;  // by level
    std::vector<platform::Color> belt_colors;
    platform::GameObject* debris_cube = nullptr;  // one debris cube
    platform::GameObject* world_coin = nullptr;   // a coin flying in the arena
    platform::GameObject* confetti = nullptr;
};

/// The main camera ("MainCamera"), where `spots` start it.
platform::GameObject& build_camera(platform::Scene& scene, platform::GameObject& parent,
                                   const CameraSpots& spots);

/// The hero at the world origin, facing +z.
/// With its melee rig (ragdoll bodies, hands, HitController and Redirector on the root).
Hero build_hero(platform::Scene& scene, platform::GameObject& parent, const SceneAssets& assets,
                const MeleeKit& kit);

/// Every template; the built-in "sword" resource among them. `levels` bosses and belts.
platform::Result<Templates> build_templates(platform::Scene& scene, const SceneAssets& assets,
                                            int levels);

}  // namespace dojo::scene
