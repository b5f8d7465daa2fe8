/*
 * Loads the JSON files of one folder into a single SceneAssets value and stops at the first that
 * fails. Each loader returns a Result: an error is passed up unchanged, a value goes into its
 * field, so the caller gets either the full set or one error. The order of the loads therefore
 * decides which fault is reported when several files are bad. The catalogues have fixed file
 * names, while the animation controllers are whatever the anim folder holds, so a controller that
 * is absent shows up only when it is asked for by name.
 */
#include "scene/scene_assets.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "arena/arena_catalogue_loader.h"
#include "arena/light_asset_loader.h"
#include "camera/camera_spots_loader.h"
#include "enemies/enemy_kinds_loader.h"
#include "inventory/item_catalogue_loader.h"
#include "missions/belt_colors_loader.h"
#include "missions/mission_catalogue_loader.h"
#include "platform/anim/controller_json.h"
#include "platform/core/text_file.h"

namespace dojo::scene {

namespace {

using ControllerRef = std::shared_ptr<const platform::AnimatorControllerDesc>;

// Maps each file's stem to its parsed description, so anim/hero.json is stored under "hero". One
// unreadable or malformed file fails the whole load.
platform::Result<std::map<std::string, ControllerRef>> load_controllers(
    const std::filesystem::path& folder) {
    std::map<std::string, ControllerRef> out;
    std::error_code ec;
    // Given an error code, is_directory returns false instead of throwing, so a missing folder and
    // a plain file at that path both end in this error.
    if (!std::filesystem::is_directory(folder, ec))
        return platform::Result<std::map<std::string, ControllerRef>>::fail(
            folder.string() + ": the animation folder is missing");
    // Sorted, so that with several faults the same one is named every time.
    std::vector<std::filesystem::path> files;
    // The scan stays in this one folder and compares the extension exactly: "hero.JSON" or a file
    // in a subfolder is passed over.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        auto text = platform::read_text_file(file);
        if (!text)
            return platform::Result<std::map<std::string, ControllerRef>>::fail(text.error());
        auto desc = platform::load_controller_json(*text, file.string());
        if (!desc)
            return platform::Result<std::map<std::string, ControllerRef>>::fail(desc.error());
        // Files of one folder that share an extension differ in their stems, so no entry
        // overwrites another.
        out[file.stem().string()] =
            std::make_shared<const platform::AnimatorControllerDesc>(std::move(*desc));
    }
    return platform::Result<std::map<std::string, ControllerRef>>::ok(std::move(out));
}

}  // namespace

platform::Result<ControllerRef> SceneAssets::controller(const std::string& name) const {
    auto it = controllers.find(name);
    if (it == controllers.end())
        return platform::Result<ControllerRef>::fail("anim/" + name +
                                                     ".json: the animation controller is missing");
    // Hands out a shared pointer to the stored description, which is const, so characters using
    // the same controller share one copy.
    return platform::Result<ControllerRef>::ok(it->second);
}

platform::Result<SceneAssets> load_scene_assets(const std::filesystem::path& folder) {
    SceneAssets assets;
    auto settings = load_game_settings_file(folder / "settings.json");
    if (!settings) return platform::Result<SceneAssets>::fail(settings.error());
    assets.settings = std::move(*settings);
    auto missions = load_mission_catalogue_file(folder / "missions.json");
    if (!missions) return platform::Result<SceneAssets>::fail(missions.error());
    assets.missions = std::move(*missions);
    // One loader serves both item files; the enum argument is what sets heads apart from weapons.
    auto heads = load_item_catalogue_file(folder / "heads.json", inventory_enums::Head);
    if (!heads) return platform::Result<SceneAssets>::fail(heads.error());
    assets.heads = std::move(*heads);
    auto weapons = load_item_catalogue_file(folder / "weapons.json", inventory_enums::Weapon);
    if (!weapons) return platform::Result<SceneAssets>::fail(weapons.error());
    assets.weapons = std::move(*weapons);
    auto lanterns = load_light_asset_file(folder / "lanterns.json");
    if (!lanterns) return platform::Result<SceneAssets>::fail(lanterns.error());
    // Held by shared pointer, so copies of SceneAssets refer to the same lantern data.
    assets.lanterns = std::make_shared<const LightAsset>(std::move(*lanterns));
    auto arenas = load_arena_catalogue_file(folder / "arenas.json");
    if (!arenas) return platform::Result<SceneAssets>::fail(arenas.error());
    assets.arenas = std::move(*arenas);
    auto enemies = load_enemy_kinds_file(folder / "enemies.json");
    if (!enemies) return platform::Result<SceneAssets>::fail(enemies.error());
    assets.enemies = std::move(*enemies);
    auto belts = load_belt_colors_file(folder / "belts.json");
    if (!belts) return platform::Result<SceneAssets>::fail(belts.error());
    assets.belt_colors = std::move(*belts);
    auto cameras = load_camera_spots_file(folder / "cameras.json");
    if (!cameras) return platform::Result<SceneAssets>::fail(cameras.error());
    assets.cameras = *cameras;
    auto controllers = load_controllers(folder / "anim");
    if (!controllers) return platform::Result<SceneAssets>::fail(controllers.error());
    assets.controllers = std::move(*controllers);
    return platform::Result<SceneAssets>::ok(std::move(assets));
}

}  // namespace dojo::scene
