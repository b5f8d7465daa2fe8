#pragma once
// A flat-shaded surface: colour (with alpha for fades), named float properties and a texture
// offset that scrolling effects move. Shared between renderers, like an authored material.

#include <map>
#include <memory>
#include <string>

#include "platform/math/vec.h"

namespace platform {

struct Material {
    std::string name;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Named float properties (for example "_Glossiness").
    std::map<std::string, float> floats;
    /// Offset of the texture in texture units, moved by scrolling effects.
    Vec2 texture_offset{0.0f};
    /// Emission colour, black when the surface does not glow.
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};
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
