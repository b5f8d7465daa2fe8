#pragma once
// Makes every mesh renderer of an object and its descendants give off light: a steady glow
// (a power-up look) and short flashes on top of it that fade out (a blow landing). It writes
// the renderers' own glow, never a material, so figures sharing materials light up alone. It
// ticks only while a flash fades.

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/vec.h"

namespace platform {

class MeshRenderer;

class SurfaceGlow : public Cloneable<SurfaceGlow, Behaviour> {
  public:
    /// Starts a flash of `colour` (its brightness in rgb) that fades to nothing over `seconds`
    /// of game time; it shows from this frame on. A new flash replaces the one showing.
    void flash(Color colour, float seconds);
    /// Sets the glow shown under the flashes (black: none).
    void set_steady(Color colour);
    Color steady() const { return steady_; }
    /// True while a flash shows.
    bool flashing() const { return flash_left_ > 0.0f; }
    /// The glow the renderers are given now: the steady one plus what is left of the flash.
    Color current() const;

  protected:
    void on_created() override;
    void on_update() override;

  private:
    // Gives `current()` to every mesh renderer at or under the object.
    void apply() const;

    // The mesh renderers at or under the object, kept until something at or below it changes
    // (the object's subtree version moves on).
    mutable std::vector<MeshRenderer*> renderers_;
    mutable std::uint64_t renderers_version_ = 0;

    Color steady_{0.0f, 0.0f, 0.0f, 1.0f};
    Color flash_colour_{0.0f, 0.0f, 0.0f, 1.0f};
    float flash_seconds_ = 0.0f;
    float flash_left_ = 0.0f;
};

}  // namespace platform
