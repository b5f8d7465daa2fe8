#include "melee/turn_to_face.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/math/math.h"

namespace dojo {

namespace {
constexpr float kTurnRate = 300.0f;  // fraction per second of the turn to the facing
}  // namespace

void turn_to_face(platform::Transform& body, platform::Vec3 way, float delta_time) {
    way.y = 0.0f;
    const platform::Quat facing = platform::math::look_rotation(way, platform::vec3::up);
    body.set_rotation(
        platform::math::slerp(body.rotation(), facing, std::min(kTurnRate * delta_time, 1.0f)));
}

}  // namespace dojo
