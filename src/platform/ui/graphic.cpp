/*
 * Finds a graphic's canvas, rectangle and final opacity from its object and ancestors at each
 * call, keeping no copy that could go stale after a reparent.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace platform {

float Graphic::effective_alpha() const {
    return color.a * CanvasGroup::effective_alpha(game_object());
}

RectTransform* Graphic::rect_transform() const {
    return game_object().get_component<RectTransform>();
}

Canvas* Graphic::canvas() const {
    // Overwritten at each canvas on the way up, so the outermost remains.
    Canvas* root = nullptr;
    for (const GameObject* o = &game_object(); o; o = o->parent())
        if (auto* c = o->get_component<Canvas>()) root = c;
    return root;
}

}  // namespace platform
