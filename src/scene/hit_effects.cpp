#include "scene/hit_effects.h"

#include "game/hit_feedback.h"
#include "platform/render/camera_shake.h"
#include "platform/render/screen_vignette.h"
#include "platform/render/spark_bursts.h"
#include "platform/render/surface_glow.h"

namespace dojo::scene {

void add_hit_effects(GameScene& g) {
    // On the camera's object: effects need no object of their own in the scene.
    platform::GameObject& camera = *g.camera;
    auto& feedback = camera.add_component<HitFeedback>();
    feedback.sparks = &camera.add_component<platform::SparkBursts>();
    feedback.shake = &camera.add_component<platform::CameraShake>();
    g.hero.root->add_component<platform::SurfaceGlow>();
    // Rage shows as a warm burn round the screen's edges while its overlay is on.
    auto& edges = g.screens.rage_overlay->add_component<platform::ScreenVignette>();
    edges.colour = {1.0f, 0.28f, 0.02f, 0.65f};
}

}  // namespace dojo::scene
