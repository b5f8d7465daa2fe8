#pragma once
// The interface's geometry for one frame, built on the CPU: coloured shapes (rounded panels,
// circles, rings, partly filled bars and radial timers) and glyphs, all in one vertex layout so
// that one draw call takes them all. The fragment shader cuts each shape out of its quad with a
// rounded-rectangle distance and clips to a rectangle, so neither needs extra geometry or state.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/vec.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"

namespace render {

struct UiVertex {
    float x, y;                // framebuffer pixels, origin bottom-left
    float tx, ty;              // atlas texels from its top-left
    std::uint8_t rgba[4];      // straight (not premultiplied) colour
    float lx, ly;              // position in the shape's frame: pixels from its centre
    float hx, hy;              // the shape's half size, pixels
    float radius;              // corner radius, pixels
    float ring;                // 0 fills the shape; more draws only an outline this thick
    float edge;                // distance-field threshold: 0.5 for text, less draws it bolder
    float feather;             // pixels over which the edge fades (soft shadows); 0 for one
    float cx0, cy0, cx1, cy1;  // clip rectangle, framebuffer pixels
};

/// A rectangle that may be rotated and scaled: the point (s, t) of the unit square lies at
/// origin + s * ex + t * ey (origin is the bottom-left corner, ex and ey the edges from it).
struct OrientedRect {
    platform::Vec2 origin{0.0f};
    platform::Vec2 ex{1.0f, 0.0f};
    platform::Vec2 ey{0.0f, 1.0f};

    static OrientedRect from_rect(const platform::Rect& r) {
        return {r.min, {r.width(), 0.0f}, {0.0f, r.height()}};
    }
    platform::Vec2 at(float s, float t) const { return origin + s * ex + t * ey; }
    float width() const { return glm::length(ex); }
    float height() const { return glm::length(ey); }
    /// The part of this frame over the unit-square rectangle [s0, s1] x [t0, t1].
    OrientedRect sub_rect(float s0, float t0, float s1, float t1) const {
        return {at(s0, t0), ex * (s1 - s0), ey * (t1 - t0)};
    }
};

struct ShapeStyle {
    /// Corner radius in pixels (half the smaller side draws a pill or a circle).
    float radius = 0.0f;
    /// fills; more draws an outline this many pixels thick.
    float ring = 0.0f;
    /// Pixels over which the edge fades out (a soft shadow); 0 keeps it crisp.
    float feather = 0.0f;
    /// Light from above: the colour is taken half this share towards white at the shape's top
    /// and as far towards black at its bottom, unchanged across its middle.
    float top_light = 0.0f;
};

/// Which part of a shape shows (an Image's fill).
struct FillSpec {
    platform::FillMethod method = platform::FillMethod::Horizontal;
    int origin = 0;
    bool clockwise = true;
    float amount = 1.0f;
};

class UiBatch {
  public:
    /// Forgets the geometry; the clip goes back to everything.
    void clear();
    /// Where panels sample the atlas's full texels.
    void set_white_texel(platform::Vec2 texel) { white_texel_ = texel; }
    /// Later shapes and glyphs show only inside `clip` (framebuffer pixels).
    void set_clip(const platform::Rect& clip) { clip_ = clip; }
    const platform::Rect& clip() const { return clip_; }
    /// A clip that lets everything through.
    static platform::Rect no_clip();

    /// The shape over `frame`, or only its filled part; a shape cut by a fill keeps the corners
    /// of the whole (a half-full rounded bar is rounded at its start only).
    void add_shape(const OrientedRect& frame, platform::Color color, ShapeStyle style,
                   const FillSpec& fill = {});
    /// A glyph: the quad with corners bottom-left, bottom-right, top-right, top-left over the
    /// atlas texels [tx0, tx1) x [ty0, ty1) (ty0 is the glyph's top row).
    void add_glyph(const std::array<platform::Vec2, 4>& corners, int tx0, int ty0, int tx1, int ty1,
                   platform::Color color, float edge);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    bool empty() const { return indices_.empty(); }

    /// The filled part of the unit square as a fan of points (s, t) around its first point for
    /// radial fills, or the four corners of a sub-rectangle for bars; empty when nothing shows.
    static std::vector<platform::Vec2> fill_polygon(const FillSpec& fill);

  private:
    UiVertex shape_vertex(const OrientedRect& frame, platform::Vec2 st, const std::uint8_t rgba[4],
                          ShapeStyle style) const;
    void push_vertex(const UiVertex& v) { vertices_.push_back(v); }

    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    platform::Vec2 white_texel_{2.0f, 2.0f};
    platform::Rect clip_ = no_clip();
};

}  // namespace render
