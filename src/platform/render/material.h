#pragma once
// A lit surface: colour (with alpha for fades), named float properties, a texture offset that
// scrolling effects move, a pattern the renderer draws from world position, and a rim light that
// lifts a figure off what lies behind it. Shared between renderers, like an authored material.

#include <map>
#include <memory>
#include <string>

#include "platform/math/vec.h"

namespace platform {

/// Surface detail the renderer draws from world position, so that large surfaces need no
/// textures: woven floor mats, boards, paving stones, mown grass, leaves.
enum class SurfacePattern { Plain, Mats, Planks, Stone, Grass, Leaves };

struct Material {
    std::string name;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Named float properties (for example "_Glossiness").
    std::map<std::string, float> floats;
    /// Offset of the texture in texture units, moved by scrolling effects.
    Vec2 texture_offset{0.0f};
    /// Emission colour, black when the surface does not glow.
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};
    SurfacePattern pattern = SurfacePattern::Plain;
    /// Metres one tile of the pattern spans (a mat's short side, a board's width, a stone).
    float pattern_scale = 1.0f;
    /// Strength of the light along the outline the camera sees, 0 for none.
    float rim = 0.0f;
};

using MaterialRef = std::shared_ptr<Material>;

/// A new material with a colour.
inline MaterialRef make_material(std::string name, Color color) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
}

}  // namespace platform
