// Script inputs: positions come as fractions of the screen, y counted from the top.

#include <cstdio>

#include "platform/input/input.h"

namespace platform {

namespace {
// Each bound is tested as a condition that must hold, so a NaN fraction fails and is refused too.
// The edges 0 and 1 are accepted.
Status check_fraction(Vec2 f, const char* what) {
    if (f.x >= 0.0f && f.x <= 1.0f && f.y >= 0.0f && f.y <= 1.0f) return Status::ok();
    char text[160];
    std::snprintf(text, sizeof text,
                  "%s position [%g, %g] is off the screen: both fractions must be within 0-1", what,
                  static_cast<double>(f.x), static_cast<double>(f.y));
    return Status::fail(text);
}
}  // namespace

// On the default 1080 by 1920 screen, (0.25, 0.1) becomes x = 270 and y = 0.9 * 1920 = 1728, near
// the top. Nothing is clamped here; the script calls check the range first.
Vec2 Input::fraction_to_pixels(Vec2 fraction) const {
    return Vec2(fraction.x * static_cast<float>(screen_width_),
                (1.0f - fraction.y) * static_cast<float>(screen_height_));
}

Status Input::script_tap(Vec2 fraction) {
    if (Status s = check_fraction(fraction, "tap"); !s) return s;
    const Vec2 p = fraction_to_pixels(fraction);
    // A fresh id per tap keeps several taps queued in one frame apart. Ids start at 1 << 20, far
    // above finger ids, which count up from 1.
    const int id = next_tap_id_++;
    // Queued together; sampling holds the release back one frame.
    queue_touch_down(id, p);
    queue_touch_up(id, p);
    return Status::ok();
}

Status Input::script_touch(TouchAction action, Vec2 fraction) {
    if (Status s = check_fraction(fraction, "touch"); !s) return s;
    // Uses the screen size at the time of the call, so the queued event carries fixed pixels.
    const Vec2 p = fraction_to_pixels(fraction);
    switch (action) {
        case TouchAction::Down:
            queue_touch_down(kScriptFingerId, p);
            break;
        case TouchAction::Move:
            queue_touch_move(kScriptFingerId, p);
            break;
        case TouchAction::Up:
            queue_touch_up(kScriptFingerId, p);
            break;
    }
    return Status::ok();
}

// The match is exact and case-sensitive: "Down" fails here, before the fraction is looked at.
Status Input::script_touch(std::string_view action, Vec2 fraction) {
    if (action == "down") return script_touch(TouchAction::Down, fraction);
    if (action == "move") return script_touch(TouchAction::Move, fraction);
    if (action == "up") return script_touch(TouchAction::Up, fraction);
    return Status::fail("touch action \"" + std::string(action) +
                        "\" is not one of down, move, up");
}

}  // namespace platform
