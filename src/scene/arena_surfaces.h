#pragma once
// The arenas' surfaces drawn with detail: the dojo's woven floor mats, board walls and crates,
// the courtyard's mown lawn, paving and clipped hedges. Only how they are drawn changes.

#include "platform/core/game_object.h"

namespace dojo::scene {

/// Gives each surface of `arena` the pattern its material stands for, by the material's name.
void add_surface_patterns(platform::GameObject& arena);

}  // namespace dojo::scene
