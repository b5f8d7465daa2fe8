#include "platform/render/surface_glow.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

void SurfaceGlow::on_created() {
    // Asleep until something flashes.
    set_enabled(flashing());
}

void SurfaceGlow::flash(Color colour, float seconds) {
    flash_colour_ = colour;
    flash_seconds_ = std::max(seconds, 1e-4f);
    flash_left_ = flash_seconds_;
    apply();
    set_enabled(true);
}

void SurfaceGlow::set_steady(Color colour) {
    steady_ = colour;
    apply();
}

Color SurfaceGlow::current() const {
    Color c = steady_;
    if (flash_left_ > 0.0f) {
        // Eased out: bright at once, most of it gone by half time.
        const float k = flash_left_ / flash_seconds_;
        c += Color(Vec3(flash_colour_) * (k * k), 0.0f);
    }
    c.a = 1.0f;
    return c;
}

void SurfaceGlow::on_update() {
    flash_left_ = std::max(0.0f, flash_left_ - time().delta_time());
    apply();
    if (!flashing()) set_enabled(false);
}

void SurfaceGlow::apply() const {
    const GameObject& object = game_object();
    // A copy on another object starts out of date: its object came into the scene later.
    if (renderers_version_ != object.subtree_version()) {
        renderers_.clear();
        object.collect_components_in_children<MeshRenderer>(renderers_, true);
        renderers_version_ = object.subtree_version();
    }
    const Color c = current();
    for (MeshRenderer* r : renderers_) r->glow = c;
}

}  // namespace platform
