#pragma once
// A viewport over larger content that a drag scrolls. The content moves within the viewport and
// is held so that it always covers it (no elastic overshoot, no inertia). Dragging is driven by
// the Interface module: a press that lands on the view (or on a control inside it) and moves
// further than the drag threshold scrolls the content, and the control pressed does not click.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_transform.h"

namespace platform {

class ScrollView : public Cloneable<ScrollView, Component> {
  public:
    /// The rectangle that moves; usually a child of the viewport.
    Ref<RectTransform> content;
    /// The visible window; when unset, the rectangle transform on this object.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;

    /// 0 shows the content's left edge, 1 its right edge; 0 when the content fits.
    float horizontal_normalized_position() const;
    /// 1 shows the content's top, 0 its bottom; 1 when the content fits.
    float vertical_normalized_position() const;
    /// Clamped to 0–1; no effect when the content fits the viewport on that axis.
    void set_horizontal_normalized_position(float position);
    void set_vertical_normalized_position(float position);
    /// Moves the content by a drag of `pixels` along the enabled axes, held within its limits.
    void scroll_by(Vec2 pixels);

    /// The viewport in use, or nullptr when there is none.
    RectTransform* viewport_rect() const;

  private:
    /// Normalised position on one axis (0 x, 1 y), or `fits` when nothing is hidden.
    float normalized(int axis, float fits) const;
    void set_normalized(int axis, float position);
};

}  // namespace platform
