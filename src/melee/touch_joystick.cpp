#include "melee/touch_joystick.h"

#include <glm/geometric.hpp>

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/touch.h"
#include "platform/log/log.h"
#include "platform/tween/tween_manager.h"

namespace dojo {

platform::Vec2 TouchJoystick::axes() const {
    return {horizontal, vertical};
}

void TouchJoystick::on_created() {
    const platform::Vec2 anchored = ring_rect->anchored_position();
    rest_position_ = platform::Vec3(anchored.x, anchored.y, 0.0f);
}

void TouchJoystick::on_first_frame() {
    sequence_ = scene().tweens().sequence();
}

void TouchJoystick::on_update() {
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
    if (driver_id_ >= 0) {
        const platform::Touch* driver = input->find_touch(driver_id_);
        if (driver != nullptr && driver->finished()) release();
    }
}

void TouchJoystick::on_after_update() {
    horizontal = deflection_.x;
    vertical = deflection_.y;
}

void TouchJoystick::on_disabled() {
    // Put away with a finger still on it (its screen closed, its fight over), it reads at rest:
    // nothing it drove walks on at its last deflection.
    release();
    horizontal = 0.0f;
    vertical = 0.0f;
}

void TouchJoystick::press(const platform::Touch& touch) {
    driver_id_ = touch.id;
    ring_rect->game_object().set_active(true);
    first_press_position_ = touch_area->screen_to_local(touch.position);
    ring_rect->set_anchored_position(first_press_position_);
}

void TouchJoystick::drag(const platform::Touch& touch) {
    const platform::Vec2 ring_size = ring_rect->size();
    const platform::Vec2 knob_size = knob_rect->size();
    // How far the knob's centre may travel from the ring's, each way.
    const platform::Vec2 travel = (ring_size - knob_size) * 0.5f;
    if (travel.x <= 0.0f || travel.y <= 0.0f) {
        if (!travel_reported_)
            platform::Log::error(
                "TouchJoystick: the knob is as large as the ring; the joystick reads 0");
        travel_reported_ = true;
        return;
    }

    // The finger's offset from the ring's middle in the ring's own units, those of its size, so
    // that a gesture gives the same deflection whatever pixels a unit takes on this screen.
    const platform::Vec2 finger = ring_rect->screen_to_local(touch.position);
    deflection_ = finger / travel;
    if (glm::length(deflection_) > 1.0f) deflection_ = glm::normalize(deflection_);
    const platform::Vec2 knob =
        ring_rect->local_to_screen(knob_travel_scale * deflection_ * travel);
    knob_rect->set_position(platform::Vec3(knob, 0.0f));
}

void TouchJoystick::release() {
    driver_id_ = -1;
    ring_rect->set_anchored_position(platform::Vec2(rest_position_.x, rest_position_.y));
    knob_rect->set_position(ring_rect->position());
    deflection_ = platform::Vec2(0.0f);
    ring_rect->game_object().set_active(true);
}

}  // namespace dojo
