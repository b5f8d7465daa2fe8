#pragma once
// A screen-space canvas covering the whole screen. Its children with rectangle transforms are
// laid out in canvas units; the canvas scales those to pixels so that a layout authored for the
// reference resolution fits any screen. The canvas object's transform is driven: its world
// position is the screen centre in pixels and its scale is the scale factor, so the world
// position of anything under it reads in pixels (origin bottom-left).
//
// A canvas nested under another canvas is laid out as an ordinary rectangle of its parent and
// draws in tree order; only root canvases order by sort_order.

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/ui/rect.h"

namespace platform {

enum class CanvasScaleMode {
    /// One canvas unit is `scale_factor` pixels whatever the screen.
    ConstantPixelSize,
    /// Scales the reference resolution to the screen, matching its width or height.
    ScaleWithScreenSize,
    /// Scales the screen's short side to the reference resolution's short side, whichever way
    /// the screen is turned: a layout keeps its proportions in landscape and in portrait.
    ScaleWithShortSide,
};

class Canvas : public Cloneable<Canvas, Component> {
  public:
    /// Higher draws on top and is hit first.
    int sort_order = 0;
    CanvasScaleMode scale_mode = CanvasScaleMode::ScaleWithScreenSize;
    /// Canvas units of the layout as authored (default 1080×1920).
    Vec2 reference_resolution{1080.0f, 1920.0f};
    /// Pixels per canvas unit for ConstantPixelSize.
    float constant_scale_factor = 1.0f;

    /// 0 matches the width, 1 the height, between blends the two (in log space).
    float match_width_or_height() const { return match_; }
    /// Clamped to 0–1.
    void set_match_width_or_height(float match);

    /// Screen size in pixels, from the scene's Input (the reference resolution without one).
    Vec2 screen_size() const;
    /// Pixels per canvas unit.
    float scale_factor() const;
    /// The canvas size in canvas units.
    Vec2 size() const { return screen_size() / scale_factor(); }
    /// True when no ancestor carries a canvas.
    bool is_root() const;
    /// The root canvas this one belongs to (itself when it is a root).
    Canvas& root_canvas();

    /// True when the canvas is at least as wide as it is tall.
    bool is_landscape() const;

    /// Drives the canvas object's transform: centre of the screen, scaled by the scale factor.
    void apply_to_transform() const;

  private:
    /// Pixels per canvas unit on a screen of `screen` pixels.
    float scale_factor_for(Vec2 screen) const;
    float compute_scale(Vec2 screen) const;

    struct ScaleInputs {
        Vec2 screen;
        Vec2 reference;
        float match;
        CanvasScaleMode mode;
        bool operator==(const ScaleInputs&) const = default;
    };
    float match_ = 0.0f;
    // The last scale worked out for the screen and settings it was worked out for.
    mutable ScaleInputs scale_inputs_{};
    mutable float scale_ = 1.0f;
    mutable bool scale_known_ = false;
};

}  // namespace platform
