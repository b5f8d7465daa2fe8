/*
 * Chooses a drawing pattern and its scale for an arena's materials by looking at their names.
 * Breakable pieces are recognised first and get boards; other names are looked up in a fixed
 * table, and a material found in neither keeps what it had.
 */
#include "scene/arena_surfaces.h"

#include <array>
#include <string_view>

#include "game/tags.h"
#include "platform/render/mesh_renderer.h"

namespace dojo::scene {

namespace {

// One row of the table: the exact material name, and the pattern and size it receives.
struct SurfaceLook {
    std::string_view material;
    platform::SurfacePattern pattern;
    float scale;  // metres
};

// By the arena materials' names; a breakable piece's material is named after its tag.
constexpr std::array<SurfaceLook, 7> kLooks = {{
    {"floor", platform::SurfacePattern::Mats, 1.0f},
    {"mat", platform::SurfacePattern::Mats, 0.75f},
    {"wall", platform::SurfacePattern::Planks, 0.3f},
    {"grass", platform::SurfacePattern::Grass, 2.0f},
    {"stone", platform::SurfacePattern::Stone, 0.5f},
    {"hedge", platform::SurfacePattern::Leaves, 0.6f},
    {"lantern stone", platform::SurfacePattern::Stone, 0.25f},
}};

// The breakable pieces are crates of boards.
constexpr float kCrateBoard = 0.3f;  // metres

}  // namespace

void add_surface_patterns(platform::GameObject& arena) {
    for (platform::MeshRenderer* r :
         arena.get_components_in_children<platform::MeshRenderer>(true)) {
        // The change is made on the shared material, so it shows on every renderer using it.
        // Meeting the same material again just writes the same values.
        const platform::MaterialRef& material = r->shared_material();
        if (!material) continue;
        if (is_arena_piece(material->name)) {
            material->pattern = platform::SurfacePattern::Planks;
            material->pattern_scale = kCrateBoard;
            continue;
        }
        // Names must match in full, so "lantern stone" gets 0.25 and not the 0.5 of "stone".
        for (const SurfaceLook& look : kLooks)
            if (material->name == look.material) {
                material->pattern = look.pattern;
                material->pattern_scale = look.scale;
            }
    }
}

}  // namespace dojo::scene
