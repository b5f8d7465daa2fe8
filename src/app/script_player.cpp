/*
 * Plays a parsed script into a running scene. Before each frame the events that have come due are
 * taken in order and sent to the scene's interface, the push handler or the scene's input. The
 * position in the list only moves forward, so an event that fails is logged and counted but not
 * tried again. A quit event just raises a flag for the caller to read. The push handler must be
 * set before a push line comes due, or that line fails.
 */
#include "app/script_player.h"

#include <string>

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/services/local_push_service.h"
#include "platform/services/services_module.h"
#include "platform/ui/interface.h"

namespace app {

void ScriptPlayer::push_to_local_service() {
    auto* services = scene_.module<platform::ServicesModule>();
    if (!services) return;
    auto push = std::dynamic_pointer_cast<platform::LocalPushService>(services->services().push);
    if (!push) return;
    // The handler holds its own shared pointer, so the service lives at least as long as the
    // handler does.
    set_push_handler([push](const nlohmann::json& fields) {
        platform::PushMessage m;
        // Missing fields get defaults: {"title": "Hi"} arrives from "script" with an empty body.
        // The parser has made sure that those present are text, as `value` throws on another type.
        m.from = fields.value("from", std::string("script"));
        m.title = fields.value("title", std::string());
        m.body = fields.value("body", std::string());
        push->inject_message(m);
    });
}

void ScriptPlayer::before_frame(double frame_time) {
    if (!script_) return;
    const auto& events = script_->events();
    // The small margin absorbs rounding in the clock: ten steps of 0.1 add up to just under 1.0
    // and must still reach an event at 1.0. Once a quit is applied the events after it stay
    // unplayed, even those with the same time.
    while (next_ < events.size() && events[next_].at <= frame_time + 1e-9 && !quit_) {
        const ScriptEvent& e = events[next_++];
        platform::Status s = apply(e);
        if (!s) {
            ++failures_;
            platform::Log::error("script line " + std::to_string(e.line) + ": " + s.error());
        }
    }
}

namespace {

// A finger by its id, at fractions of the screen or at pixels.
platform::Status queue_script_touch(platform::Input& input, const ScriptEvent& e) {
    // Handled first because a cancel carries no position to convert.
    if (e.name == "cancel") {
        input.queue_touch_cancel(e.touch_id);
        return platform::Status::ok();
    }
    // The script's own finger at fractions goes through the input's script call, which takes the
    // fractions as they are and can report a failure. Other fingers are queued in pixels.
    if (!e.in_pixels && e.touch_id == 0) return input.script_touch(e.name, e.position);
    const platform::Vec2 at = e.in_pixels ? e.position : input.fraction_to_pixels(e.position);
    // The parser lets through four names and "cancel" has already returned, so the last branch is
    // "up".
    if (e.name == "down")
        input.queue_touch_down(e.touch_id, at);
    else if (e.name == "move")
        input.queue_touch_move(e.touch_id, at);
    else
        input.queue_touch_up(e.touch_id, at);
    return platform::Status::ok();
}

}  // namespace

// Quit, press and push are dealt with before the input is looked up, so they work in a scene that
// has none.
platform::Status ScriptPlayer::apply(const ScriptEvent& e) {
    using platform::Status;
    if (e.kind == ScriptEvent::Kind::Quit) {
        quit_ = true;
        return Status::ok();
    }
    if (e.kind == ScriptEvent::Kind::Press) {
        auto* ui = scene_.module<platform::Interface>();
        if (!ui) return Status::fail("this scene has no interface to press \"" + e.name + "\" on");
        // A control's listeners are game code: a fault in one is logged like any hook's.
        Status result = Status::ok();
        // An exception becomes a failed status, so it is counted against the script line and the
        // run goes on.
        try {
            result = ui->press(e.name);
        } catch (const std::exception& ex) {
            result = Status::fail("pressing \"" + e.name + "\" failed: " + ex.what());
        }
        return result;
    }
    if (e.kind == ScriptEvent::Kind::Push) {
        if (!push_) return Status::fail("this run has no push-message service");
        push_(e.payload);
        return Status::ok();
    }
    auto* input = platform::Input::of(scene_);
    if (!input) return Status::fail("this scene takes no input");
    switch (e.kind) {
        case ScriptEvent::Kind::Tap:
            return input->script_tap(e.position);
        case ScriptEvent::Kind::Touch:
            return queue_script_touch(*input, e);
        case ScriptEvent::Kind::Size:
            return input->set_screen_size(static_cast<int>(e.position.x),
                                          static_cast<int>(e.position.y));
        case ScriptEvent::Kind::Focus:
            input->queue_focus(e.name == "gained");
            return platform::Status::ok();
        case ScriptEvent::Kind::Key: {
            // Tests whether "down" was given: with false the key is only released, with nothing it
            // is pressed and released below.
            if (e.down) return input->queue_key(e.name, *e.down);
            // Pressed in one frame, released in the next.
            if (Status s = input->queue_key(e.name, true); !s) return s;
            return input->queue_key(e.name, false);
        }
        case ScriptEvent::Kind::Button:
            // Parsed button lines always carry "down"; the default serves only events built
            // another way.
            return input->queue_button(e.name, e.down.value_or(true));
        default:
            return Status::ok();
    }
}

}  // namespace app
