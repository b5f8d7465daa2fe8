/*
 * Turns window events into the touches and screen sizes the game's input takes. Mouse positions
 * are scaled to drawable pixels and passed on to the feeder, while keys become touches made here:
 * quick taps, or one held thumb for steering. A key event only records which steering keys are
 * held; `before_frame` compares that with the thumb's last state and lands, moves or lifts it.
 * Events should therefore be fed in before that call for a key to count in the same frame.
 */
#include "app/sdl_input.h"

#include <glm/geometric.hpp>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/ui/interface.h"
#include "platform/ui/on_screen_stick.h"
#include "platform/ui/rect_transform.h"

namespace app {

namespace {

bool ends_with(const std::string& s, const std::string& tail) {
    // The length test comes first because the subtraction is unsigned and would wrap round for a
    // string shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The melee joystick is up when its on-screen stick is on an object shown in the scene.
bool joystick_shown(const platform::Scene& scene) {
    for (auto* c : scene.find_objects_of_type<platform::OnScreenStick>())
        if (c->enabled()) return true;
    return false;
}

// The result points into `controls`, so the caller must keep that list alive while using it. When
// several controls match, the first in the list wins.
const platform::ControlInfo* shown_control(const std::vector<platform::ControlInfo>& controls,
                                           const std::string& name) {
    for (const auto& c : controls)
        if (c.shown && c.interactable && c.name == name) return &c;
    return nullptr;
}

}  // namespace

std::optional<std::string> SdlInput::back_control(const platform::Scene& scene) {
    auto* ui = platform::Interface::of(scene);
    if (!ui) return std::nullopt;
    const auto controls = ui->list_controls();
    // Matches by suffix, so "ShopBackButton" and plain "BackButton" both count, and the list's
    // order decides between them.
    for (const auto& c : controls)
        if (c.shown && c.interactable && ends_with(c.name, "BackButton")) return c.name;
    for (const char* name : {"CloseButton", "MenuButton"})
        if (shown_control(controls, name)) return std::string(name);
    return std::nullopt;
}

void SdlInput::handle_event(const SDL_Event& event, platform::Scene& scene, platform::Vec2 drawable,
                            platform::Vec2 window) {
    platform::Input* input = platform::Input::of(scene);
    if (!input) return;

    // Uses the drawable size passed in, not the size in the event, which is in window units. A
    // refused size is only logged, and the event still goes on to the feeder.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        if (platform::Status s =
                input->set_screen_size(static_cast<int>(drawable.x), static_cast<int>(drawable.y));
            !s)
            platform::Log::warning(s.error());
    }

    // Mouse positions come in window units; the game's pixels are the drawable's.
    SDL_Event scaled = event;
    // With a drawable 1920 wide and a window 960 wide the factor is 2, so a mouse at x 100 lands
    // on pixel 200. A window side of zero gives 1 instead of a division by zero.
    const float sx = window.x > 0.0f ? drawable.x / window.x : 1.0f;
    const float sy = window.y > 0.0f ? drawable.y / window.y : 1.0f;
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        scaled.button.x = static_cast<int>(event.button.x * sx);
        scaled.button.y = static_cast<int>(event.button.y * sy);
    } else if (event.type == SDL_MOUSEMOTION) {
        scaled.motion.x = static_cast<int>(event.motion.x * sx);
        scaled.motion.y = static_cast<int>(event.motion.y * sy);
    }
    // Must come before the return below, which drops everything but keys.
    touch_feeder_.handle(scaled, *input, drawable);

    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
    const bool down = event.type == SDL_KEYDOWN;
    const SDL_Keycode key = event.key.keysym.sym;
    // Stays null for keys that do not steer. Arrows and letters share one flag for each direction.
    bool* steer = nullptr;
    switch (key) {
        case SDLK_LEFT:
        case SDLK_a:
            steer = &left_held_;
            break;
        case SDLK_RIGHT:
        case SDLK_d:
            steer = &right_held_;
            break;
        case SDLK_UP:
        case SDLK_w:
            steer = &up_held_;
            break;
        case SDLK_DOWN:
        case SDLK_s:
            steer = &down_held_;
            break;
        default:
            break;
    }
    // Recorded even while no joystick is shown, so a key already held when one appears steers from
    // the next frame. Releases must get here too, hence the return only after this.
    if (steer) *steer = down;
    // Key repeats stop here, so holding a key taps once.
    if (!down || event.key.repeat) return;

    // While the joystick is shown the side keys steer, so they must not tap a half of the screen
    // as well.
    if (joystick_shown(scene)) {
        if (key == SDLK_SPACE) tap_control(scene, "AttackButton");
    } else if (key == SDLK_LEFT || key == SDLK_a || key == SDLK_RIGHT || key == SDLK_d) {
        tap_half(scene, key == SDLK_RIGHT || key == SDLK_d);
    } else if (key == SDLK_SPACE) {
        tap_control(scene, "AttackButton");
    }
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
        if (auto name = back_control(scene)) tap_control(scene, *name);
}

void SdlInput::before_frame(platform::Scene& scene) {
    platform::Input* input = platform::Input::of(scene);
    if (!input) return;
    const platform::Vec2 aim = steering_direction();
    // False also when the joystick vanishes with keys still held, which lifts the thumb below.
    const bool steer = joystick_shown(scene) && glm::length(aim) > 0.0f;
    const platform::Vec2 screen = input->screen_size();
    const platform::Vec2 origin(kThumbX * screen.x, kThumbY * screen.y);
    if (steer) {
        // On a 960 by 540 screen the thumb lands at (240, 135) and reaches 192 pixels, so holding
        // Right puts it at (432, 135). The reach follows the width in both directions.
        const platform::Vec2 at = origin + aim * (kThumbReach * screen.x);
        if (!thumb_down_) {
            // The thumb lands first, then moves: the joystick's ring goes where it lands.
            input->queue_touch_down(kThumbTouchId, origin);
            thumb_down_ = true;
            // Remembering the landing point makes the next call see a different target and queue
            // the move. After that, an unchanged target queues nothing.
            thumb_at_ = origin;
        } else if (at != thumb_at_) {
            input->queue_touch_move(kThumbTouchId, at);
            thumb_at_ = at;
        }
    } else if (thumb_down_) {
        // Lifted where it last was, so the release adds no movement of its own.
        input->queue_touch_up(kThumbTouchId, thumb_at_);
        thumb_down_ = false;
    }
}

platform::Vec2 SdlInput::steering_direction() const {
    // Opposite keys cancel out: Left and Right together give 0. Up is positive because pixels
    // count from the bottom.
    platform::Vec2 v(static_cast<float>(right_held_) - static_cast<float>(left_held_),
                     static_cast<float>(up_held_) - static_cast<float>(down_held_));
    // Right and Up give (1, 1), scaled to about (0.71, 0.71), so a diagonal reaches no farther
    // than a straight push. A zero vector is returned as it is, since normalizing it would divide
    // by zero.
    return glm::length(v) > 0.0f ? glm::normalize(v) : v;
}

void SdlInput::tap(platform::Scene& scene, platform::Vec2 pixels) {
    platform::Input* input = platform::Input::of(scene);
    if (!input) return;
    // Down and up together: the input holds the release for the next frame, so the tap reads
    // as began in one frame and ended in the next, like a quick finger.
    const int id = next_tap_id_++;
    // A fresh id for each tap keeps two quick taps apart as separate fingers, and the ids start
    // just above the steering thumb's.
    input->queue_touch_down(id, pixels);
    input->queue_touch_up(id, pixels);
}

void SdlInput::tap_half(platform::Scene& scene, bool right) {
    const platform::Input* input = platform::Input::of(scene);
    if (!input) return;
    const platform::Vec2 screen = input->screen_size();
    // The middle of the chosen half: on a 960 by 540 screen, (720, 270) for right and (240, 270)
    // for left.
    tap(scene, {screen.x * (right ? 0.75f : 0.25f), screen.y * kTapY});
}

bool SdlInput::tap_control(platform::Scene& scene, const std::string& name) {
    auto* ui = platform::Interface::of(scene);
    if (!ui) return false;
    const auto controls = ui->list_controls();
    const platform::ControlInfo* c = shown_control(controls, name);
    // `c` points into `controls`, which is why the list is kept in a local here. Nothing is tapped
    // unless the control is shown, interactable and has an object with a rectangle.
    if (!c || !c->object) return false;
    const auto* rect = c->object->get_component<platform::RectTransform>();
    if (!rect) return false;
    tap(scene, rect->screen_rect().center());
    return true;
}

}  // namespace app
