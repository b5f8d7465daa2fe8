#pragma once
// Turns the touching pairs of each simulated step into trigger enter / stay / exit and collision
// enter hooks. Pairs are read after the step and delivered after reading, so no hook ever runs
// while Bullet is stepping. A pair is keyed by its two colliders' registration serials: a
// collider that leaves and comes back starts fresh pairs.

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/physics/collision.h"

class btDispatcher;
class btPersistentManifold;

namespace platform {

class Behaviour;
class Collider;
class GameObject;

namespace detail {

struct ColliderRecord;

class ContactTracker {
  public:
    /// Solid colliders closer than this (metres) count as touching.
    static constexpr float kContactOffset = 0.01f;

    /// Reads every touching pair of the step just taken from the dispatcher's manifolds.
    void collect(btDispatcher& dispatcher);
    /// Takes the touching pairs of a manifold worked out between steps as pairs that have been
    /// touching all along (announced, with no enter to come). Colliders that joined after the
    /// last step are left out: their pairs are new.
    void seed(const btPersistentManifold& manifold);
    /// Steps read so far.
    std::uint32_t step() const { return step_; }
    /// Delivers the exits left by colliders that stopped taking part, then this step's events.
    void deliver();
    /// A collider leaves the world: its trigger pairs that were announced end with an exit at
    /// the next delivery; the rest are forgotten.
    void collider_left(const ColliderRecord& record);
    /// A collider is about to be deleted: the other side of each of its pending exits hears it
    /// now, while the collider can still be read.
    void collider_destroyed(const Collider& collider);
    /// Drops every trace of a collider without any hook (for a collider deleted outside the
    /// scene's normal removal).
    void forget(const Collider& collider);
    /// Number of pairs touching now (for tests).
    std::size_t pair_count() const { return pairs_.size(); }

  private:
    struct Side {
        Collider* collider = nullptr;
        std::uint32_t id = 0;
        /// The object of the body the collider belongs to, when that is another object.
        Ref<GameObject> body_object;
    };
    struct Pair {
        Side a, b;  // a has the lower serial
        bool trigger = false;
        bool announced = false;  // the enter was delivered
        std::uint32_t seen = 0;  // last step the pair touched
    };
    struct NewTouch {
        std::uint64_t key;
        Side a, b;
        bool trigger;
        Vec3 velocity_a, velocity_b;
        std::vector<ContactPoint> points;  // seen from a
        Vec3 impulse_on_a{0.0f};
    };
    struct Exit {
        Side a, b;
    };

    void collect_run(const btPersistentManifold& m, int manifold, int first, int end);
    /// Calls fn(first, end) for each run of a manifold's points that name the same two
    /// colliders (a manifold holds one pair of compound children, so almost always one run).
    template <typename F>
    static void for_each_run(const btPersistentManifold& m, F&& fn);
    /// The two colliders of a run's first point, when they can report to each other.
    static bool run_colliders(const btPersistentManifold& m, int first, ColliderRecord*& r0,
                              ColliderRecord*& r1);
    /// Whether any point of the run is close enough to count as touching.
    static bool run_touches(const btPersistentManifold& m, int first, int end, bool trigger);
    /// The pair of `key`, or nullptr; remembers it for the manifold at index `manifold`.
    Pair* find_pair(std::uint64_t key, int manifold);
    void pairs_erased() { ++erasures_; }
    static Side side_of(const ColliderRecord& r);
    static bool reporting(const Side& s);
    void deliver_enter(const NewTouch& touch);
    void deliver_exit(const Side& a, const Side& b);
    /// Whether a behaviour on the side's objects overrides any of `hooks` (Behaviour's kinds).
    static bool heard(const Side& s, std::uint8_t hooks);
    template <typename F>
    void for_each_target(const Side& s, std::uint8_t hooks, F&& hook);

    std::uint32_t step_ = 0;
    std::unordered_map<std::uint64_t, Pair> pairs_;
    std::size_t touched_again_ = 0;  // pairs of earlier steps seen again in this step
    // The pair each manifold (by its index in the dispatcher) named last: resting manifolds name
    // the same pair step after step. An entry holds until the next erasure from pairs_, which
    // is the only thing that moves or frees a pair.
    struct ManifoldPair {
        std::uint64_t key = 0;
        Pair* pair = nullptr;
        std::uint64_t erasures = 0;
    };
    std::vector<ManifoldPair> by_manifold_;
    std::uint64_t erasures_ = 0;
    std::unordered_map<std::uint64_t, std::size_t> new_index_;
    std::vector<NewTouch> new_touches_;
    std::vector<std::uint64_t> stays_;
    std::vector<Exit> exits_;
    std::vector<Exit> pending_exits_;
    // The behaviours a delivery runs, one list per depth of hooks delivering within hooks (a
    // deque, so that a deeper list never moves a shallower one).
    std::deque<std::vector<Behaviour*>> target_lists_;
    std::size_t target_depth_ = 0;
};

}  // namespace detail
}  // namespace platform
