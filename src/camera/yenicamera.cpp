#include "camera/yenicamera.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/math/math.h"

namespace dojo {
namespace {

// Turns smaller than this (degrees) count as none.
constexpr float kNoTurn = 1e-6f;

}  // namespace

void yenicamera::on_first_frame() {
    if (!target) {
        platform::Log::error("Please assign a camera target in the editor.");
        return;
    }
    initialOffset = game_object().transform().position() - target->transform().position();
    currentOffset = initialOffset;
}

void yenicamera::on_after_update() {
    // The missing target was reported on the first frame; there is nothing to follow.
    if (!target) return;
    platform::Transform& self = game_object().transform();
    const platform::Vec3 centre = target->transform().position();
    self.set_position(centre + currentOffset);
    const float degrees = angularSpeed * time().delta_time();
    if (std::abs(degrees) > kNoTurn) {
        // Orbit: the position goes round the target and the camera turns with it.
        const platform::Quat orbit = platform::math::angle_axis(degrees, platform::vec3::up);
        self.set_position(centre + platform::math::rotate(orbit, currentOffset));
        self.set_rotation(orbit * self.rotation());
        currentOffset = self.position() - centre;
    }
}

}  // namespace dojo
