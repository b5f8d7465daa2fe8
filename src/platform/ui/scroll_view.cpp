/*
 * Converts between where the content sits relative to the viewport and a 0–1 position per axis.
 * One helper reads that position from the two screen rectangles; its counterpart inverts the
 * formula and moves the content. A drag goes through both, so it gets the same clamping as a
 * direct set. No scroll position is stored: each call measures the rectangles afresh.
 */
#include "platform/ui/scroll_view.h"

#include "platform/core/game_object.h"
#include "platform/math/math.h"
#include "platform/ui/rect_transform.h"

namespace platform {

RectTransform* ScrollView::viewport_rect() const {
    if (RectTransform* v = viewport.get()) return v;
    return game_object().get_component<RectTransform>();
}

// Works on screen rectangles, so content nested at any depth under the viewport scrolls the same.
float ScrollView::normalized(int axis, float fits) const {
    const RectTransform* view = viewport_rect();
    const RectTransform* body = content.get();
    if (!view || !body) return fits;
    const Rect v = view->screen_rect();
    const Rect c = body->screen_rect();
    const float hidden = c.size()[axis] - v.size()[axis];
    if (hidden <= 0.0f) return fits;
    // With the view spanning 0 to 100 and the content -150 to 150, 200 is hidden and the result is
    // 0.75. It is not clamped here.
    return (v.min[axis] - c.min[axis]) / hidden;
}

void ScrollView::set_normalized(int axis, float position) {
    const RectTransform* view = viewport_rect();
    RectTransform* body = content.get();
    if (!view || !body) return;
    const Rect v = view->screen_rect();
    const Rect c = body->screen_rect();
    const float hidden = c.size()[axis] - v.size()[axis];
    if (hidden <= 0.0f) return;
    const float wanted_min = v.min[axis] - math::clamp01(position) * hidden;
    Vec3 p = body->position();
    // Shifting by the difference between edges leaves the pivot out of the sum.
    p[axis] += wanted_min - c.min[axis];
    body->set_position(p);
}

float ScrollView::horizontal_normalized_position() const {
    return normalized(0, 0.0f);
}
float ScrollView::vertical_normalized_position() const {
    return normalized(1, 1.0f);
}
void ScrollView::set_horizontal_normalized_position(float p) {
    set_normalized(0, p);
}
void ScrollView::set_vertical_normalized_position(float p) {
    set_normalized(1, p);
}

void ScrollView::scroll_by(Vec2 pixels) {
    RectTransform* body = content.get();
    if (!body || !viewport_rect()) return;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical) || pixels[axis] == 0.0f) continue;
        const float hidden =
            body->screen_rect().size()[axis] - viewport_rect()->screen_rect().size()[axis];
        if (hidden <= 0.0f) continue;
        // Dragging the content up by d pixels lowers how far its bottom hangs below the viewport.
        const float now = normalized(axis, 0.0f);
        // With 200 hidden, dragging by 50 from 1 gives 0.75, which moves the content by +50.
        set_normalized(axis, now - pixels[axis] / hidden);
    }
}

}  // namespace platform
