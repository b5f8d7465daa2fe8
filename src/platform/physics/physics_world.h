#pragma once
// The scene's physics: a Bullet world that takes its turn in each fixed step. Before a step it
// reads the poses of kinematic bodies, static colliders and triggers from their objects (and of
// dynamic bodies that game code moved); after the step it writes dynamic bodies' poses back and
// delivers the step's trigger and collision hooks.
//
// Queries see the world as of the last step, plus colliders added since; sync_transforms()
// brings it up to date with objects moved in between.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/scene_module.h"
#include "platform/math/math.h"
#include "platform/physics/ignored_pairs.h"
#include "platform/physics/raycast_hit.h"

namespace platform {

class Collider;
class DebrisField;
struct DebrisObstacle;
class RagdollBlender;
class RigidBody;

namespace detail {
struct BodyRecord;
struct ColliderRecord;
struct JointRecord;
class ContactTracker;
struct BulletWorld;
}  // namespace detail

class PhysicsWorld : public SceneModule {
  public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Acceleration of gravity (metres per second²), (0, -9.81, 0) at first.
    Vec3 gravity() const { return gravity_; }
    void set_gravity(Vec3 metres_per_second2);

    /// The first collider along the ray within `max_distance` metres, or none. A ray that starts
    /// inside a collider does not hit it.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                      float max_distance = math::infinity,
                                      bool include_triggers = true);
    /// Every collider along the ray, nearest first.
    std::vector<RaycastHit> raycast_all(Vec3 origin, Vec3 direction,
                                        float max_distance = math::infinity,
                                        bool include_triggers = true);
    /// raycast_all that changes nothing in the world: it sees the colliders as the last step
    /// left them, without what was made, moved or resized since. For onlookers outside the frame
    /// (a built-in player) whose looking must not change how the simulation goes on.
    std::vector<RaycastHit> raycast_all_as_stepped(Vec3 origin, Vec3 direction,
                                                   float max_distance = math::infinity,
                                                   bool include_triggers = true) const;
    /// Every collider touching or inside the sphere (centre and radius in metres).
    std::vector<Collider*> overlap_sphere(Vec3 center, float radius, bool include_triggers = true);

    /// Stops (or restarts) contacts between the colliders of two bodies.
    void ignore_collision(RigidBody& a, RigidBody& b, bool ignore = true);
    bool collision_ignored(const RigidBody& a, const RigidBody& b) const;
    /// Stops (or restarts) contacts between two colliders, triggers included: neither hears of
    /// the other, and solid ones pass through each other. It holds while they are disabled and
    /// enabled again, until one is destroyed; queries still find both.
    void ignore_collision(Collider& a, Collider& b, bool ignore = true);
    bool collision_ignored(const Collider& a, const Collider& b) const;

    /// Reads every kinematic body's, static collider's and trigger's pose from its object now,
    /// and places dynamic bodies whose object was moved (the step does this by itself).
    void sync_transforms();

    /// The debris bodies, stepped after the rigid bodies in each step against the static solid
    /// box colliders.
    DebrisField& debris() { return *debris_; }
    const DebrisField& debris() const { return *debris_; }

    /// Bodies and colliders taking part now.
    std::size_t body_count() const { return bodies_.size(); }
    std::size_t collider_count() const { return colliders_.size(); }
    /// Pairs of colliders touching after the last step.
    std::size_t contact_pair_count() const;
    /// Pairs of Bullet objects (a body with all its solid colliders is one) whose contacts the
    /// last step worked out.
    std::size_t narrowphase_pair_count() const;

    void physics_step(float step_seconds) override;
    void animate(float delta_seconds) override;
    void object_removed(GameObject& object) override;
    void contact_listener_added(GameObject& object) override;

  private:
    friend class Collider;
    friend class RigidBody;
    friend class RagdollBlender;

    // --- registration (physics_registry.cpp) ---------------------------------------------------
    void add_collider(Collider& collider);
    void remove_collider(Collider& collider);
    void collider_shape_changed(Collider& collider);
    void collider_trigger_changed(Collider& collider);
    void collider_destroyed(Collider& collider);
    void add_body(RigidBody& body);
    void remove_body(RigidBody& body);
    void body_settings_changed(RigidBody& body);
    void body_destroyed(RigidBody& body);
    // A component deleted while still in the world (outside the scene's removal): drop it
    // without hooks and without touching its neighbours.
    void forget_collider(Collider& collider);
    void forget_body(RigidBody& body);
    detail::BodyRecord* find_body_for(const Collider& collider) const;
    void attach(detail::ColliderRecord& record, detail::BodyRecord* body);
    void detach(detail::ColliderRecord& record);
    void reattach_subtree(GameObject& root);
    void flush();
    void flush_body(detail::BodyRecord& body);
    void rebuild_body_shape(detail::BodyRecord& body);
    void rebuild_collider_object(detail::ColliderRecord& record);
    void apply_body_settings(detail::BodyRecord& body);
    void add_to_world(detail::BodyRecord& body);
    void remove_from_world(detail::BodyRecord& body);
    void add_to_world(detail::ColliderRecord& record);
    void remove_from_world(detail::ColliderRecord& record);

    // --- poses (physics_sync.cpp) --------------------------------------------------------------
    void read_transforms();
    void write_transforms();
    void apply_drag(float step_seconds);
    void place_body(detail::BodyRecord& body, Vec3 position, Quat rotation, bool teleport);
    void refresh_part_frames(detail::BodyRecord& body);

    // --- joints (physics_joints.cpp) -----------------------------------------------------------
    /// Joins `child` to `parent` at `anchor` (world, metres); 0 when either is not in the world.
    std::uint32_t add_joint(RigidBody& parent, RigidBody& child, Vec3 anchor);
    void remove_joint(std::uint32_t id);
    bool has_joint(std::uint32_t id) const;
    void remove_joints_of(detail::BodyRecord& body);
    void refresh_pairs_of(RigidBody& body);
    /// The same for the Bullet object a collider is tested with (its own, or its body's).
    void refresh_pairs_of(Collider& collider);
    /// Adds or removes a pair of `pairs` and counts it on both members' records; true when the
    /// list changed.
    template <typename T>
    static bool change_ignore(IgnoredPairs<T>& pairs, T& a, T& b, bool ignore);
    /// Drops a body or collider that is going away from every pair of `pairs` it is in.
    template <typename T>
    static void drop_ignores_of(IgnoredPairs<T>& pairs, const T& item);

    // --- queries (physics_queries.cpp) ---------------------------------------------------------
    void prepare_queries();
    std::vector<RaycastHit> cast(Vec3 origin, Vec3 direction, float max_distance,
                                 bool include_triggers, bool all);
    /// The cast itself, on the world as it stands.
    std::vector<RaycastHit> cast_as_is(Vec3 origin, Vec3 direction, float max_distance,
                                       bool include_triggers, bool all) const;

    // --- debris (physics_debris.cpp) -----------------------------------------------------------
    void step_debris(float step_seconds);

    // --- ragdolls ------------------------------------------------------------------------------
    void start_blend(RagdollBlender& blender);
    /// Keeps a dead ragdoll's joints complete at each step, as its bones join the world.
    void watch_ragdoll(RagdollBlender& blender);
    void keep_ragdolls_joined();

    Scene& scene_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<detail::BulletWorld> bt_;
    std::unique_ptr<detail::ContactTracker> contacts_;
    std::unique_ptr<DebrisField> debris_;
    std::vector<DebrisObstacle> debris_obstacles_;  // kept between steps for its storage
    std::vector<std::unique_ptr<detail::ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<detail::BodyRecord>> bodies_;
    std::vector<std::unique_ptr<detail::JointRecord>> joints_;
    /// Bodies parents first, so writing a pose back never moves a body already written.
    std::vector<detail::BodyRecord*> write_order_;
    bool order_dirty_ = false;
    std::vector<detail::BodyRecord*> dirty_bodies_;
    std::vector<detail::ColliderRecord*> dirty_colliders_;
    IgnoredPairs<RigidBody> ignored_pairs_;
    IgnoredPairs<Collider> ignored_collider_pairs_;
    std::vector<Ref<RagdollBlender>> blends_;
    std::vector<Ref<RagdollBlender>> ragdolls_;
    std::uint32_t next_id_ = 1;
    bool aabbs_stale_ = false;
    std::size_t narrowphase_pairs_ = 0;
};

}  // namespace platform
