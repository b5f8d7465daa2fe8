/*
 * Launches sparks into one vector and moves them each update until their age reaches their
 * lifetime. New sparks join at the back and removal keeps the order, so the front holds the
 * oldest, which the cap relies on.
 */
#include "platform/render/spark_bursts.h"

#include <algorithm>
#include <cmath>

#include "platform/math/portable_math.h"

namespace platform {

void SparkBursts::burst(Vec3 point, int count, Color colour, Vec3 towards) {
    const float lean = glm::length(towards) > 1e-5f ? 1.0f : 0.0f;
    const Vec3 bias = lean > 0.0f ? glm::normalize(towards) : Vec3(0.0f);
    for (int i = 0; i < count; ++i) {
        Spark s;
        s.position = point;
        Vec3 dir = random_.on_unit_sphere() + bias * 0.8f;
        if (glm::length(dir) < 1e-4f) dir = vec3::up;
        const float speed = random_.range(min_speed, max_speed);
        s.velocity = glm::normalize(dir) * speed;
        s.lifetime = random_.range(min_lifetime, max_lifetime);
        s.length = 0.045f * speed;
        // Hot sparks: some burn whiter than the burst's colour.
        s.colour = glm::mix(colour, Color(1.0f), random_.range(0.0f, 0.5f));
        s.colour.a = 1.0f;
        sparks_.push_back(s);
    }
    // With 300 sparks and a cap of 256, the first 44 go.
    if (sparks_.size() > max_sparks)
        sparks_.erase(sparks_.begin(),
                      sparks_.begin() + static_cast<std::ptrdiff_t>(sparks_.size() - max_sparks));
}

void SparkBursts::on_update() {
    const float dt = time().delta_time();
    if (sparks_.empty() || dt <= 0.0f) return;
    // The kept share raised to the power dt, so drag doesn't depend on frame rate: 0.05 over half
    // a second keeps about 0.22. The lower clamp keeps log2 away from zero.
    const float kept = math::exp2(dt * math::log2(std::clamp(speed_kept_per_second, 1e-4f, 1.0f)));
    for (Spark& s : sparks_) {
        s.age += dt;
        s.velocity = s.velocity * kept + Vec3(0.0f, -gravity * dt, 0.0f);
        s.position += s.velocity * dt;
    }
    std::erase_if(sparks_, [](const Spark& s) { return s.age >= s.lifetime; });
}

}  // namespace platform
