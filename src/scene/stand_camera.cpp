#include "scene/stand_camera.h"

#include <cmath>

#include "platform/math/math.h"
#include "platform/math/portable_math.h"
#include "platform/render/camera.h"

namespace dojo::scene {

void StandCamera::on_after_update() {
    // The window may turn or the figure move on its stand at any frame.
    frame_figure();
}

void StandCamera::frame_figure() {
    const platform::Camera* camera = game_object().get_component<platform::Camera>();
    // Only while its view is shown.
    if (!camera || !camera->enabled() || !stand) return;
    const bool landscape = camera->aspect() >= 1.0f;
    const platform::Vec2 spot = landscape ? landscape_spot : portrait_spot;
    const float share = landscape ? landscape_share : portrait_share;
    const float tan_half = platform::math::tan(glm::radians(camera->field_of_view) * 0.5f);

    // Back far enough for the figure to take its share of the screen's height.
    const float distance = figure_height / (std::max(share, 0.05f) * 2.0f * tan_half);
    platform::Vec3 ahead = facing;
    ahead.y = 0.0f;
    ahead = platform::math::normalized(ahead);
    if (ahead == platform::Vec3(0.0f)) ahead = {0.0f, 0.0f, 1.0f};
    const platform::Vec3 side = platform::math::normalized(glm::cross(platform::vec3::up, ahead));
    const platform::Vec3 middle =
        stand->transform().position() + platform::Vec3(0.0f, figure_height * 0.5f, 0.0f);
    // Sideways by a shift of the camera, so that it still looks straight at the figure's front;
    // up and down by tipping the view, so that the camera stays at the figure's height.
    const float across = (spot.x - 0.5f) * 2.0f * tan_half * camera->aspect() * distance;
    const float tip = glm::degrees(platform::math::atan((spot.y - 0.5f) * 2.0f * tan_half));
    platform::Transform& t = game_object().transform();
    t.set_position(middle - ahead * distance - side * across);
    t.set_rotation(platform::math::look_rotation(ahead) * platform::math::euler(tip, 0.0f, 0.0f));
}

}  // namespace dojo::scene
