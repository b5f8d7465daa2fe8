/*
 * Combines the groups on an object and its ancestors into one alpha or one yes or no. The three
 * queries share a single upward walk and differ in the function they pass to it; nothing is
 * cached, so a changed flag counts from the next call.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/game_object.h"
#include "platform/math/math.h"

namespace platform {

namespace {
// Calls `fn` for each enabled group from `object` upwards, until one ignores its parents or
// `fn` returns false.
template <typename F>
void for_each_group(const GameObject& object, F&& fn) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->get_components<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!fn(*g)) return;
            // Only noted here, so that the other groups on the same object still count before the
            // walk ends.
            stop = stop || g->ignore_parent_groups;
        }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::set_alpha(float alpha) {
    alpha_ = math::clamp01(alpha);
}

float CanvasGroup::effective_alpha(const GameObject& object) {
    float a = 1.0f;
    for_each_group(object, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::allows_interaction(const GameObject& object) {
    bool ok = true;
    // The assignment is also the return value: the first false ends the walk, and with no groups
    // the answer stays true.
    for_each_group(object, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::allows_raycasts(const GameObject& object) {
    bool ok = true;
    for_each_group(object, [&](const CanvasGroup& g) { return ok = g.blocks_raycasts; });
    return ok;
}

}  // namespace platform
