/*
 * Keeps the camera at its first-frame offset from the player, moving it after the updates and
 * leaving its rotation alone.
 */
#include "camera/camera_control.h"

namespace dojo {

void CameraControl::on_first_frame() {
    offset = game_object().transform().position() - player->transform().position();
}

void CameraControl::on_after_update() {
    game_object().transform().set_position(player->transform().position() + offset);
}

}  // namespace dojo
