/*
 * Copies the target's position and rotation, but not its scale.
 */
#include "scene/follow_pose.h"

namespace dojo::scene {

void FollowPose::follow() {
    // With no target the object keeps its pose.
    if (!target) return;
    const platform::Transform& t = target->transform();
    game_object().transform().set_position(t.position());
    game_object().transform().set_rotation(t.rotation());
}

}  // namespace dojo::scene
