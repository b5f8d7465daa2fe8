// Debris bodies take their step after the rigid bodies', against the static solid boxes.

#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/debris_field.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/physics_world.h"

namespace platform {

void PhysicsWorld::step_debris(float step_seconds) {
    if (debris_->awake_count() == 0) return;
    // Only solid colliders without a body: what moves is not debris' to bounce off, and what
    // is a trigger is not solid.
    std::vector<DebrisObstacle>& obstacles = debris_obstacles_;
    obstacles.clear();
    for (const auto& c : colliders_) {
        if (c->body || c->trigger || !c->object_in_world) continue;
        const auto* box = detail::component_cast<BoxCollider>(c->collider);
        if (!box) continue;
        const ColliderFrame f = box->world_frame();
        obstacles.push_back({f.position, f.rotation, box->world_half_extents(), box->bounds()});
    }
    debris_->step(step_seconds, gravity_, obstacles);
}

}  // namespace platform
