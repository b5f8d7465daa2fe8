// The arenas the game ships with: every piece stands on the ground inside the walls, every wall
// faces out so that the hero is pushed back in, every kind is one the hero knows how to break,
// and the dojo keeps a piece within a strike's reach on either side of the hero.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/tags.h"
#include "platform/math/math.h"
#include "platform/physics/box_collider.h"
#include "scene_fixture.h"

namespace dojo::testing {
namespace {

using platform::Vec3;

// A box on the floor plane: its middle and half extents along x and z.
struct Footprint {
    float x, z, half_x, half_z;
    bool overlaps(const Footprint& o) const {
        return std::abs(x - o.x) < half_x + o.half_x && std::abs(z - o.z) < half_z + o.half_z;
    }
};

class ShippedArenas : public SceneTest {};

TEST_F(ShippedArenas, PiecesStandOnTheGroundInsideWallsThatFaceOut) {
    const ArenaCatalogue& catalogue = assets_.arenas;
    const float half = catalogue.piece_size * 0.5f;
    for (const ArenaPieceKind& kind : catalogue.piece_kinds)
        EXPECT_TRUE(is_arena_piece(kind.tag)) << kind.tag << " breaks when the hero touches it";
    for (const ArenaLayout& arena : catalogue.arenas) {
        SCOPED_TRACE(arena.name);
        const Vec3 middle = arena.center.position;
        for (const ArenaWall& wall : arena.walls) {
            const Vec3 out = platform::math::euler(0.0f, wall.yaw, 0.0f) * Vec3(0.0f, 0.0f, 1.0f);
            EXPECT_GT(glm::dot(out, wall.position - middle), 0.0f)
                << "the wall at x " << wall.position.x << " z " << wall.position.z;
        }
        ASSERT_FALSE(arena.pieces.empty());
        for (const ArenaPiece& piece : arena.pieces) {
            const Vec3 p = piece.position;
            SCOPED_TRACE(catalogue.piece_kinds[piece.kind].tag);
            EXPECT_FLOAT_EQ(p.y, 0.0f) << "stands on the floor";
            for (const ArenaWall& wall : arena.walls) {
                const Vec3 out =
                    platform::math::euler(0.0f, wall.yaw, 0.0f) * Vec3(0.0f, 0.0f, 1.0f);
                EXPECT_LT(glm::dot(out, p - wall.position), -(half + arena.wall_thickness * 0.5f))
                    << "inside the wall at x " << wall.position.x << " z " << wall.position.z;
            }
            const Vec3 ground = arena.ground.position, size = arena.ground.size;
            if (arena.ground.shape == platform::MeshShape::Cylinder) {
                EXPECT_LT(
                    glm::length(glm::vec2(p.x - ground.x, p.z - ground.z)) + half * std::sqrt(2.0f),
                    size.x * 0.5f);
            } else {
                EXPECT_LT(std::abs(p.x - ground.x) + half, size.x * 0.5f);
                EXPECT_LT(std::abs(p.z - ground.z) + half, size.z * 0.5f);
            }
        }
    }
}

TEST_F(ShippedArenas, TheDojoKeepsAPieceWithinAStrikesReachOnEitherSide) {
    build();
    // The hero's strike box, turned to either side where the walkers come from.
    const auto* blade = game_.hero.sword_trigger->get_component<platform::BoxCollider>();
    const Vec3 at = game_.hero.root->transform().position();
    const ArenaCatalogue& catalogue = assets_.arenas;
    const float half = catalogue.piece_size * 0.5f;
    for (float side : {1.0f, -1.0f}) {
        const Footprint strike{at.x + side * blade->center().z, at.z, blade->size().z * 0.5f,
                               blade->size().x * 0.5f};
        int reached = 0;
        for (const ArenaPiece& piece : catalogue.arenas[0].pieces)
            if (strike.overlaps({piece.position.x, piece.position.z, half, half})) ++reached;
        EXPECT_GE(reached, 1) << "on the side " << side;
    }
}

}  // namespace
}  // namespace dojo::testing
