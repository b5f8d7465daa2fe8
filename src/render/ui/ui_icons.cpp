/*
 * Draws pictures for sprite names by stacking a few rounded rectangles in a UiBatch. draw_icon
 * matches the name by prefix or suffix and hands over to a small drawing function. These place
 * their parts with icon_part, in fractions of a square that centred_square cuts from the frame, so
 * a picture scales and turns with it. Parts added later cover earlier ones, which makes the order
 * of calls within a picture matter. Names that match nothing become a plain panel in a colour
 * hashed from the name.
 */
#include "render/ui/ui_icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/ui/sprite_colors.h"

namespace render {

namespace {

using platform::Color;
using platform::Vec2;

// A string shorter than the prefix is fine: substr stops at its end and the comparison fails.
bool starts_with(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The size test must come first, since the subtraction is unsigned and would wrap for a shorter
// string.
bool ends_with(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

Color tinted(Color c, Color tint) {
    return c * tint;
}

// An item's picture in the colour the game gives it (its tier), else in one of its own.
Color picture_color(std::string_view sprite) {
    // The fallback colour is computed even when the table has one, because value_or evaluates its
    // argument first.
    return platform::sprite_color(sprite).value_or(icon_color(sprite));
}

// The largest square centred in `frame`, so that pictures keep their proportions.
OrientedRect centred_square(const OrientedRect& frame, float fraction = 1.0f) {
    const float w = frame.width(), h = frame.height();
    // A 200 by 100 frame with fraction 1 gives a side of 100, so s = 0.5 and t = 1, and the square
    // covers s from 0.25 to 0.75 over the full height.
    const float side = std::min(w, h) * fraction;
    const float s = side / w, t = side / h;
    return frame.sub_rect(0.5f - 0.5f * s, 0.5f - 0.5f * t, 0.5f + 0.5f * s, 0.5f + 0.5f * t);
}

// A w x h rectangle (fractions of the square's side) centred at (cx, cy), turned `degrees`
// counter-clockwise.
OrientedRect icon_part(const OrientedRect& square, float cx, float cy, float w, float h,
                       float degrees) {
    const float side = square.width();
    // Unit vectors along the square's own edges; turning within these axes makes the part follow a
    // rotated frame. The lower bound avoids dividing by zero when the square has no size.
    const Vec2 x = square.ex / std::max(square.width(), 1e-6f);
    const Vec2 y = square.ey / std::max(square.height(), 1e-6f);
    const float a = degrees * 3.14159265f / 180.0f;
    const Vec2 ex = (std::cos(a) * x + std::sin(a) * y) * (w * side);
    const Vec2 ey = (-std::sin(a) * x + std::cos(a) * y) * (h * side);
    // The corner is found by stepping back half of each turned edge, which keeps (cx, cy) the
    // centre at any angle.
    return {square.at(cx, cy) - 0.5f * ex - 0.5f * ey, ex, ey};
}

// All three parts turn by -45 degrees, so their long or short axes line up on the diagonal from
// bottom-left to top-right. The blade runs from about 0.28 to 0.84 on both axes, the guard crosses
// it at 0.3 and the grip ends near 0.28. Only the blade takes `color`; the guard and grip have
// fixed browns.
void draw_blade(UiBatch& b, const OrientedRect& sq, Color color, Color tint) {
    const float px = sq.width();
    b.add_shape(icon_part(sq, 0.56f, 0.56f, 0.12f, 0.78f, -45.0f), tinted(color, tint),
                {0.05f * px, 0});
    b.add_shape(icon_part(sq, 0.3f, 0.3f, 0.36f, 0.08f, -45.0f),
                tinted({0.35f, 0.3f, 0.25f, 1}, tint), {0.04f * px, 0});
    b.add_shape(icon_part(sq, 0.2f, 0.2f, 0.08f, 0.22f, -45.0f),
                tinted({0.45f, 0.25f, 0.12f, 1}, tint), {0.04f * px, 0});
}

void draw_helmet(UiBatch& b, const OrientedRect& sq, Color color, Color tint) {
    const float px = sq.width();
    // The radius is half the part's side (0.31 of 0.62), which makes the face a circle. The band
    // across it and the slanted piece at its right are drawn afterwards, over it, in `color`.
    b.add_shape(icon_part(sq, 0.5f, 0.45f, 0.62f, 0.62f, 0.0f),
                tinted({0.96f, 0.8f, 0.66f, 1}, tint), {0.31f * px, 0});
    b.add_shape(icon_part(sq, 0.5f, 0.6f, 0.7f, 0.14f, 0.0f), tinted(color, tint), {0.05f * px, 0});
    b.add_shape(icon_part(sq, 0.82f, 0.5f, 0.1f, 0.26f, -30.0f), tinted(color, tint),
                {0.04f * px, 0});
}

// "Nothing here": a ring crossed out.
void draw_none(UiBatch& b, const OrientedRect& sq, Color tint) {
    const float px = sq.width();
    const Color grey{0.6f, 0.6f, 0.65f, 0.8f};
    // Radius 0.3 on a 0.6 square makes a circle, and the nonzero second value leaves only an
    // outline. The bar is as long as the circle is wide, so it ends at the rim.
    b.add_shape(icon_part(sq, 0.5f, 0.5f, 0.6f, 0.6f, 0.0f), tinted(grey, tint),
                {0.3f * px, 0.06f * px});
    b.add_shape(icon_part(sq, 0.5f, 0.5f, 0.06f, 0.6f, -45.0f), tinted(grey, tint),
                {0.03f * px, 0});
}

// A padlock over a locked slot.
void draw_lock(UiBatch& b, const OrientedRect& sq, Color tint) {
    const float px = sq.width();
    const Color metal{0.7f, 0.72f, 0.78f, 1.0f};
    // The shackle is a pill outline from 0.43 to 0.77 of the height. The body is drawn second and
    // reaches up to 0.56, covering the shackle's lower end.
    b.add_shape(icon_part(sq, 0.5f, 0.6f, 0.3f, 0.34f, 0.0f), tinted(metal, tint),
                {0.15f * px, 0.05f * px});
    b.add_shape(icon_part(sq, 0.5f, 0.4f, 0.44f, 0.32f, 0.0f), tinted(metal, tint),
                {0.06f * px, 0});
}

// A coin: a gold disc with a darker rim inside.
void draw_coin(UiBatch& b, const OrientedRect& sq, Color tint) {
    const float px = sq.width();
    b.add_shape(icon_part(sq, 0.5f, 0.5f, 0.8f, 0.8f, 0.0f), tinted({1.0f, 0.84f, 0.2f, 1}, tint),
                {0.4f * px, 0});
    b.add_shape(icon_part(sq, 0.5f, 0.5f, 0.56f, 0.56f, 0.0f), tinted({0.8f, 0.58f, 0.1f, 1}, tint),
                {0.28f * px, 0.06f * px});
}

// A score: an eight-pointed star of two turned squares.
void draw_star(UiBatch& b, const OrientedRect& sq, Color tint) {
    const float px = sq.width();
    const Color gold = tinted({1.0f, 0.9f, 0.45f, 1}, tint);
    b.add_shape(icon_part(sq, 0.5f, 0.5f, 0.58f, 0.58f, 0.0f), gold, {0.04f * px, 0});
    // Turned by 45 degrees, the square's corners reach about 0.41 of the side from the centre, so
    // the points still fit inside the square.
    b.add_shape(icon_part(sq, 0.5f, 0.5f, 0.58f, 0.58f, 45.0f), gold, {0.04f * px, 0});
}

// The picture of a mission kind ("mission_coins", "mission_score", "mission_kills",
// "mission_kills_<enemy kind 1-3>", "mission_fights") on a dark tile.
void draw_mission(UiBatch& b, std::string_view sprite, const OrientedRect& frame, Color tint,
                  float corner) {
    b.add_shape(frame, tinted({0.11f, 0.12f, 0.18f, 1}, tint), {corner, 0});
    // The outline is a twentieth of the shorter side but never under 2 pixels: 5 on a 100-pixel
    // tile, 2 on a 20-pixel one.
    b.add_shape(frame, tinted({0.93f, 0.55f, 0.13f, 1}, tint),
                {corner, std::max(2.0f, 0.05f * std::min(frame.width(), frame.height()))});
    const OrientedRect sq = centred_square(frame, 0.72f);
    // The three exact names return here, so each remaining mission name ends as a blade, whatever
    // it says.
    if (sprite == "mission_coins") return draw_coin(b, sq, tint);
    if (sprite == "mission_score") return draw_star(b, sq, tint);
    if (sprite == "mission_fights") return draw_helmet(b, sq, {0.85f, 0.85f, 0.9f, 1}, tint);
    // The enemy kinds keep their colours: grey, green, red.
    static constexpr std::array<Color, 4> k_kinds = {{{0.92f, 0.92f, 0.95f, 1.0f},
                                                      {0.6f, 0.62f, 0.66f, 1.0f},
                                                      {0.35f, 0.8f, 0.35f, 1.0f},
                                                      {0.9f, 0.25f, 0.25f, 1.0f}}};
    const char last = sprite.empty() ? ' ' : sprite.back();
    // Only the last character counts: "mission_kills_2" picks entry 2, green, while
    // "mission_kills" ends in a letter and takes entry 0, the near-white one.
    const int kind = last >= '1' && last <= '3' ? last - '0' : 0;
    draw_blade(b, sq, k_kinds[static_cast<std::size_t>(kind)], tint);
}

}  // namespace

Color icon_color(std::string_view sprite) {
    // FNV-1a of the name picks a hue, so every unknown name keeps its own colour.
    std::uint32_t h = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the hash. The multiplication wraps, as unsigned arithmetic allows.
    for (char c : sprite) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    // The hue lies in [0, 6), one unit for each sixth of the colour wheel, and x is the channel
    // that rises or falls within that sixth. At 1.5, x is 0.5 and case 1 gives (0.5, 1, 0), which
    // the pastel step turns into (0.6, 0.85, 0.35).
    const float hue = static_cast<float>(h % 360u) / 60.0f;
    const float x = 1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f);
    Vec2 rg;
    float b = 0.0f;
    switch (static_cast<int>(hue)) {
        case 0:
            rg = {1, x};
            break;
        case 1:
            rg = {x, 1};
            break;
        case 2:
            rg = {0, 1}, b = x;
            break;
        case 3:
            rg = {0, x}, b = 1;
            break;
        case 4:
            rg = {x, 0}, b = 1;
            break;
        default:
            rg = {1, 0}, b = x;
            break;
    }
    // Pastel, so that a label over it stays readable.
    return {0.35f + 0.5f * rg.x, 0.35f + 0.5f * rg.y, 0.35f + 0.5f * b, 1.0f};
}

void draw_icon(UiBatch& b, std::string_view sprite, const OrientedRect& frame, Color tint,
               float corner) {
    const OrientedRect sq = centred_square(frame, 0.86f);
    // Every "slot_" name ends in this branch; one that is neither locked nor selected gets the
    // ordinary frame.
    if (starts_with(sprite, "slot_")) {
        const float px = std::min(frame.width(), frame.height());
        if (sprite == "slot_locked") {
            b.add_shape(frame, tinted({0.2f, 0.21f, 0.27f, 1}, tint), {corner, 0});
            draw_lock(b, centred_square(frame, 0.45f), tint);
        } else if (sprite == "slot_selected") {
            b.add_shape(frame, tinted({0.34f, 0.38f, 0.55f, 1}, tint), {corner, 0});
            b.add_shape(frame, tinted({1.0f, 0.84f, 0.2f, 1}, tint), {corner, 0.07f * px});
        } else {
            b.add_shape(frame, tinted({0.3f, 0.34f, 0.5f, 1}, tint), {corner, 0});
            b.add_shape(frame, tinted({0.85f, 0.88f, 0.95f, 0.8f}, tint), {corner, 0.035f * px});
        }
        return;
    }
    if (sprite == "coin") return draw_coin(b, centred_square(frame), tint);
    if (starts_with(sprite, "mission_")) return draw_mission(b, sprite, frame, tint, corner);
    if (starts_with(sprite, "tab_")) {
        const bool on = ends_with(sprite, "_on");
        b.add_shape(
            frame, tinted(on ? Color{0.93f, 0.55f, 0.13f, 1} : Color{0.22f, 0.26f, 0.38f, 1}, tint),
            {corner, 0});
        // The picture keeps to the tab's left end, clear of its name.
        const OrientedRect inner = centred_square(frame.sub_rect(0.0f, 0.0f, 0.3f, 1.0f), 0.75f);
        const Color picture = on ? Color{1, 1, 1, 1} : Color{0.7f, 0.72f, 0.8f, 1};
        // The word may stand anywhere in the name; each other tab shows the helmet.
        if (sprite.find("weapon") != std::string_view::npos)
            draw_blade(b, inner, picture, tint);
        else
            draw_helmet(b, inner, picture, tint);
        return;
    }
    const bool weapon = starts_with(sprite, "weapon_");
    if (weapon || starts_with(sprite, "head_")) {
        // Tested before the kind, so an empty choice looks the same for weapons and heads and no
        // item colour is looked up for it.
        if (ends_with(sprite, "_none"))
            draw_none(b, sq, tint);
        else if (weapon)
            draw_blade(b, sq, picture_color(sprite), tint);
        else
            draw_helmet(b, sq, picture_color(sprite), tint);
        return;
    }
    b.add_shape(frame, tinted(icon_color(sprite), tint), {corner, 0});
}

}  // namespace render
