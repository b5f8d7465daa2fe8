/*
 * Eases a camera towards a goal near the tagged player and keeps it aimed at him. The first frame
 * looks the player up; each update reads the keys, moves the camera and then turns it. The
 * after-update step stores where it ended up, which is where the next frame's easing starts.
 */
#include "camera/keyboard_orbit_camera.h"

#include "game/tags.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/math/math.h"

namespace dojo {

void KeyboardOrbitCamera::on_first_frame() {
    target_ = scene().find_with_tag(kPlayerTag);
    const platform::Vec3 start =
        target_->transform().position() + platform::Vec3(0.0f, offset_height, -offset_distance);
    last_position_ = start;
    offset_ = start;
}

void KeyboardOrbitCamera::on_update() {
    if (const platform::Input* input = platform::Input::of(scene())) {
        if (input->key_down(platform::Key::F)) following_ = !following_;
        if (input->key(platform::Key::Q))
            turn_input_ = -1.0f;
        else if (input->key(platform::Key::E))
            turn_input_ = 1.0f;
        else
            turn_input_ = 0.0f;
    }
    platform::Transform& self = game_object().transform();
    const platform::Vec3 goal = target_->transform().position();
    if (following_) {
        offset_ = platform::math::rotate(
            platform::math::angle_axis(turn_input_ * turn_speed, platform::vec3::up), offset_);
        // Clamped so that a long frame stops at the goal: smoothing 5 over 0.3 s gives 1.5, cut to
        // 1.
        const float t = platform::math::clamp01(smoothing * time().delta_time());
        self.set_position(last_position_ + (goal + offset_ - last_position_) * t);
    } else {
        self.set_position(last_position_);
    }
    self.look_at(goal);
}

void KeyboardOrbitCamera::on_after_update() {
    last_position_ = game_object().transform().position();
}

}  // namespace dojo
