#include "camera/orbit_camera.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/math/math.h"

namespace dojo {
namespace {

// Turns smaller than this (degrees) count as none.
constexpr float kNoTurn = 1e-6f;

}  // namespace

void OrbitCamera::on_first_frame() {
    if (!target) {
        platform::Log::error("Please assign a camera target in the editor.");
        return;
    }
    initial_offset_ = game_object().transform().position() - target->transform().position();
    current_offset_ = initial_offset_;
}

void OrbitCamera::on_after_update() {
    // The missing target was reported on the first frame; there is nothing to follow.
    if (!target) return;
    platform::Transform& self = game_object().transform();
    const platform::Vec3 centre = target->transform().position();
    self.set_position(centre + current_offset_);
    const float degrees = angular_speed * time().delta_time();
    if (std::abs(degrees) > kNoTurn) {
        // Orbit: the position goes round the target and the camera turns with it.
        const platform::Quat orbit = platform::math::angle_axis(degrees, platform::vec3::up);
        self.set_position(centre + platform::math::rotate(orbit, current_offset_));
        self.set_rotation(orbit * self.rotation());
        current_offset_ = self.position() - centre;
    }
}

}  // namespace dojo
