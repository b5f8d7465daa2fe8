/*
 * Moves the camera back along its view direction until a rectangle around `center` fits both
 * height and width.
 */
#include "scene/box_framing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/math/portable_math.h"

namespace dojo::scene {

void BoxFraming::on_after_update() {
    if (!camera) return;
    // With a 90 degree field tan_half is 1; half_size 4 by 2 and aspect 1.6 give max(2, 2.5) =
    // 2.5.
    const float tan_half = platform::math::tan(glm::radians(camera->field_of_view) * 0.5f);
    const float distance =
        std::max(half_size.y / tan_half, half_size.x / (tan_half * camera->aspect()));
    platform::Transform& eye = camera->game_object().transform();
    eye.set_position(center - eye.forward() * distance);
}

}  // namespace dojo::scene
