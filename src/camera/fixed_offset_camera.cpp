/*
 * Measures the camera's gap to its target once, then restores it after each update, leaving
 * rotation alone.
 */
#include "camera/fixed_offset_camera.h"

namespace dojo {

void FixedOffsetCamera::on_first_frame() {
    offset_ = game_object().transform().position() - target->transform().position();
}

void FixedOffsetCamera::on_after_update() {
    game_object().transform().set_position(target->transform().position() + offset_);
}

}  // namespace dojo
