/*
 * Builds primitive shapes as indexed triangle lists with a normal per vertex, ready to upload to
 * the GPU. The round shapes sweep a profile of rings about the y axis, and the cylinder closes its
 * ends with flat discs; the box and the plane are laid out face by face. Every triangle passes
 * through one helper that fixes its winding from an outward direction, so the builders may list
 * corners in either order. Indices are 16 bits wide, so a mesh must stay within 65536 vertices.
 */
#include "render/primitive_mesh.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {

namespace {

using platform::Vec3;

// Keeps positions and normals the same length, so one index addresses both; returns the index of
// the new vertex.
std::uint16_t add_vertex(MeshData& m, Vec3 p, Vec3 n) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    return static_cast<std::uint16_t>(m.positions.size() - 1);
}

// Adds a triangle, turning its corners when needed so that its face points along `outward`.
void add_triangle(MeshData& m, std::uint16_t a, std::uint16_t b, std::uint16_t c, Vec3 outward) {
    // The length of the cross product does not matter here, just its side. For the box's -x face
    // the corners as listed give +x, the dot product is negative, and b and c swap.
    const Vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A surface of revolution about y: `rings` profile points (radius, y, normal in the r-y plane).
struct ProfilePoint {
    // The normal is stored apart from the position, so two rings at the same place could still be
    // shaded differently.
    float radius, y;
    float normal_r, normal_y;
};

// Lays one ring of vertices per profile point, then joins neighbouring rings with quads of two
// triangles. Starting from `base` lets it append to a mesh that already has vertices.
void add_revolution(MeshData& m, const std::vector<ProfilePoint>& profile, int slices) {
    const auto base = static_cast<std::uint16_t>(m.positions.size());
    for (const ProfilePoint& p : profile)
        for (int s = 0; s <= slices; ++s) {
            // The loop includes s == slices, which repeats the first angle, so a ring of 14 slices
            // holds 15 vertices and the last quad needs no wrap-around.
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) /
                            static_cast<float>(slices);
            const float c = std::cos(a), sn = std::sin(a);
            add_vertex(m, {p.radius * c, p.y, p.radius * sn},
                       glm::normalize(Vec3(p.normal_r * c, p.normal_y, p.normal_r * sn)));
        }
    const int row = slices + 1;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i)
        for (int s = 0; s < slices; ++s) {
            // Corners a and b lie on ring i, c and d on ring i + 1. With 14 slices, ring 2 and
            // slice 3 give base + 2 * 15 + 3 = base + 33.
            const auto a = static_cast<std::uint16_t>(base + i * row + s);
            const auto b = static_cast<std::uint16_t>(a + 1);
            const auto c = static_cast<std::uint16_t>(a + row);
            const auto d = static_cast<std::uint16_t>(c + 1);
            // Outward: the averaged normal of the quad's corners.
            const Vec3 out = m.normals[a] + m.normals[b] + m.normals[c] + m.normals[d];
            const Vec3 mid = (m.positions[a] + m.positions[d]) * 0.5f;
            // Should the four normals cancel out, the horizontal direction away from the axis
            // stands in for them.
            const Vec3 dir = glm::length(out) > 1e-4f ? out : Vec3(mid.x, 0.0f, mid.z);
            // At a pole the ring shrinks to a point, and one triangle of each quad has no area.
            // Skipping it leaves the default sphere with 2 * 14 * 8 - 28 = 196 triangles.
            if (glm::length(m.positions[a] - m.positions[c]) > 1e-6f &&
                glm::length(m.positions[b] - m.positions[a]) > 1e-6f)
                add_triangle(m, a, b, c, dir);
            if (glm::length(m.positions[d] - m.positions[b]) > 1e-6f &&
                glm::length(m.positions[c] - m.positions[d]) > 1e-6f)
                add_triangle(m, b, d, c, dir);
        }
}

// A fan of radius 0.5 around a centre vertex; `ny` is 1 or -1 and decides which way it faces.
void add_disc(MeshData& m, float y, float ny, int slices) {
    const Vec3 n(0.0f, ny, 0.0f);
    const std::uint16_t centre = add_vertex(m, {0.0f, y, 0.0f}, n);
    const auto first = static_cast<std::uint16_t>(m.positions.size());
    for (int s = 0; s <= slices; ++s) {
        const float a =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(slices);
        add_vertex(m, {0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n);
    }
    for (int s = 0; s < slices; ++s)
        add_triangle(m, centre, static_cast<std::uint16_t>(first + s),
                     static_cast<std::uint16_t>(first + s + 1), n);
}

}  // namespace

MeshData make_box() {
    MeshData m;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            const Vec3 n = axes[axis] * sign;
            // Taking the other two axes in cyclic order gives the face its half edges. Corners are
            // not shared between faces, so each face keeps a flat normal: 24 vertices and 12
            // triangles.
            const Vec3 u = axes[(axis + 1) % 3] * 0.5f;
            const Vec3 v = axes[(axis + 2) % 3] * 0.5f;
            const Vec3 c = n * 0.5f;
            const std::uint16_t a = add_vertex(m, c - u - v, n);
            const std::uint16_t b = add_vertex(m, c + u - v, n);
            const std::uint16_t cc = add_vertex(m, c + u + v, n);
            const std::uint16_t d = add_vertex(m, c - u + v, n);
            add_triangle(m, a, b, cc, n);
            add_triangle(m, a, cc, d, n);
        }
    return m;
}

MeshData make_sphere(int slices, int stacks) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= stacks; ++i) {
        const float t =
            std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(stacks);
        // Runs from the bottom pole (t = 0) to the top. On a sphere the normal is the position's
        // direction, so the position is half of it.
        const float ny = -std::cos(t), nr = std::sin(t);
        profile.push_back({0.5f * nr, 0.5f * ny, nr, ny});
    }
    MeshData m;
    add_revolution(m, profile, slices);
    return m;
}

MeshData make_cylinder(int slices) {
    MeshData m;
    // The side has its own rim vertices with horizontal normals, while the discs add theirs with
    // vertical ones, which keeps the edge sharp.
    add_revolution(m, {{0.5f, -0.5f, 1.0f, 0.0f}, {0.5f, 0.5f, 1.0f, 0.0f}}, slices);
    add_disc(m, 0.5f, 1.0f, slices);
    add_disc(m, -0.5f, -1.0f, slices);
    return m;
}

MeshData make_capsule(float height, int slices, int cap_stacks) {
    // Half the straight part's length: height 2 gives 0.5, so the caps span y -1 to -0.5 and 0.5
    // to 1. Below height 1 it stays 0 and the shape is a sphere.
    const float half_body = std::max(0.0f, height * 0.5f - 0.5f);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= cap_stacks; ++i) {  // bottom cap, pole to equator
        const float t = 0.5f * std::numbers::pi_v<float> * static_cast<float>(i) /
                        static_cast<float>(cap_stacks);
        const float ny = -std::cos(t), nr = std::sin(t);
        profile.push_back({0.5f * nr, -half_body + 0.5f * ny, nr, ny});
    }
    // The equator is listed again at the top cap's height; the quads between the two equator rings
    // form the straight side. At height 1 the rings coincide and those quads are skipped.
    for (int i = 0; i <= cap_stacks; ++i) {  // top cap, equator to pole
        const float t = 0.5f * std::numbers::pi_v<float> * static_cast<float>(i) /
                        static_cast<float>(cap_stacks);
        const float ny = std::sin(t), nr = std::cos(t);
        profile.push_back({0.5f * nr, half_body + 0.5f * ny, nr, ny});
    }
    MeshData m;
    add_revolution(m, profile, slices);
    return m;
}

MeshData make_plane() {
    MeshData m;
    // Two sets of corners in the same place, since each side needs its own normal and the scene
    // pass culls back faces.
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 n(0.0f, 0.0f, side);
        const std::uint16_t a = add_vertex(m, {-0.5f, -0.5f, 0.0f}, n);
        const std::uint16_t b = add_vertex(m, {0.5f, -0.5f, 0.0f}, n);
        const std::uint16_t c = add_vertex(m, {0.5f, 0.5f, 0.0f}, n);
        const std::uint16_t d = add_vertex(m, {-0.5f, 0.5f, 0.0f}, n);
        add_triangle(m, a, b, c, n);
        add_triangle(m, a, c, d, n);
    }
    return m;
}

}  // namespace render
