#pragma once
// The GLSL ES sources of the 3D passes: the lit surfaces, their shadow map and the sky behind
// them.

#include <string>

namespace render {

/// The most point lights one draw lights with; the renderer picks those nearest the camera.
constexpr int kMaxPointLights = 8;

/// Instanced primitives: model matrix, colour, emission (rim strength in w) and surface pattern.
std::string lit_vertex_source();
/// Sky and ground ambient, the sun with soft-edged shadows, point lights, surface patterns drawn
/// from world position, a rim light and distance haze.
std::string lit_fragment_source();
/// Depth only, from the sun.
std::string shadow_vertex_source();
std::string shadow_fragment_source();
/// One triangle over the whole screen at the far plane: the sky's gradient from the horizon up.
std::string sky_vertex_source();
std::string sky_fragment_source();

}  // namespace render
