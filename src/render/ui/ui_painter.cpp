/*
 * Paints one frame of a scene's graphics into a UiBatch, back to front: graphics placed in the
 * world, then the interface, then a local advert over both. Layout and world projection work in
 * interface pixels, and the scale held in Context takes the results to framebuffer pixels. Context
 * lives for one call of paint and gathers pressed buttons and joystick parts before any interface
 * graphic is drawn, because those drawing steps look them up. The list of world graphics is the
 * exception: it is kept between frames and rebuilt when the scene or its structure changes.
 */
#include "render/ui/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/services/local_advert_service.h"
#include "platform/services/services_module.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/interface.h"
#include "platform/ui/on_screen_stick.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "render/ui/font_atlas.h"
#include "render/ui/font_text_measure.h"
#include "render/ui/text_layout.h"
#include "render/ui/ui_icons.h"

namespace render {

namespace {

using platform::Color;
using platform::Rect;
using platform::Vec2;

enum class ControlState { Normal, Pressed, Disabled };

// Pressing darkens the colour and leaves alpha alone; disabling changes both. Opaque red has a
// grey of 0.3, so when disabled it becomes about (0.41, 0.17, 0.17) with alpha 0.6.
Color shade_for_state(Color c, ControlState state) {
    switch (state) {
        case ControlState::Normal:
            return c;
        case ControlState::Pressed:
            return {c.r * UiPainter::kPressedShade, c.g * UiPainter::kPressedShade,
                    c.b * UiPainter::kPressedShade, c.a};
        case ControlState::Disabled: {
            // Washed towards grey and faded, so that a locked button reads as one at a glance.
            const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
            const Vec2 mix(0.7f, 0.3f);
            return {(grey * mix.x + c.r * mix.y) * 0.8f, (grey * mix.x + c.g * mix.y) * 0.8f,
                    (grey * mix.x + c.b * mix.y) * 0.8f, c.a * 0.6f};
        }
    }
    return c;
}

// Rectangles that do not meet give a min beyond the max on some axis. Further intersections keep
// it that way, since min can only grow and max only shrink.
Rect intersect(const Rect& a, const Rect& b) {
    return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

// Local points of a rectangle's object to framebuffer pixels.
struct LocalToFramebuffer {
    // The matrix takes local points to interface pixels and the scale takes those to framebuffer
    // pixels. Left at their defaults, both pass a point through unchanged, which suits text
    // already laid out in framebuffer pixels.
    platform::Mat4 matrix{1.0f};
    Vec2 scale{1.0f};
    Vec2 operator()(Vec2 local) const {
        return Vec2(matrix * platform::Vec4(local, 0.0f, 1.0f)) * scale;
    }
};

OrientedRect oriented_rect_of(const Rect& r, const LocalToFramebuffer& map) {
    // The edges are differences between mapped corners, so any rotation or scale in the matrix
    // carries over to the frame.
    const Vec2 o = map(r.min);
    return {o, map({r.max.x, r.min.y}) - o, map({r.min.x, r.max.y}) - o};
}

// Glyphs of `layout` through `map`; italics lean a fifth of their height. A `shadow` offset
// (framebuffer pixels) draws a soft dark copy there first, which keeps large type readable over
// a bright scene.
void emit_glyphs(UiBatch& batch, const TextLayout& layout, const LocalToFramebuffer& map,
                 float group_alpha, ControlState state, Vec2 shadow = Vec2(0.0f)) {
    // All shadows go in before the first face, so one letter's shadow cannot darken its neighbour.
    // The low threshold of 0.3 makes the copy wider than the glyph.
    if (shadow != Vec2(0.0f))
        for (const PlacedGlyph& g : layout.glyphs) {
            const Rect& q = g.quad;
            const std::array<Vec2, 4> corners{map(q.min) + shadow, map({q.max.x, q.min.y}) + shadow,
                                              map(q.max) + shadow,
                                              map({q.min.x, q.max.y}) + shadow};
            batch.add_glyph(corners, g.tx0, g.ty0, g.tx1, g.ty1,
                            {0.0f, 0.0f, 0.0f, 0.5f * g.color.a * group_alpha}, 0.3f);
        }
    for (const PlacedGlyph& g : layout.glyphs) {
        const Rect& q = g.quad;
        // Half the lean moves the bottom to the left and half moves the top to the right, so the
        // glyph stays centred on its place. A quad 20 units high shifts by 2 at each end.
        const float lean = g.italic ? 0.2f * q.height() : 0.0f;
        const std::array<Vec2, 4> corners{
            map(q.min - Vec2(lean * 0.5f, 0.0f)), map({q.max.x - lean * 0.5f, q.min.y}),
            map(q.max + Vec2(lean * 0.5f, 0.0f)), map({q.min.x + lean * 0.5f, q.max.y})};
        Color c = g.color;
        // The group's fade comes before the state's: an opaque glyph in a half-faded group has
        // alpha 0.5, or 0.3 when its button is disabled.
        c.a *= group_alpha;
        batch.add_glyph(corners, g.tx0, g.ty0, g.tx1, g.ty1, shade_for_state(c, state),
                        g.bold ? 0.4f : 0.5f);
    }
}

}  // namespace

// Borrowed pointers into the scene and the sizes for one paint; nothing here is owned or kept for
// the next frame.
struct UiPainter::Context {
    Vec2 screen{1080.0f, 1920.0f};  // the interface's pixels
    Vec2 framebuffer{1080.0f, 1920.0f};
    Vec2 scale{1.0f};  // framebuffer pixels per interface pixel
    std::vector<const platform::Button*> pressed;
    std::vector<const platform::GameObject*> circles;  // joystick rings and knobs
    std::vector<const platform::GameObject*> rings;    // the rings among them
};

void UiPainter::paint(platform::Scene& scene, Vec2 framebuffer, UiBatch& batch) {
    batch.clear();
    // Must come before anything is drawn, since each shape vertex copies this texel.
    batch.set_white_texel({font_->white_x(), font_->white_y()});
    Context c;
    c.framebuffer = framebuffer;
    // Without an Input the default screen of 1080 by 1920 stands, and the scale is worked out
    // against that.
    if (const platform::Input* input = platform::Input::of(scene)) c.screen = input->screen_size();
    // A framebuffer of 2160 by 3840 for a screen of 1080 by 1920 gives a scale of 2 on both axes.
    c.scale = framebuffer / c.screen;

    paint_world(scene, c, batch);

    platform::Interface* ui = platform::Interface::of(scene);
    if (ui) {
        // The rectangles as of this moment, should anything have moved since the frame's layout.
        ui->layout();
        // Buttons are looked up under where each touch is now, so a finger that slides off a
        // button stops showing it as pressed. This needs the layout refreshed above.
        if (const platform::Input* input = platform::Input::of(scene))
            for (const platform::Touch& t : input->touches())
                if (t.claimed && !t.finished())
                    if (platform::Button* b = ui->hit_test(t.position).button)
                        c.pressed.push_back(b);
        for (platform::OnScreenStick* stick :
             scene.find_objects_of_type<platform::OnScreenStick>()) {
            // A ring goes into both lists: `circles` makes it round and `rings` adds its rim. A
            // knob is only round.
            if (auto* ring = stick->ring_rect.get()) {
                c.circles.push_back(&ring->game_object());
                c.rings.push_back(&ring->game_object());
            }
            if (auto* knob = stick->knob_rect.get()) c.circles.push_back(&knob->game_object());
        }
        for (platform::Graphic* g : ui->graphics_back_to_front()) paint_graphic(*g, c, batch);
    }
    paint_advert(scene, c, batch);
}

void UiPainter::paint_world(platform::Scene& scene, Context& c, UiBatch& batch) {
    const platform::Camera* camera = platform::Camera::viewing(scene);
    if (!camera) return;
    // The search through the scene runs only when the scene or its structure version differs from
    // the last one seen. Enabled state and alpha can change without that, so they are checked on
    // every frame below.
    if (world_scene_ != &scene || world_version_ != scene.structure_version()) {
        world_graphics_.clear();
        for (platform::Graphic* g : scene.find_objects_of_type<platform::Graphic>())
            if (g->in_world()) world_graphics_.push_back(g);
        world_scene_ = &scene;
        world_version_ = scene.structure_version();
    }
    struct Placed {
        platform::Graphic* graphic;
        platform::Vec3 screen;
    };
    std::vector<Placed> placed;
    for (platform::Graphic* g : world_graphics_) {
        if (!g->active_and_enabled() || g->color.a <= 0.0f) continue;
        const platform::Vec3 p =
            camera->world_to_screen_point(g->game_object().transform().position());
        // Dropping these also matters for the size: the scale below divides by the depth.
        if (p.z <= camera->near_clip) continue;  // behind the camera
        placed.push_back({g, p});
    }
    // Far ones first, so that near ones cover them; at one depth (a bar's layers) in scene order.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.screen.z > b.screen.z; });
    const float half_fov = glm::radians(camera->vertical_field_of_view()) * 0.5f;
    batch.set_clip(UiBatch::no_clip());
    for (const Placed& p : placed) {
        // The view's height at this depth is 2 * tan(half_fov) * z metres and fills the screen's
        // height. With 1920 pixels, a 60-degree field of view and a depth of 10, that is about 166
        // pixels per metre.
        const float px_per_metre = c.screen.y / (2.0f * std::tan(half_fov) * p.screen.z);
        const Vec2 at(p.screen.x, p.screen.y);
        const float group_alpha = platform::CanvasGroup::effective_alpha(p.graphic->game_object());
        if (auto* image = dynamic_cast<platform::Image*>(p.graphic)) {
            // Only the centre is projected and the rectangle is built upright around it, so the
            // image faces the screen whatever the object's rotation.
            const Vec2 half = image->world_size * (0.5f * px_per_metre);
            const OrientedRect frame =
                OrientedRect::from_rect({(at - half) * c.scale, (at + half) * c.scale});
            Color color = image->color;
            color.a *= group_alpha;
            const FillSpec fill{image->fill_method, image->fill_origin, image->fill_clockwise,
                                image->fill_amount()};
            const float corner = 0.25f * std::min(frame.width(), frame.height());
            if (image->sprite.empty())
                batch.add_shape(frame, color, {corner, 0.0f}, fill);
            else
                draw_icon(batch, image->sprite, frame, color, corner);
        } else if (auto* text = dynamic_cast<platform::Text*>(p.graphic)) {
            TextLayoutOptions o;
            o.font_size = text->font_size * text->character_size * px_per_metre;
            o.color = text->color;
            o.alignment = text->alignment;
            o.rich_text = text->rich_text;
            // The layout rectangle is the single point `at`, with no width, so wrapping would
            // break between all words.
            o.wrap = false;
            const TextLayout layout = layout_text(*font_, text->text, {at, at}, o);
            // The matrix stays the identity because this layout is already in interface pixels.
            LocalToFramebuffer map;
            map.scale = c.scale;
            emit_glyphs(batch, layout, map, group_alpha, ControlState::Normal);
        }
    }
}

void UiPainter::paint_graphic(platform::Graphic& g, Context& c, UiBatch& batch) {
    const platform::RectTransform* rt = g.rect_transform();
    if (!rt) return;
    platform::GameObject& object = g.game_object();
    const float group_alpha = platform::CanvasGroup::effective_alpha(object);
    if (group_alpha <= 0.0f || g.color.a <= 0.0f) return;

    // The nearest button on the graphic's object or above owns its look; scroll views above
    // clip it to their viewports.
    ControlState state = ControlState::Normal;
    // Once a button is found, the buttons above it are ignored, but the walk goes on to the root
    // because scroll views higher up still clip.
    bool state_known = false;
    Rect clip = UiBatch::no_clip();
    for (const platform::GameObject* o = &object; o; o = o->parent()) {
        if (!state_known)
            for (const platform::Button* b : o->get_components<platform::Button>())
                if (b->active_and_enabled()) {
                    // Disabled is tested before pressed, so a finger on a locked button does not
                    // darken it.
                    if (!b->is_interactable())
                        state = ControlState::Disabled;
                    else if (std::find(c.pressed.begin(), c.pressed.end(), b) != c.pressed.end())
                        state = ControlState::Pressed;
                    state_known = true;
                    break;
                }
        for (const platform::ScrollView* s : o->get_components<platform::ScrollView>())
            if (s->active_and_enabled())
                if (const platform::RectTransform* view = s->viewport_rect()) {
                    const Rect r = view->screen_rect();
                    // Nested scroll views narrow the clip one after another, leaving the area that
                    // all of them show.
                    clip = intersect(clip, {r.min * c.scale, r.max * c.scale});
                }
    }
    // Set for each graphic, even when nothing clips it; otherwise the previous graphic's clip
    // would still apply.
    batch.set_clip(clip);

    LocalToFramebuffer map;
    map.matrix = object.transform().local_to_world();
    map.scale = c.scale;
    if (auto* image = dynamic_cast<platform::Image*>(&g)) {
        Color color = g.color;
        color.a *= group_alpha;
        // The first matrix column is the local x axis, so its scaled length is the framebuffer
        // pixels per local unit. A matrix scale of 0.5 with a framebuffer scale of 2 gives 1.
        const float unit_px = glm::length(Vec2(map.matrix[0]) * c.scale);
        paint_image(*image, oriented_rect_of(rt->laid_out_rect(), map),
                    shade_for_state(color, state), unit_px, c, batch);
    } else if (auto* text = dynamic_cast<platform::Text*>(&g)) {
        // At the size the label fits its rectangle at, as the interface measured it; titles
        // and big figures cast a shadow.
        const float size = text->font_size * text->fit_scale();
        const float unit_px = glm::length(Vec2(map.matrix[0]) * c.scale);
        // The offset is 4% of the text size to the right and 5% down, since y points up: at size
        // 100 and one pixel per unit it is (4, -5).
        const Vec2 shadow =
            size >= kShadowedTextSize ? Vec2(0.04f, -0.05f) * size * unit_px : Vec2(0.0f);
        emit_glyphs(batch,
                    layout_text(*font_, text->text, rt->laid_out_rect(),
                                label_options(*text, text->fit_scale())),
                    map, group_alpha, state, shadow);
    }
}

void UiPainter::paint_image(platform::Image& image, const OrientedRect& frame, Color color,
                            float unit_px, Context& c, UiBatch& batch) {
    const FillSpec fill{image.fill_method, image.fill_origin, image.fill_clockwise,
                        image.fill_amount()};
    const platform::GameObject* object = &image.game_object();
    // Joystick parts are drawn as discs here and return early, so their sprite and frame style are
    // not used.
    if (std::find(c.circles.begin(), c.circles.end(), object) != c.circles.end()) {
        const float side = std::min(frame.width(), frame.height());
        // The disc takes the largest centred square of the frame, so it stays a circle in a
        // rectangle that is wider than it is tall.
        const float s = side / frame.width(), t = side / frame.height();
        const OrientedRect disc =
            frame.sub_rect(0.5f - 0.5f * s, 0.5f - 0.5f * t, 0.5f + 0.5f * s, 0.5f + 0.5f * t);
        batch.add_shape(disc, color, {0.5f * side, 0.0f}, fill);
        if (std::find(c.rings.begin(), c.rings.end(), object) != c.rings.end()) {
            Color rim = color;
            // The rim is twice as opaque as the disc, up to fully opaque: a ring at alpha 0.3 gets
            // a rim at 0.6. Its thickness is 4% of the side, so 8 pixels on a side of 200, with a
            // floor of 2.
            rim.a = std::min(1.0f, rim.a * 2.0f);
            batch.add_shape(disc, rim, {0.5f * side, std::max(2.0f, 0.04f * side)}, fill);
        }
        return;
    }
    // A panel over the whole screen (a backdrop, a flash) keeps square corners.
    const bool full_screen =
        frame.width() >= 0.98f * c.framebuffer.x && frame.height() >= 0.98f * c.framebuffer.y;
    const float corner = full_screen ? 0.0f : kCornerRadius * unit_px;
    // A frame style applies only to a panel with no sprite that is smaller than the screen; a
    // named sprite takes precedence over it.
    if (image.sprite.empty() && !full_screen && image.frame != platform::ImageFrame::Flat)
        paint_framed(image.frame, frame, color, corner, unit_px, fill, batch);
    else if (image.sprite.empty())
        batch.add_shape(frame, color, {corner, 0.0f}, fill);
    else
        draw_icon(batch, image.sprite, frame, color, corner);
}

void UiPainter::paint_framed(platform::ImageFrame style, const OrientedRect& frame, Color color,
                             float corner, float unit_px, const FillSpec& fill, UiBatch& batch) {
    const float u = unit_px;
    // Kept so that the clip set by the caller, such as a scroll view's, can be put back after the
    // lower parts are drawn.
    const Rect clip = batch.clip();
    // What stands under the face (its shadow, a control's lip) shows only below it, from where
    // its lower corners begin to round: a faded face then shows the screen through it, not them.
    // A turned frame has no below, and goes without.
    const bool upright = frame.ex.y == 0.0f && frame.ey.x == 0.0f && frame.ey.y > 0.0f;
    if (upright) {
        Rect below = clip;
        // Taking the smaller top means this can only narrow the caller's clip, never open it. For
        // a frame starting at y = 100 with a corner of 20, the lower parts stop at 120.
        below.max.y = std::min(clip.max.y, frame.origin.y + corner);
        batch.set_clip(below);
        // The frame grown by `by` pixels on every side and moved `drop` pixels down.
        auto around = [&](float by, float drop) {
            // Growth is given in pixels but sub_rect takes fractions, hence the divisions. Growing
            // a 200 by 100 frame by 4 gives s = 0.02 and t = 0.04, and a result of 208 by 108.
            const float s = by / frame.width(), t = by / frame.height();
            OrientedRect r = frame.sub_rect(-s, -t, 1.0f + s, 1.0f + t);
            r.origin.y -= drop;
            return r;
        };
        const Color shadow{0.0f, 0.0f, 0.0f, 0.38f * color.a};
        if (style == platform::ImageFrame::Raised) {
            batch.add_shape(around(2.0f * u, 10.0f * u), shadow, {corner, 0.0f, 10.0f * u});
            const Color lip{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a};
            // The lip is the face's colour at 60%, moved 7 units down. It follows the shadow so
            // that it covers it, and the face then covers all of the lip but the strip sticking
            // out below.
            batch.add_shape(around(0.0f, 7.0f * u), lip, {corner, 0.0f});
        } else {
            // The radius grows by the same 4 units as the frame, which keeps the shadow's curve
            // parallel to the face's.
            batch.add_shape(around(4.0f * u, 9.0f * u), shadow,
                            {corner + 4.0f * u, 0.0f, 16.0f * u});
        }
        // The face must be drawn with the full clip again, or only its lower corners would show.
        batch.set_clip(clip);
    }
    const bool raised = style == platform::ImageFrame::Raised;
    // Only the face takes the fill; the shadow, the lip and the outline follow the whole frame.
    batch.add_shape(frame, color, {corner, 0.0f, 0.0f, raised ? kRaisedLight : kCardLight}, fill);
    batch.add_shape(frame, {1.0f, 1.0f, 1.0f, (raised ? 0.22f : 0.14f) * color.a},
                    {corner, (raised ? 2.5f : 2.0f) * u});
}

void UiPainter::paint_advert(platform::Scene& scene, Context& c, UiBatch& batch) {
    const auto* services = scene.module<platform::ServicesModule>();
    if (!services) return;
    // Adverts from another kind of service, or none at all, fail the cast and nothing is drawn
    // here.
    const auto local =
        std::dynamic_pointer_cast<platform::LocalAdvertService>(services->services().adverts);
    if (!local || !local->showing()) return;
    // The last interface graphic may have left a scroll view's clip in the batch, which would cut
    // the advert.
    batch.set_clip(UiBatch::no_clip());
    // A card of 1080 units on the screen's short side, as the interface's canvas has: the same
    // size on a landscape screen as on a portrait one.
    const Vec2 fb = c.framebuffer;
    const float unit = std::min(fb.x, fb.y) / 1080.0f;
    batch.add_shape(OrientedRect::from_rect({{0, 0}, fb}), {0.04f, 0.05f, 0.08f, 0.97f}, {});
    // The card is 860 by 840 units, held to 90% of the framebuffer on each axis. At 1080 by 1920
    // the unit is 1 and neither limit applies; at 2160 by 3840 the unit is 2 and the card doubles.
    const Vec2 half{std::min(430.0f * unit, 0.45f * fb.x), std::min(420.0f * unit, 0.45f * fb.y)};
    const Rect card{0.5f * fb - half, 0.5f * fb + half};
    batch.add_shape(OrientedRect::from_rect(card), {0.93f, 0.55f, 0.13f, 1.0f}, {40.0f * unit, 0});
    batch.add_shape(OrientedRect::from_rect(card), {1.0f, 0.84f, 0.2f, 1.0f},
                    {40.0f * unit, 8.0f * unit});

    LocalToFramebuffer map;
    // `bottom` and `top` are fractions of the card's height measured from its lower edge, and the
    // text is centred in that band. On a card 840 pixels high, 0.05 to 0.2 is the strip from 42 to
    // 168. Sizes are in card units, so text grows with the card.
    auto label = [&](const std::string& text, float bottom, float top, float size, Color color) {
        TextLayoutOptions o;
        o.font_size = size * unit;
        o.color = color;
        o.alignment = platform::TextAlignment::MiddleCenter;
        const Rect r{{card.min.x, card.min.y + bottom * card.height()},
                     {card.max.x, card.min.y + top * card.height()}};
        emit_glyphs(batch, layout_text(*font_, text, r, o), map, 1.0f, ControlState::Normal);
    };
    label("ADVERT", 0.85f, 0.97f, 44.0f, {1, 1, 1, 0.8f});
    label("DOJO RUSH", 0.55f, 0.8f, 130.0f, {1, 1, 1, 1});
    label("Keep your blade ready!", 0.35f, 0.5f, 56.0f, {0.12f, 0.1f, 0.18f, 1});
    // Rounding up keeps the count at 1 until the time has run out, so 0.2 seconds left reads as 1.
    // The lower bound when it is printed keeps a negative remainder from showing.
    const int seconds = static_cast<int>(std::ceil(local->seconds_until_close()));
    label("Closes in " + std::to_string(std::max(seconds, 0)), 0.05f, 0.2f, 48.0f, {1, 1, 1, 0.9f});
}

}  // namespace render
