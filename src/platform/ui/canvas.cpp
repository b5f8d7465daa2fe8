/*
 * Works out how many pixels one canvas unit covers and writes that into the object's transform.
 * The screen size comes from the scene's Input, goes through scale_factor_for, which answers from
 * a cache where it can, and ends in apply_to_transform. The cache lives in mutable members, so
 * const calls write to it. The root queries climb the parents afresh at each call.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/math/math.h"
#include "platform/math/portable_math.h"

namespace platform {

void Canvas::set_match_width_or_height(float match) {
    match_ = math::clamp01(match);
}

Vec2 Canvas::screen_size() const {
    if (const Input* input = Input::of(scene())) return input->screen_size();
    return reference_resolution;
}

float Canvas::scale_factor() const {
    return scale_factor_for(screen_size());
}

float Canvas::scale_factor_for(Vec2 screen) const {
    // This mode needs no logarithms and skips the cache; the floor keeps size() from dividing by
    // zero.
    if (scale_mode == CanvasScaleMode::ConstantPixelSize)
        return std::max(constant_scale_factor, 1e-4f);
    // The interface asks every frame; the logarithms are worked out again only when the screen
    // or the canvas's settings change.
    const ScaleInputs inputs{screen, reference_resolution, match_, scale_mode};
    // The settings are public fields that can change without a call, so the cache compares them
    // all instead of waiting to be invalidated.
    if (scale_known_ && inputs == scale_inputs_) return scale_;
    scale_ = compute_scale(screen);
    scale_inputs_ = inputs;
    scale_known_ = true;
    return scale_;
}

float Canvas::compute_scale(Vec2 screen) const {
    const Vec2 ref = glm::max(reference_resolution, Vec2(1.0f));
    // With a 1080×1920 reference, screens of 1920×1080 and 1080×1920 both give 1080 / 1080 = 1.
    if (scale_mode == CanvasScaleMode::ScaleWithShortSide)
        return std::max(std::min(screen.x, screen.y), 1.0f) / std::min(ref.x, ref.y);
    // Blending the logarithms keeps a match of 0.5 fair to both sides: a screen twice as wide and
    // half as tall keeps scale 1.
    const float log_w = math::log2(screen.x / ref.x);
    const float log_h = math::log2(screen.y / ref.y);
    // A 2160×1920 screen on a 1080×1920 reference has logarithms 1 and 0; a match of 0.5 gives
    // 2^0.5, about 1.41.
    return math::exp2(math::lerp(log_w, log_h, match_));
}

bool Canvas::is_landscape() const {
    const Vec2 screen = screen_size();
    return screen.x >= screen.y;
}

bool Canvas::is_root() const {
    for (GameObject* p = game_object().parent(); p; p = p->parent())
        if (p->get_component<Canvas>()) return false;
    return true;
}

Canvas& Canvas::root_canvas() {
    // The climb goes on past each canvas found, so the topmost one wins.
    Canvas* root = this;
    for (GameObject* p = game_object().parent(); p; p = p->parent())
        if (auto* c = p->get_component<Canvas>()) root = c;
    return *root;
}

void Canvas::apply_to_transform() const {
    Transform& t = game_object().transform();
    const Vec2 screen = screen_size();
    // Uses the same screen reading as the position below, so the two agree.
    const float s = scale_factor_for(screen);
    t.set_position(Vec3(screen * 0.5f, 0.0f));
    t.set_rotation(identity_rotation());
    t.set_local_scale(Vec3(s));
}

}  // namespace platform
