/*
 * Ties a camera's enabled state to that of a screen, through a component added to the screen's
 * object.
 */
#include "scene/screen_camera.h"

#include "platform/core/game_object.h"

namespace dojo::scene {

namespace {

// Above the director's camera (depth 0).
constexpr float kScreenCameraDepth = 1.0f;

}  // namespace

void ScreenCamera::on_enabled() {
    if (camera) camera->set_enabled(true);
}

void ScreenCamera::on_disabled() {
    if (camera) camera->set_enabled(false);
}

void show_camera_with(platform::GameObject& screen, platform::Camera& camera) {
    camera.depth = kScreenCameraDepth;
    // Taken from the screen's present state, so the camera is right before any hook has run.
    camera.set_enabled(screen.active_in_hierarchy());
    screen.add_component<ScreenCamera>().camera = &camera;
}

}  // namespace dojo::scene
