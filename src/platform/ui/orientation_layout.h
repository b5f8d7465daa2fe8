#pragma once
// Gives a rectangle one arrangement (anchors, pivot, size and position) for a landscape canvas
// and another for a portrait one. The arrangement of the canvas's current shape is written into
// the object's rectangle transform whenever the interface lays it out, so turning the screen
// (or resizing a window past square) moves the control to its other place at the next layout.
//
// Only a change of shape writes: between changes, anything may move the rectangle (a tween, a
// drag) and it stays where it was put.

#include <optional>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace platform {

class RectTransform;

/// The authored values of a rectangle transform, as one arrangement.
struct RectArrangement {
    Vec2 anchor_min{0.5f};
    Vec2 anchor_max{0.5f};
    Vec2 pivot{0.5f};
    /// Canvas units (see RectTransform::size_delta).
    Vec2 size_delta{0.0f};
    /// Canvas units (see RectTransform::anchored_position).
    Vec2 anchored_position{0.0f};

    /// Stretched over the fractions `min`–`max` of the parent, with no offsets.
    static RectArrangement stretched(Vec2 min, Vec2 max) { return {min, max, Vec2(0.5f)}; }
    /// The arrangement `rect` has now.
    static RectArrangement of(const RectTransform& rect);
    /// Writes this arrangement into `rect`.
    void apply_to(RectTransform& rect) const;
};

class OrientationLayout : public Cloneable<OrientationLayout, Component> {
  public:
    /// Used while the canvas is at least as wide as it is tall.
    RectArrangement landscape;
    /// Used while the canvas is taller than it is wide.
    RectArrangement portrait;

    /// Sets both arrangements; the next layout writes the one of the canvas's shape.
    void set(const RectArrangement& landscape_arrangement,
             const RectArrangement& portrait_arrangement);
    /// Writes the arrangement for a canvas of that shape into the rectangle transform on this
    /// object, unless it is the one written last.
    void apply(bool landscape_canvas);
    /// The shape whose arrangement was written last, if any.
    std::optional<bool> applied_landscape() const { return applied_; }

  private:
    std::optional<bool> applied_;
};

}  // namespace platform
