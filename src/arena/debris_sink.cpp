/*
 * Runs a routine that lets debris lie, strips its bodies, then sinks and removes the container,
 * with a timed wait backing up the tween's callback.
 */
#include "arena/debris_sink.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/debris_body.h"
#include "platform/tween/object_tweens.h"

namespace dojo {

namespace {
constexpr float kSinkSeconds = 2.0f;
}  // namespace

void DebrisSink::on_first_frame() {
    start_routine(sink_and_remove(), "DoSomething");
}

platform::Routine DebrisSink::sink_and_remove() {
    co_await platform::WaitForSeconds{4.0f};
    platform::GameObject& container = game_object();
    // The bodies go before the sinking starts, so that physics does not work against the tween.
    // Only direct children are looked at; those without a body are passed over.
    for (platform::GameObject* piece : container.children())
        if (auto* body = piece->get_component<platform::DebrisBody>()) scene().destroy(*body);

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
