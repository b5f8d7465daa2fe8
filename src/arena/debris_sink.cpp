#include "arena/debris_sink.h"

#include <glm/geometric.hpp>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/rigid_body.h"
#include "platform/tween/object_tweens.h"

namespace dojo {

namespace {
constexpr float kSinkSeconds = 2.0f;
// A cube slower than this (metres per second, radians per second) for kRestSeconds is at rest.
// A pile rests as one: a single cube rocking on it would keep the whole pile awake.
constexpr float kRestSpeed = 0.25f;
constexpr float kRestSpin = 1.5f;
constexpr float kRestSeconds = 0.25f;
}  // namespace

void DebrisSink::on_first_frame() {
    start_routine(sink_and_remove(), "DoSomething");
}

void DebrisSink::on_physics_step() {
    const platform::GameObject& pile = game_object();
    rest_seconds_.resize(pile.child_count(), 0.0f);
    const float step = time().delta_time();
    for (std::size_t i = 0; i < rest_seconds_.size(); ++i) {
        auto* body = pile.child(i).get_component<platform::RigidBody>();
        if (body == nullptr || body->is_kinematic() || body->sleeping()) continue;
        const bool still = glm::length(body->velocity()) < kRestSpeed &&
                           glm::length(body->angular_velocity()) < kRestSpin;
        rest_seconds_[i] = still ? rest_seconds_[i] + step : 0.0f;
        if (rest_seconds_[i] >= kRestSeconds) body->sleep();
    }
}

platform::Routine DebrisSink::sink_and_remove() {
    co_await platform::WaitForSeconds{4.0f};
    platform::GameObject& container = game_object();
    for (platform::GameObject* piece : container.children())
        if (auto* body = piece->get_component<platform::RigidBody>()) scene().destroy(*body);

    platform::Ref<platform::GameObject> self(container);
    platform::tweens::move_axis(container, 1, -1.0f, kSinkSeconds)
        .ease(platform::Ease::OutExpo)
        .on_complete([self] {
            if (self) self->scene().destroy(*self);
        });
    // A fight end kills every tween without completing it; the debris must still go.
    co_await platform::WaitForSeconds{kSinkSeconds};
    scene().destroy(container);
}

}  // namespace dojo
