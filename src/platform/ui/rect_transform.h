#pragma once
// The rectangle of an interface control, laid out inside its parent's rectangle (or the
// canvas's). It drives the local position of its object's transform: the pivot sits at the
// anchor reference point plus the anchored position, so the world position of anything under a
// screen-space canvas reads in pixels. Rotation and scale stay the transform's own.
//
// Moving the transform directly (a tween of its position, set_position on the transform) is
// taken in: the anchored position follows the move at the next layout.
//
// The layout parent is the parent object's rectangle transform, or its canvas. Under any other
// parent (or none) the parent rectangle is a point at the parent's origin, so anchors have no
// effect and the anchored position is the local position.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/ui/rect.h"

namespace platform {

class Canvas;

class RectTransform : public Cloneable<RectTransform, Component> {
  public:
    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;

    /// Anchors as fractions of the parent rectangle (0,0 bottom-left; 1,1 top-right).
    Vec2 anchor_min() const { return anchor_min_; }
    Vec2 anchor_max() const { return anchor_max_; }
    void set_anchor_min(Vec2 a) { anchor_min_ = a, ++revision_; }
    void set_anchor_max(Vec2 a) { anchor_max_ = a, ++revision_; }
    void set_anchors(Vec2 min, Vec2 max) { anchor_min_ = min, anchor_max_ = max, ++revision_; }
    /// The point of the rectangle that sits on the anchor point, as a fraction of its size.
    Vec2 pivot() const { return pivot_; }
    void set_pivot(Vec2 p) { pivot_ = p, ++revision_; }
    /// Pivot offset from the anchor reference point, in canvas units (reads in any external move
    /// of the transform first).
    Vec2 anchored_position() const;
    void set_anchored_position(Vec2 p);
    /// Size minus the span of the anchors, in canvas units (the size itself for point anchors).
    Vec2 size_delta() const { return size_delta_; }
    void set_size_delta(Vec2 s) { size_delta_ = s, ++revision_; }
    /// The lower-left and upper-right corners relative to their anchors, in canvas units.
    Vec2 offset_min() const;
    Vec2 offset_max() const;
    void set_offset_min(Vec2 offset);
    void set_offset_max(Vec2 offset);

    /// The rectangle in its own local space, relative to the pivot (canvas units).
    Rect rect() const;
    /// rect().size(): width and height in canvas units.
    Vec2 size() const { return rect().size(); }
    /// The rectangle in screen pixels, origin bottom-left (the bounding box when rotated).
    Rect screen_rect() const;
    /// The rectangle in canvas units from the canvas's bottom-left; the screen rectangle
    /// without a canvas.
    Rect canvas_rect() const;
    /// World position of the pivot (pixels under a screen-space canvas).
    Vec3 position() const;
    /// Moves the pivot to a world position by changing the anchored position.
    void set_position(Vec3 world);
    /// A screen point (pixels) in the rectangle's local space, relative to the pivot.
    Vec2 screen_to_local(Vec2 pixels) const;
    /// A local point (relative to the pivot) in screen pixels.
    Vec2 local_to_screen(Vec2 local) const;
    /// True when the screen point (pixels) lies inside the rectangle (edges included).
    bool contains_screen_point(Vec2 pixels) const;

    /// The root canvas above (or on) this object, or nullptr.
    Canvas* canvas() const;

    /// Brings this object's transform (and its ancestors') up to date with the layout, with the
    /// arrangement of the canvas's shape when an OrientationLayout is on the object.
    void layout() const;
    /// Lays this rectangle out inside `parent_rect` (in the parent's local space) without
    /// looking at the ancestors; for a pass that goes down the tree.
    void layout_in(const Rect& parent_rect) const;
    /// The rectangle, in this object's local space, that its children lay out in, taking the
    /// layout as it stands (call layout() or layout_in() first).
    Rect laid_out_rect() const;
    /// layout_in(), then laid_out_rect() for an object that is not a root canvas: for the pass
    /// down from a root canvas, below which no object can be one. `local_position` is the
    /// object's transform's local position now (canvas units).
    Rect layout_below_canvas(const Rect& parent_rect, Vec2 local_position) const {
        // Inline, as the interface passes over every rectangle each frame and most are as the
        // last layout left them.
        if (!is_laid_out_in(parent_rect, local_position)) layout_in(parent_rect);
        return Rect{-pivot_ * computed_size_, (Vec2(1.0f) - pivot_) * computed_size_};
    }

    /// The rectangle children of `object` lay out in: its rectangle transform's, its root
    /// canvas's, or a point at its origin. Lays `object` out first.
    static Rect layout_rect_of(const GameObject* object);

  private:
    /// Reads a move of the transform made since the last layout into the anchored position.
    void absorb_external_move() const;
    /// True when laying out in `parent_rect` again would give what the last layout gave: nothing
    /// authored changed, nor the parent rectangle, and the transform's local position is still
    /// the one written then.
    bool is_laid_out_in(const Rect& parent_rect, Vec2 local_position) const {
        return written_ && laid_out_revision_ == revision_ &&
               parent_rect.min == laid_out_parent_.min && parent_rect.max == laid_out_parent_.max &&
               local_position == written_local_;
    }

    Vec2 anchor_min_{0.5f};
    Vec2 anchor_max_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 size_delta_{100.0f};
    // The anchored position, and the last local position this wrote, are updated while laying out.
    mutable Vec2 anchored_position_{0.0f};
    mutable Vec2 computed_size_{100.0f};
    mutable Vec2 anchor_point_{0.0f};  // anchor reference point in the parent's local space
    mutable Vec2 written_local_{0.0f};
    mutable bool written_ = false;
    // Counts changes of the authored values above; with the parent rectangle and the written
    // position unchanged too, laying out again would give what the last layout gave.
    mutable std::uint32_t revision_ = 0;
    mutable std::uint32_t laid_out_revision_ = 0;
    mutable Rect laid_out_parent_{};
};

}  // namespace platform
