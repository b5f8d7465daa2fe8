/*
 * Turns anchors, pivot, size delta and anchored position into a size and a local position written
 * to the object's transform. A layout first climbs to the root canvas or the topmost rectangle,
 * then works back down, and the geometry queries run one before they answer. Moves made on the
 * transform itself flow back into the anchored position, found by comparing it with the position
 * last written.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/orientation_layout.h"

namespace platform {

namespace {
Canvas* root_canvas_on(const GameObject& object) {
    auto* c = object.get_component<Canvas>();
    return c && c->is_root() ? c : nullptr;
}
}  // namespace

// --- authored values ---------------------------------------------------------------------------

Vec2 RectTransform::anchored_position() const {
    absorb_external_move();
    return anchored_position_;
}

void RectTransform::set_anchored_position(Vec2 p) {
    absorb_external_move();
    anchored_position_ = p;
    ++revision_;
    layout();
}

Vec2 RectTransform::offset_min() const {
    return anchored_position() - size_delta_ * pivot_;
}

Vec2 RectTransform::offset_max() const {
    return anchored_position() + size_delta_ * (Vec2(1.0f) - pivot_);
}

// Keeps the upper-right corner still. With size 100, pivot 0.5 and position 0, changing the lower
// offset from -50 to -30 gives size 80 and position 10, so the upper offset stays 50.
void RectTransform::set_offset_min(Vec2 value) {
    const Vec2 offset = value - offset_min();
    size_delta_ -= offset;
    ++revision_;
    set_anchored_position(anchored_position_ + offset * (Vec2(1.0f) - pivot_));
}

void RectTransform::set_offset_max(Vec2 value) {
    const Vec2 offset = value - offset_max();
    size_delta_ += offset;
    ++revision_;
    set_anchored_position(anchored_position_ + offset * pivot_);
}

// --- layout ------------------------------------------------------------------------------------

void RectTransform::absorb_external_move() const {
    // Before the first layout there is no written position to compare with, so the transform's
    // starting position does not count as a move.
    if (!written_) return;
    const Vec2 current(game_object().transform().local_position());
    if (current != written_local_) {
        anchored_position_ += current - written_local_;
        written_local_ = current;
        ++revision_;
    }
}

void RectTransform::layout() const {
    if (Canvas* c = root_canvas_on(game_object())) {
        c->apply_to_transform();
        computed_size_ = c->size();
        return;
    }
    // Runs before the parent's rectangle is used, since it may replace the anchors and size. Its
    // position write calls layout() again, and that inner call finds the shape already marked.
    if (auto* orientation = game_object().get_component<OrientationLayout>())
        if (const Canvas* c = canvas()) orientation->apply(c->is_landscape());
    layout_in(layout_rect_of(game_object().parent()));
}

void RectTransform::layout_in(const Rect& parent_rect) const {
    // The interface lays every rectangle out twice a frame; most have not changed since.
    Transform& t = game_object().transform();
    // A moved transform fails this test, so its move still reaches the absorb step below.
    if (is_laid_out_in(parent_rect, Vec2(t.local_position()))) return;
    absorb_external_move();
    const Vec2 span = parent_rect.size();
    const Vec2 a_min = parent_rect.min + anchor_min_ * span;
    const Vec2 a_max = parent_rect.min + anchor_max_ * span;
    // For a parent spanning -400 to 400, anchors 0 and 0.5, size delta -20 and pivot 0.5, the
    // width is 400 - 20 = 380 and the anchor point is -200.
    computed_size_ = (a_max - a_min) + size_delta_;
    anchor_point_ = a_min + (a_max - a_min) * pivot_;
    const Vec2 local = anchor_point_ + anchored_position_;
    t.set_local_position(Vec3(local, t.local_position().z));
    // Remembered so that the next absorb does not take this write for an outside move.
    written_local_ = local;
    written_ = true;
    laid_out_revision_ = revision_;
    laid_out_parent_ = parent_rect;
}

Rect RectTransform::laid_out_rect() const {
    // A root canvas is centred on its origin, whatever pivot is authored here.
    const Vec2 pivot = root_canvas_on(game_object()) ? Vec2(0.5f) : pivot_;
    return Rect{-pivot * computed_size_, (Vec2(1.0f) - pivot) * computed_size_};
}

Rect RectTransform::layout_rect_of(const GameObject* object) {
    if (!object) return Rect{};
    if (Canvas* c = root_canvas_on(*object)) {
        c->apply_to_transform();
        const Vec2 half = c->size() * 0.5f;
        return Rect{-half, half};
    }
    if (auto* rt = object->get_component<RectTransform>()) {
        rt->layout();
        return rt->laid_out_rect();
    }
    return Rect{};
}

// --- geometry ----------------------------------------------------------------------------------

Rect RectTransform::rect() const {
    layout();
    return laid_out_rect();
}

Rect RectTransform::screen_rect() const {
    const Rect r = rect();
    const Mat4 m = game_object().transform().local_to_world();
    Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    // Rotation can make any corner the extreme one, so all four are transformed.
    for (Vec2 corner : {r.min, r.max, Vec2(r.min.x, r.max.y), Vec2(r.max.x, r.min.y)}) {
        const Vec2 p(m * Vec4(corner, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect{lo, hi};
}

Rect RectTransform::canvas_rect() const {
    const Rect px = screen_rect();
    const Canvas* c = canvas();
    if (!c) return px;
    const float s = c->scale_factor();
    return Rect{px.min / s, px.max / s};
}

Vec3 RectTransform::position() const {
    layout();
    return game_object().transform().position();
}

void RectTransform::set_position(Vec3 world) {
    // Sets written_local_ first, so the absorb below turns exactly this move into anchored
    // position.
    layout();
    game_object().transform().set_position(world);
    absorb_external_move();
}

Vec2 RectTransform::screen_to_local(Vec2 pixels) const {
    const Vec3 pivot = position();
    return Vec2(game_object().transform().inverse_transform_point(Vec3(pixels, pivot.z)));
}

Vec2 RectTransform::local_to_screen(Vec2 local) const {
    layout();
    return Vec2(game_object().transform().transform_point(Vec3(local, 0.0f)));
}

bool RectTransform::contains_screen_point(Vec2 pixels) const {
    // Tested in local space, so a rotated rectangle is matched by its true shape and not its
    // bounding box.
    return rect().contains(screen_to_local(pixels));
}

Canvas* RectTransform::canvas() const {
    Canvas* root = nullptr;
    for (const GameObject* o = &game_object(); o; o = o->parent())
        if (auto* c = o->get_component<Canvas>()) root = c;
    return root;
}

}  // namespace platform
