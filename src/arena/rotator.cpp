#include "arena/rotator.h"

#include "platform/core/game_object.h"

namespace dojo {

void Rotator::on_update() {
    elapsed_ += Behaviour::time().delta_time();
    platform::Transform& t = game_object().transform();
    // The curve adds to the current yaw each frame; any tilt is dropped.
    const float yaw = t.euler_angles().y;
    t.set_euler_angles({0.0f, yaw + curve.evaluate(elapsed_ * speed), 0.0f});
}

}  // namespace dojo
