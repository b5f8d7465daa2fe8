#pragma once
// Steps the scene's debris bodies once a physics step: gravity, the pushes they were given,
// contacts with the static solid boxes of the world (resolved with impulses at the box's
// corners, with restitution and friction) and sleep once at rest. Debris bodies that overlap are
// only pushed apart as two spheres would be (a sleeping one holds still): cheap, and enough for
// pieces that only the eye follows. Bodies are stepped in the
// order they joined, with no randomness, so the same inputs give the same poses.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/vec.h"
#include "platform/physics/bounds.h"
#include "platform/physics/force_mode.h"

namespace platform {

class DebrisBody;
class GameObject;

/// A static solid box debris collides with, in world space.
struct DebrisObstacle {
    Vec3 center{0.0f};
    Quat rotation = identity_rotation();
    /// Half the size on each of the box's axes (metres).
    Vec3 half_extents{0.5f};
    /// World axis-aligned box around it, for a quick first test.
    Bounds bounds;
};

class DebrisField {
  public:
    DebrisField() = default;
    ~DebrisField();
    DebrisField(const DebrisField&) = delete;
    DebrisField& operator=(const DebrisField&) = delete;

    /// Takes part in the steps from now (a body already in takes no second place).
    void add(DebrisBody& body);
    /// Leaves the steps; the others keep their order.
    void remove(DebrisBody& body);

    /// Bodies taking part, awake or asleep.
    std::size_t body_count() const { return bodies_.size(); }
    /// Bodies not asleep.
    std::size_t awake_count() const;

    /// Gives every body within `radius` metres of `position` the push of
    /// DebrisBody::add_explosion_force (the others are left alone, asleep or not).
    void add_explosion_force(float force, Vec3 position, float radius, float upwards_modifier,
                             ForceMode mode = ForceMode::Force);

    /// Advances every awake body by `step_seconds` under `gravity` (metres per second²)
    /// against `obstacles`, and writes the poses to their objects.
    void step(float step_seconds, Vec3 gravity, std::span<const DebrisObstacle> obstacles);

  private:
    // Pushes overlapping bodies apart along the line between their centres.
    void separate();
    void step_body(DebrisBody& body, float step_seconds, Vec3 gravity,
                   std::span<const DebrisObstacle> obstacles);

    std::vector<DebrisBody*> bodies_;  // in the order they joined
    // The same bodies in the order of the last step's sweep along x.
    std::vector<DebrisBody*> swept_order_;
    std::uint64_t next_join_ = 0;
    // A body as the sweep sees it: a sphere of the box's mean reach, its span along x.
    struct Placed {
        float start;
        float end;
        Vec3 position;
        float radius;
        bool sleeping;
        std::uint64_t joined;
        DebrisBody* body;
    };
    std::vector<Placed> placed_;  // kept between steps for its storage
    // The parents of bodies at the last step and this one, with their matrices: a parent whose
    // matrix is as it was leaves its bodies' world poses as they were.
    struct ParentSeen {
        const GameObject* parent;
        Mat4 matrix;
        bool moved;
    };
    std::vector<ParentSeen> parents_seen_;
    std::vector<ParentSeen> parents_seen_before_;
    const ParentSeen& see_parent(const GameObject* parent);
    // The obstacles' world boxes of this step, in their order, for a quick first test.
    struct ObstacleBox {
        Vec3 min;
        Vec3 max;
    };
    std::vector<ObstacleBox> obstacle_boxes_;
    // For each place in placed_, the first awake body there or after it (placed_.size(): none).
    std::vector<std::size_t> next_awake_;
};

}  // namespace platform
