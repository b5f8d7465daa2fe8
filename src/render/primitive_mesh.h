#pragma once
// The primitive shapes as triangle lists, in the unit space the mesh renderers size: a box of
// edge 1, a sphere of diameter 1, a cylinder and a capsule of diameter 1 and height 1, a plane of
// x 1 in x and y. Each triangle's corners run so that cross(b - a, c - a) points out of the
// shape.

#include <cstdint>
#include <vector>

#include "platform/math/vec.h"

namespace render {

struct MeshData {
    std::vector<platform::Vec3> positions;
    std::vector<platform::Vec3> normals;
    std::vector<std::uint16_t> indices;

    std::size_t triangle_count() const { return indices.size() / 3; }
};

MeshData make_box();
MeshData make_sphere(int slices = 14, int stacks = 8);
MeshData make_cylinder(int slices = 16);
/// A capsule `height` tall (at least 1, its diameter) with round ends of radius 0.5: the
/// renderer picks the height that keeps a stretched capsule's ends round.
MeshData make_capsule(float height, int slices = 14, int cap_stacks = 4);
/// Both faces, so it shows from either side.
MeshData make_plane();

}  // namespace render
