/*
 * Copies a rectangle transform's authored values into an arrangement and back, and swaps between
 * two stored arrangements when the canvas's shape differs from the one written last. Setting new
 * arrangements forgets that shape, so the next apply writes even if the canvas has not turned.
 */
#include "platform/ui/orientation_layout.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

RectArrangement RectArrangement::of(const RectTransform& rect) {
    return {rect.anchor_min(), rect.anchor_max(), rect.pivot(), rect.size_delta(),
            rect.anchored_position()};
}

void RectArrangement::apply_to(RectTransform& rect) const {
    rect.set_anchors(anchor_min, anchor_max);
    rect.set_pivot(pivot);
    rect.set_size_delta(size_delta);
    // Comes last because this setter lays out at once, and needs the new anchors, pivot and size
    // in place.
    rect.set_anchored_position(anchored_position);
}

void OrientationLayout::set(const RectArrangement& landscape_arrangement,
                            const RectArrangement& portrait_arrangement) {
    landscape = landscape_arrangement;
    portrait = portrait_arrangement;
    applied_.reset();
}

void OrientationLayout::apply(bool landscape_canvas) {
    // An empty applied_ equals neither true nor false, so the first call goes on to write.
    if (applied_ == landscape_canvas) return;
    auto* rect = game_object().get_component<RectTransform>();
    if (!rect) return;
    // Marked first: writing the position lays the rectangle out, which comes back here.
    applied_ = landscape_canvas;
    (landscape_canvas ? landscape : portrait).apply_to(*rect);
}

}  // namespace platform
