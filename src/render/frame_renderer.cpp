/*
 * Runs the three renderers in a fixed order, each drawing over the result of the one before, and
 * sums their costs. The effects depend on the scene renderer having run, as they take its
 * view-projection.
 */
#include "render/frame_renderer.h"

#include <chrono>

#include "render/effects_renderer.h"
#include "render/scene_renderer.h"
#include "render/ui/ui_renderer.h"

namespace render {

FrameRenderer::FrameRenderer()
    : scene_(std::make_unique<SceneRenderer>()),
      effects_(std::make_unique<EffectsRenderer>()),
      ui_(std::make_unique<UiRenderer>()) {}
FrameRenderer::~FrameRenderer() = default;

platform::Status FrameRenderer::init() {
    if (platform::Status s = scene_->init(); !s) return s;
    if (platform::Status s = effects_->init(); !s) return s;
    return ui_->init(default_font_path());
}

void FrameRenderer::render(platform::Scene& scene, int width, int height) {
    const auto started = std::chrono::steady_clock::now();
    scene_->render(scene, width, height);
    // Overwrites last frame's totals, so it must precede the effects and interface, which add to
    // them.
    stats_ = scene_->stats();
    effects_->draw(scene, scene_->view_projection(), width, height, stats_);
    ui_->draw(scene, width, height);
    stats_.draw_calls += ui_->draw_calls();
    stats_.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
}

}  // namespace render
