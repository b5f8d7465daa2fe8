#include "melee/mobile_input_controller.h"

#include <glm/geometric.hpp>

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/touch.h"
#include "platform/log/log.h"
#include "platform/tween/tween_manager.h"

namespace dojo {

platform::Vec2 MobileInputController::Coordinate() const {
    return {Horizontal, Vertical};
}

void MobileInputController::on_created() {
    const platform::Vec2 anchored = Background->anchored_position();
    defaultPos = platform::Vec3(anchored.x, anchored.y, 0.0f);
}

void MobileInputController::on_first_frame() {
    mySequence = scene().tweens().sequence();
}

void MobileInputController::on_update() {
    const platform::Input* input = platform::Input::of(scene());
    if (input == nullptr || input->touch_count() == 0) return;

    // The joystick owns the left half: the last touch there wins, else touch 0.
    const int half = input->screen_width() / 2;
    const platform::Touch* chosen = &input->touch(0);
    for (const platform::Touch& touch : input->touches())
        if (touch.position.x < static_cast<float>(half)) chosen = &touch;

    if (chosen->position.x <= static_cast<float>(half)) {
        switch (chosen->phase) {
            case platform::TouchPhase::Began:
                press(*chosen);
                break;
            case platform::TouchPhase::Moved:
                drag(*chosen);
                break;
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Canceled:
                release();
                break;
            case platform::TouchPhase::Stationary:
                break;
        }
    }

    // A finger that dragged the knob out past the middle, or that the system took away, must not
    // leave the hero running on its own.
    if (driverId_ >= 0) {
        const platform::Touch* driver = input->find_touch(driverId_);
        if (driver != nullptr && driver->finished()) release();
    }
}

void MobileInputController::on_after_update() {
    Horizontal = PointPosition.x;
    Vertical = PointPosition.y;
}

void MobileInputController::on_disabled() {
    // Put away with a finger still on it (its screen closed, its fight over), it reads at rest:
    // nothing it drove walks on at its last deflection.
    release();
    Horizontal = 0.0f;
    Vertical = 0.0f;
}

void MobileInputController::press(const platform::Touch& touch) {
    driverId_ = touch.id;
    Background->game_object().set_active(true);
    firstPressPos = rect->screen_to_local(touch.position);
    Background->set_anchored_position(firstPressPos);
}

void MobileInputController::drag(const platform::Touch& touch) {
    const platform::Vec2 ringSize = Background->size();
    const platform::Vec2 knobSize = Knob->size();
    // How far the knob's centre may travel from the ring's, each way.
    const platform::Vec2 travel = (ringSize - knobSize) * 0.5f;
    if (travel.x <= 0.0f || travel.y <= 0.0f) {
        if (!travelReported_)
            platform::Log::error(
                "MobileInputController: the knob is as large as the ring; the joystick reads 0");
        travelReported_ = true;
        return;
    }

    // The finger's offset from the ring's middle in the ring's own units, those of its size, so
    // that a gesture gives the same deflection whatever pixels a unit takes on this screen.
    const platform::Vec2 finger = Background->screen_to_local(touch.position);
    PointPosition = finger / travel;
    if (glm::length(PointPosition) > 1.0f) PointPosition = glm::normalize(PointPosition);
    const platform::Vec2 knob = Background->local_to_screen(offset * PointPosition * travel);
    Knob->set_position(platform::Vec3(knob, 0.0f));
}

void MobileInputController::release() {
    driverId_ = -1;
    Background->set_anchored_position(platform::Vec2(defaultPos.x, defaultPos.y));
    Knob->set_position(Background->position());
    PointPosition = platform::Vec2(0.0f);
    Background->game_object().set_active(true);
}

}  // namespace dojo
