/*
 * Turns shapes and glyphs into one shared list of vertices and one of indices, in call order, so
 * later calls land on top when the list is drawn in order. A shape goes through fill_polygon for
 * its outline in the unit square, then shape_vertex places each point in its frame; a glyph is a
 * plain quad. The current clip and white texel are copied into vertices as they are made, so both
 * must be set before the calls they should affect.
 */
#include "render/ui/ui_batch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {

namespace {

using platform::Vec2;

void to_rgba_bytes(platform::Color c, std::uint8_t out[4]) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
}

// The point where the ray from the square's centre at `angle` (radians, counter-clockwise from
// +s) leaves the unit square.
Vec2 square_edge_point(float angle) {
    const Vec2 d(std::cos(angle), std::sin(angle));
    // Dividing by the longer component stretches the ray until it meets a side. At 45 degrees d is
    // about (0.71, 0.71), which lands on the corner (1, 1). The longer component of a unit vector
    // is at least 0.7, so the division cannot be by zero.
    return Vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
}

}  // namespace

platform::Rect UiBatch::no_clip() {
    return {Vec2(-1e9f), Vec2(1e9f)};
}

// The white texel is kept; only the geometry and the clip start afresh.
void UiBatch::clear() {
    vertices_.clear();
    indices_.clear();
    clip_ = no_clip();
}

std::vector<Vec2> UiBatch::fill_polygon(const FillSpec& fill) {
    // A NaN amount would pass through the clamp, so it is turned into an empty fill first.
    const float f = std::isnan(fill.amount) ? 0.0f : std::clamp(fill.amount, 0.0f, 1.0f);
    if (f <= 0.0f) return {};
    auto rect = [](float s0, float t0, float s1, float t1) {
        return std::vector<Vec2>{{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}};
    };
    switch (fill.method) {
        case platform::FillMethod::Horizontal:
            // Origin 1 anchors the bar at the far side: 0.25 gives s from 0.75 to 1 instead of 0
            // to 0.25.
            return fill.origin == 1 ? rect(1.0f - f, 0.0f, 1.0f, 1.0f) : rect(0.0f, 0.0f, f, 1.0f);
        case platform::FillMethod::Vertical:
            return fill.origin == 1 ? rect(0.0f, 1.0f - f, 1.0f, 1.0f) : rect(0.0f, 0.0f, 1.0f, f);
        case platform::FillMethod::Radial360:
            break;
    }
    if (f >= 1.0f) return rect(0.0f, 0.0f, 1.0f, 1.0f);
    // The sweep starts at the origin's edge (0 bottom, 1 right, 2 top, 3 left) and turns
    // clockwise (angles falling) or counter-clockwise; between the ends, the square's corners
    // keep the outline exact.
    constexpr float k_pi = std::numbers::pi_v<float>;
    const float start =
        std::array<float, 4>{-0.5f * k_pi, 0.0f, 0.5f * k_pi,
                             k_pi}[static_cast<std::size_t>(std::clamp(fill.origin, 0, 3))];
    const float dir = fill.clockwise ? -1.0f : 1.0f;
    // Half a fill from the bottom, clockwise, sweeps 180 degrees from -90. It passes the corners
    // at -135 and -225 and ends at the top, giving five points: centre, bottom, bottom-left,
    // top-left, top.
    const float sweep = f * 2.0f * k_pi;
    std::vector<Vec2> fan{Vec2(0.5f), square_edge_point(start)};
    // Corners sit at odd multiples of 45 degrees; walk them in the sweep's direction.
    const float quarter = 0.5f * k_pi;
    float k = dir > 0 ? std::floor((start - 0.25f * k_pi) / quarter) + 1.0f
                      : std::ceil((start - 0.25f * k_pi) / quarter) - 1.0f;
    for (;; k += dir) {
        const float corner = 0.25f * k_pi + k * quarter;
        const float travelled = (corner - start) * dir;
        // Rounding can leave k on a corner at or behind the start; such a corner is stepped over,
        // not added.
        if (travelled <= 0.0f) continue;
        if (travelled >= sweep) break;
        fan.push_back(square_edge_point(corner));
    }
    fan.push_back(square_edge_point(start + dir * sweep));
    return fan;
}

UiVertex UiBatch::shape_vertex(const OrientedRect& frame, Vec2 st, const std::uint8_t rgba[4],
                               ShapeStyle style) const {
    const Vec2 p = frame.at(st.x, st.y);
    const float w = frame.width(), h = frame.height();
    UiVertex v{};
    v.x = p.x, v.y = p.y;
    v.tx = white_texel_.x, v.ty = white_texel_.y;
    std::copy(rgba, rgba + 4, v.rgba);
    // Local positions are measured in the whole frame even when a fill trims the polygon, so a cut
    // edge does not move the rounding. In a frame 200 pixels wide, s = 0.25 gives lx = -50.
    v.lx = (st.x - 0.5f) * w, v.ly = (st.y - 0.5f) * h;
    v.hx = 0.5f * w, v.hy = 0.5f * h;
    v.radius = std::clamp(style.radius, 0.0f, 0.5f * std::min(w, h));
    v.ring = std::max(style.ring, 0.0f);
    v.edge = 0.5f;
    v.feather = std::max(style.feather, 0.0f);
    v.cx0 = clip_.min.x, v.cy0 = clip_.min.y, v.cx1 = clip_.max.x, v.cy1 = clip_.max.y;
    return v;
}

void UiBatch::add_shape(const OrientedRect& frame, platform::Color color, ShapeStyle style,
                        const FillSpec& fill) {
    if (color.a <= 0.0f || frame.width() <= 0.0f || frame.height() <= 0.0f) return;
    const std::vector<Vec2> polygon = fill_polygon(fill);
    if (polygon.size() < 3) return;
    std::uint8_t rgba[4];
    to_rgba_bytes(color, rgba);
    // Indices count from the start of the shared vertex list, so the base is taken before this
    // shape's points are added.
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (Vec2 st : polygon) {
        if (style.top_light > 0.0f) {
            // With top_light 0.4 the share runs from -0.2 at the bottom to 0.2 at the top, so a
            // channel of 0.5 becomes 0.4 and 0.6.
            const float share = style.top_light * (st.y - 0.5f);
            platform::Color lit = color;
            for (int i = 0; i < 3; ++i)
                lit[i] =
                    share > 0.0f ? color[i] + (1.0f - color[i]) * share : color[i] * (1.0f + share);
            to_rgba_bytes(lit, rgba);
        }
        push_vertex(shape_vertex(frame, st, rgba, style));
    }
    // A fan around the first point: the bars' rectangles and the radial sweeps are convex.
    for (std::uint32_t i = 1; i + 1 < polygon.size(); ++i)
        indices_.insert(indices_.end(), {first, first + i, first + i + 1});
}

void UiBatch::add_glyph(const std::array<Vec2, 4>& corners, int tx0, int ty0, int tx1, int ty1,
                        platform::Color color, float edge) {
    if (color.a <= 0.0f) return;
    std::uint8_t rgba[4];
    to_rgba_bytes(color, rgba);
    // Atlas rows run downwards while corners run upwards, so the bottom corners take ty1 and the
    // top ones ty0.
    const std::array<Vec2, 4> texels{Vec2(tx0, ty1), Vec2(tx1, ty1), Vec2(tx1, ty0),
                                     Vec2(tx0, ty0)};
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        UiVertex v{};
        v.x = corners[i].x, v.y = corners[i].y;
        v.tx = texels[i].x, v.ty = texels[i].y;
        std::copy(rgba, rgba + 4, v.rgba);
        // A shape so large that its cut never reaches the glyph.
        v.hx = v.hy = 1e6f;
        v.edge = edge;
        v.cx0 = clip_.min.x, v.cy0 = clip_.min.y, v.cx1 = clip_.max.x, v.cy1 = clip_.max.y;
        push_vertex(v);
    }
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace render
