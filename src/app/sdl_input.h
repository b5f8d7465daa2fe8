#pragma once
// A player's window input for the game: the mouse and fingers as touches (the engine's
// SdlInputFeeder), window resizes as the screen size, and keys turned into the same touches a
// player's finger would make:
// - Left/Right or A/D tap the left/right half of the screen;
// - Space taps the "AttackButton" control when it is shown;
// - while the melee joystick is shown, WASD/arrows hold a thumb on the left half and move it
//   the way they point;
// - Escape taps the shown back/close button of the current screen.
// Keys also reach the game as keys, under their own names, and as the named buttons bound to
// them (L and K are the dojo lanterns' "Fire1" and "Fire2").

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/input/sdl_input_feeder.h"
#include "platform/math/vec.h"

namespace platform {
class Scene;
}  // namespace platform

namespace app {

class SdlInput {
  public:
    /// Touch id of the thumb the steering keys hold down (clear of the mouse and SDL fingers).
    static constexpr int kThumbTouchId = 1 << 24;
    /// Touch ids of key taps start here.
    static constexpr int kFirstKeyTapId = (1 << 24) + 1;
    /// Where the steering thumb goes down, as fractions of the screen from the bottom-left.
    static constexpr float kThumbX = 0.25f, kThumbY = 0.25f;
    /// How far the thumb moves from there, as a fraction of the screen width (past the knob's
    /// full travel, so a held key steers at full speed).
    static constexpr float kThumbReach = 0.2f;
    /// Height of the half-screen taps, as a fraction of the screen from the bottom.
    static constexpr float kTapY = 0.5f;

    /// Feeds one SDL event into the scene's input; `drawable` is the drawable size in pixels
    /// and `window` the window's size in screen units (mouse events come in those).
    void handle_event(const SDL_Event& event, platform::Scene& scene, platform::Vec2 drawable,
                      platform::Vec2 window);
    /// Once a frame before the scene steps: puts the steering thumb where the held keys say.
    void before_frame(platform::Scene& scene);

    /// The controls Escape taps, in the order they are tried: any shown "...BackButton", then
    /// "CloseButton", then "MenuButton".
    static std::optional<std::string> back_control(const platform::Scene& scene);

  private:
    void tap(platform::Scene& scene, platform::Vec2 pixels);
    void tap_half(platform::Scene& scene, bool right);
    /// Taps the centre of the shown control `name`; false when it is not shown.
    bool tap_control(platform::Scene& scene, const std::string& name);
    platform::Vec2 steering_direction() const;

    platform::SdlInputFeeder touch_feeder_;
    int next_tap_id_ = kFirstKeyTapId;
    bool up_held_ = false, down_held_ = false, left_held_ = false, right_held_ = false;
    bool thumb_down_ = false;
    platform::Vec2 thumb_at_{0.0f};
};

}  // namespace app
