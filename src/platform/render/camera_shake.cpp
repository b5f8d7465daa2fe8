#include "platform/render/camera_shake.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/math/math.h"
#include "platform/math/portable_math.h"
#include "platform/render/camera.h"

namespace platform {

void CameraShake::kick(float amount) {
    if (reduce_motion) return;
    trauma_ = std::clamp(trauma_ + amount, 0.0f, 1.0f);
}

void CameraShake::on_update() {
    if (trauma_ <= 0.0f) return;
    const float dt = time().delta_time();
    phase_ += dt;
    trauma_ = std::max(0.0f, trauma_ - decay_per_second * dt);
}

Vec3 CameraShake::offset() const {
    if (reduce_motion || trauma_ <= 0.0f) return Vec3(0.0f);
    const float k = trauma_ * trauma_;
    // Sums of sines at unrelated rates: a wobble that never repeats within one shake and needs
    // no random numbers.
    const float t = phase_;
    const float x = 0.6f * math::sin(t * 61.0f + 0.3f) + 0.4f * math::sin(t * 97.0f + 2.1f);
    const float y = 0.6f * math::sin(t * 53.0f + 1.7f) + 0.4f * math::sin(t * 89.0f + 0.9f);
    const float roll = math::sin(t * 41.0f + 2.6f);
    return {x * max_offset * k, y * max_offset * k, roll * max_roll * k};
}

Mat4 CameraShake::shaken_view(const Camera& camera) {
    const Mat4 view = camera.view_matrix();
    const auto* shake = camera.game_object().get_component<CameraShake>();
    if (shake == nullptr || !shake->active_and_enabled()) return view;
    const Vec3 o = shake->offset();
    if (o == Vec3(0.0f)) return view;
    // The eye moves in its own axes, then rolls about its line of sight.
    const Mat4 moved = glm::translate(Mat4(1.0f), Vec3(o.x, o.y, 0.0f)) *
                       glm::mat4_cast(math::angle_axis(o.z, vec3::forward));
    return glm::inverse(moved) * view;
}

}  // namespace platform
