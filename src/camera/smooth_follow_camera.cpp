/*
 * Each frame moves the camera by the gap between the target and the world point now seen at
 * viewport_point, damped through velocity_, then turns it to the target.
 */
#include "camera/smooth_follow_camera.h"

#include "platform/math/math.h"
#include "platform/render/camera.h"

namespace dojo {

void SmoothFollowCamera::on_update() {
    // Without a target there is nothing to follow or to look at.
    if (!target) return;
    platform::Transform& self = game_object().transform();
    const platform::Vec3 goal = target->transform().position();
    if (const platform::Camera* camera = game_object().get_component<platform::Camera>()) {
        const platform::Vec3 at_viewport_point = camera->viewport_to_world_point(viewport_point);
        const platform::Vec3 destination = self.position() + (goal - at_viewport_point);
        self.set_position(platform::math::smooth_damp(self.position(), destination, velocity_,
                                                      damp_time, time().delta_time()));
    }
    // Comes after the move so that it aims from the new position; without a Camera component this
    // turn still happens.
    self.look_at(goal);
}

}  // namespace dojo
