#pragma once
// A headless scene with Input and Interface modules, and helpers that build canvases and
// buttons and tap the screen in pixels.

#include <map>
#include <string>

#include "../input/input_fixture.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/interface.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform::testing {

class UiTest : public InputTest {
  protected:
    /// A root canvas with the default 1080×1920 reference, matching the width.
    GameObject& make_canvas(std::string name = "Canvas", int sort_order = 0) {
        GameObject& o = scene_.create(std::move(name));
        o.add_component<Canvas>().sort_order = sort_order;
        o.add_component<RectTransform>();
        return o;
    }

    /// A rectangle with point anchors at the parent's bottom-left: `center` and `size` are in
    /// canvas units from there.
    RectTransform& make_rect(GameObject& o, Vec2 center, Vec2 size) {
        auto& rt = o.add_component<RectTransform>();
        rt.set_anchors(Vec2(0.0f), Vec2(0.0f));
        rt.set_anchored_position(center);
        rt.set_size_delta(size);
        return rt;
    }

    /// A button with an image, counting its clicks in clicks_[name].
    GameObject& make_button(GameObject& parent, const std::string& name, Vec2 center,
                            Vec2 size = {200.0f, 100.0f}) {
        GameObject& o = scene_.create(name, &parent);
        make_rect(o, center, size);
        o.add_component<Image>();
        o.add_component<Button>().add_listener([this, name] { ++clicks_[name]; });
        return o;
    }

    /// Presses at `pixels` in one frame and releases in the next.
    void tap(Vec2 pixels) {
        const int id = next_touch_id_++;
        input_.queue_touch_down(id, pixels);
        input_.queue_touch_up(id, pixels);
        frame();
        frame();
    }

    Interface& ui_ = scene_.add_module<Interface>(scene_);
    std::map<std::string, int> clicks_;
    int next_touch_id_ = 1;
};

}  // namespace platform::testing
