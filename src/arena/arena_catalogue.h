#pragma once
// The arenas as authored data: for each fight type its centre piece, ground, walls and the
// breakable pieces placed on it, the piece kinds they are drawn from, and the spawners' safe area
// around the hero's spot. Read from assets/arenas.json.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/mesh_renderer.h"

namespace dojo {

// A part drawn as a primitive shape with a flat colour.
struct ShapedPart {
    platform::MeshShape shape = platform::MeshShape::Box;
    platform::Vec3 size{1.0f};      // metres
    platform::Vec3 position{0.0f};  // metres, in the arena
    std::string material;           // the material's name
    platform::Color color{1.0f};
};

// A wall turned by `yaw` about its middle; its forward points out of the arena.
struct ArenaWall {
    platform::Vec3 position{0.0f};  // metres, its middle
    float yaw = 0.0f;               // degrees
    float length = 0.0f;            // metres
    float height = 0.0f;            // metres
};

struct ArenaPieceKind {
    std::string tag;  // also the piece's name and its material's
    platform::Color color{1.0f};
};

struct ArenaPiece {
    std::size_t kind = 0;           // into ArenaCatalogue::piece_kinds
    platform::Vec3 position{0.0f};  // metres, where its bottom stands
};

struct ArenaLayout {
    std::string name;  // the template's name
    ShapedPart center;
    ShapedPart ground;
    float ground_scroll_speed = 0.0f;  // texture repeats per second
    std::string wall_material;
    platform::Color wall_color{1.0f};
    float wall_thickness = 0.0f;  // metres
    std::vector<ArenaWall> walls;
    std::vector<ArenaPiece> pieces;
};

// Markers around the hero's spot that the spawners keep clear of, in metres.
struct SafeArea {
    platform::Vec3 right{0.0f};
    platform::Vec3 left{0.0f};
    platform::Vec3 top{0.0f};
    platform::Vec3 bottom{0.0f};
};

struct ArenaCatalogue {
    std::vector<ArenaPieceKind> piece_kinds;
    float piece_size = 0.0f;          // metres, the edge of a piece's cube
    std::vector<ArenaLayout> arenas;  // by fight type
    SafeArea safe_area;
};

}  // namespace dojo
