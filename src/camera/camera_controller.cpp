/*
 * Eases the camera after the object tagged Player and keeps it aimed there. The update reads the
 * keys and moves on from lastPosition; the later pass stores where the camera ended up as the next
 * frame's start. Q and E swing the offset about the vertical axis, but only while following.
 */
#include "camera/camera_controller.h"

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/math/math.h"

namespace dojo {

void CameraController::on_first_frame() {
    cameraTarget = scene().find_with_tag("Player");
    const platform::Vec3 start =
        cameraTarget->transform().position() + platform::Vec3(0.0f, offsetHeight, -offsetDistance);
    lastPosition = start;
    offset = start;
}

void CameraController::on_update() {
    if (const platform::Input* input = platform::Input::of(scene())) {
        if (input->key_down(platform::Key::F)) following = !following;
        if (input->key(platform::Key::Q))
            rotate = -1.0f;
        else if (input->key(platform::Key::E))
            rotate = 1.0f;
        else
            rotate = 0.0f;
    }
    platform::Transform& self = game_object().transform();
    const platform::Vec3 goal = cameraTarget->transform().position();
    if (following) {
        offset = platform::math::rotate(
            platform::math::angle_axis(rotate * rotateSpeed, platform::vec3::up), offset);
        // Clamped so that a long frame cannot overshoot: a product of 1.5 becomes 1 and lands
        // exactly on the goal.
        const float t = platform::math::clamp01(smoothing * time().delta_time());
        self.set_position(lastPosition + (goal + offset - lastPosition) * t);
    } else {
        self.set_position(lastPosition);
    }
    self.look_at(goal);
}

void CameraController::on_after_update() {
    lastPosition = game_object().transform().position();
}

}  // namespace dojo
