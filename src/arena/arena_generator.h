#pragma once
// The arena generator: replaces the arena before each fight, keeps the safe area in which things
// may be placed, and during a story fight drops a healing pickup near the hero every 15 s.

#include <cstdint>
#include <vector>

#include "arena/arena.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace dojo {

class ArenaGenerator : public platform::Cloneable<ArenaGenerator, platform::Behaviour> {
  public:
    // The one behaviour of the scene; set when it is created.
    static inline platform::Ref<ArenaGenerator> instance;

    // Authored with the scene.
    std::vector<platform::Ref<platform::GameObject>> arena_templates;  // by fight type or mode
    platform::Ref<platform::GameObject> arena_holder;          // holds the arena and the pickups
    platform::Ref<Arena> current_arena;                        // the arena spawned last
    platform::Ref<platform::GameObject> heal_pickup_template;  // the healing pickup, tagged "heal"
    // Safe-area markers: right gives the smallest x, left the largest x, top the smallest z,
    // bottom the largest z.
    platform::Ref<platform::GameObject> safe_area_right;
    platform::Ref<platform::GameObject> safe_area_left;
    platform::Ref<platform::GameObject> safe_area_top;
    platform::Ref<platform::GameObject> safe_area_bottom;
    int level = 0;  // not read

    /// Replaces everything under arena_holder with a fresh copy of arena template `id`.
    void generate_arena(int id);
    /// True when `pos` (x, world z in metres) lies in the safe area, its edges included.
    bool inside_safe_area(platform::Vec2 pos) const;
    /// Schedules place_heal_pickup after 15 s of game time, then every 15 s.
    void start_heal_pickups();
    /// Cancels every schedule start_heal_pickups made.
    void stop_heal_pickups();
    /// Replaces the healing pickup with one 3 or 4 m from the hero, inside the safe area when
    /// a spot is found in 100 tries.
    void place_heal_pickup();
    /// Sinks `go` to local height -1.5 m in 1 s and destroys it; a missing `go` is left alone.
    void sink_and_destroy(const platform::Ref<platform::GameObject>& go);

  protected:
    void on_created() override;

  private:
    // Ids of the running pickup schedules. A copy of the behaviour runs none of them.
    struct PickupSchedules {
        std::vector<std::uint64_t> ids;
        PickupSchedules() = default;
        PickupSchedules(const PickupSchedules&) {}
        PickupSchedules& operator=(const PickupSchedules&) { return *this; }
    };
    PickupSchedules pickup_schedules_;
};

}  // namespace dojo
