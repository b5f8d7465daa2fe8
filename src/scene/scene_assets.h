#pragma once
// The data assets the authored scene is built from: the deployment settings, the mission
// catalogue, the item catalogues, the dojo's lanterns, the arenas, the enemy kinds, the belt
// colours, the camera spots and the characters' animation controllers (assets/anim/<name>.json).
// Every fault comes back as one error naming the file and what is wrong in it.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arena/arena_catalogue.h"
#include "arena/light_asset.h"
#include "camera/camera_spots.h"
#include "enemies/enemy_kinds.h"
#include "inventory/item_catalogue.h"
#include "missions/mission_catalogue.h"
#include "platform/anim/animator_controller_desc.h"
#include "platform/core/result.h"
#include "platform/math/vec.h"
#include "scene/game_settings.h"

namespace dojo::scene {

struct SceneAssets {
    GameSettings settings;
    MissionCatalogue missions;
    ItemCatalogue heads;    // the head item catalogue
    ItemCatalogue weapons;  // the weapon catalogue
    // Where the dojo's lanterns stand and the colour they shine in.
    std::shared_ptr<const LightAsset> lanterns;
    ArenaCatalogue arenas;                     // by fight type, with their pieces
    EnemyKinds enemies;                        // the ordinary kinds and the story's boss
    std::vector<platform::Color> belt_colors;  // by level, starting over past the last
    CameraSpots cameras;                       // where every camera stands
    // By file name without its extension ("hero", "enemy", ...).
    std::map<std::string, std::shared_ptr<const platform::AnimatorControllerDesc>> controllers;

    /// The controller of that name; an error names the missing file.
    platform::Result<std::shared_ptr<const platform::AnimatorControllerDesc>> controller(
        const std::string& name) const;
};

/// Reads settings.json, missions.json, heads.json, weapons.json, lanterns.json, arenas.json,
/// enemies.json, belts.json,
/// cameras.json and anim/*.json from `folder`.
platform::Result<SceneAssets> load_scene_assets(const std::filesystem::path& folder);

}  // namespace dojo::scene
