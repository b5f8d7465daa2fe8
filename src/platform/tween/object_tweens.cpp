/*
 * Builds tweens for common properties by giving the scene's tween manager a target, a getter, a
 * setter and an end value. The accessors outlive the call, so they capture plain pointers by
 * value, while the target carries the life token of the object or component that the tween depends
 * on. Transform tweens are registered under the GameObject, those of controls under the component
 * itself. kill_object relies on that split to find them all.
 */
#include "platform/tween/object_tweens.h"

#include "platform/core/scene.h"
#include "platform/math/math.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace platform::tweens {

namespace {

// The address identifies the target when tweens are killed, and the token stands for its lifetime,
// which a bare address cannot show.
TweenTarget target_of(GameObject& o) {
    return TweenTarget(&o, o.life_token());
}
TweenTarget target_of(Component& c) {
    return TweenTarget(&c, c.life_token());
}
TweenManager& manager(GameObject& o) {
    return o.scene().tweens();
}
// Taking a Component& means the stored address is that of the Component base, the same kind of
// pointer kill_object passes.
TweenManager& manager(Component& c) {
    return c.scene().tweens();
}

}  // namespace

Tween move(GameObject& o, Vec3 end, float seconds) {
    Transform* t = &o.transform();
    return manager(o).to(
        target_of(o), [t] { return t->position(); }, [t](Vec3 v) { t->set_position(v); }, end,
        seconds);
}

// The setter reads the position afresh on each write and replaces one component, so tweens on x
// and y can run side by side without undoing each other. `axis` is used as an index unchecked and
// must be 0, 1 or 2.
Tween move_axis(GameObject& o, int axis, float end, float seconds) {
    Transform* t = &o.transform();
    return manager(o).to(
        target_of(o), [t, axis] { return t->position()[axis]; },
        [t, axis](float v) {
            Vec3 p = t->position();
            p[axis] = v;
            t->set_position(p);
        },
        end, seconds);
}

Tween local_move(GameObject& o, Vec3 end, float seconds) {
    Transform* t = &o.transform();
    return manager(o).to(
        target_of(o), [t] { return t->local_position(); },
        [t](Vec3 v) { t->set_local_position(v); }, end, seconds);
}

// Works like move_axis but reads and writes in the parent's space, so the object still follows a
// moving parent on all axes.
Tween local_move_axis(GameObject& o, int axis, float end, float seconds) {
    Transform* t = &o.transform();
    return manager(o).to(
        target_of(o), [t, axis] { return t->local_position()[axis]; },
        [t, axis](float v) {
            Vec3 p = t->local_position();
            p[axis] = v;
            t->set_local_position(p);
        },
        end, seconds);
}

Tween scale(GameObject& o, Vec3 end, float seconds) {
    Transform* t = &o.transform();
    return manager(o).to(
        target_of(o), [t] { return t->local_scale(); }, [t](Vec3 v) { t->set_local_scale(v); }, end,
        seconds);
}

Tween scale(GameObject& o, float end, float seconds) {
    // Spreads the one number over all three axes, so an uneven scale ends up uniform.
    return scale(o, Vec3(end), seconds);
}

// The angles become a quaternion before the tween starts, so only the final orientation counts. An
// end of 360 degrees equals 0, and a full turn cannot be asked for with one call.
Tween rotate(GameObject& o, Vec3 end_degrees, float seconds) {
    Transform* t = &o.transform();
    return manager(o).to(
        target_of(o), [t] { return t->rotation(); }, [t](Quat q) { t->set_rotation(q); },
        math::euler(end_degrees), seconds);
}

Tween local_rotate(GameObject& o, Vec3 end_degrees, float seconds) {
    Transform* t = &o.transform();
    return manager(o).to(
        target_of(o), [t] { return t->local_rotation(); },
        [t](Quat q) { t->set_local_rotation(q); }, math::euler(end_degrees), seconds);
}

// `punch` is an offset from the current local position and not a destination, unlike the end value
// of the move functions.
Tween punch_position(GameObject& o, Vec3 punch, float seconds, int vibrato, float elasticity) {
    Transform* t = &o.transform();
    return manager(o).punch(
        target_of(o), [t] { return t->local_position(); },
        [t](Vec3 v) { t->set_local_position(v); }, punch, seconds, vibrato, elasticity);
}

Tween punch_scale(GameObject& o, Vec3 punch, float seconds, int vibrato, float elasticity) {
    Transform* t = &o.transform();
    return manager(o).punch(
        target_of(o), [t] { return t->local_scale(); }, [t](Vec3 v) { t->set_local_scale(v); },
        punch, seconds, vibrato, elasticity);
}

// `seconds` comes before `strength` here, while the other tweens take their duration after the
// value. Both are floats, so swapped arguments would still compile.
Tween shake_position(GameObject& o, float seconds, float strength, int vibrato, float randomness,
                     bool fade_out) {
    Transform* t = &o.transform();
    return manager(o).shake(
        target_of(o), [t] { return t->local_position(); },
        [t](Vec3 v) { t->set_local_position(v); }, seconds, strength, vibrato, randomness,
        fade_out);
}

Tween shake_rotation(GameObject& o, float seconds, float strength, int vibrato, float randomness,
                     bool fade_out) {
    Transform* t = &o.transform();
    // Shaken as Euler offsets from the starting rotation, so the shake ends exactly where it began.
    const Quat start = t->local_rotation();
    // The getter reports zero, so the shaken value is a pure offset in degrees. Multiplying it on
    // the right of `start` turns the object about its own axes, and a zero offset gives `start`
    // back. As `start` is read at the call, rotation changes made by other code during the shake
    // are overwritten.
    return manager(o).shake(
        target_of(o), [] { return Vec3(0.0f); },
        [t, start](Vec3 offset) { t->set_local_rotation(start * math::euler(offset)); }, seconds,
        strength, vibrato, randomness, fade_out);
}

// Writes all four channels, alpha included, so running it together with fade on the same graphic
// makes both write the alpha, and the later write wins.
Tween color(Graphic& g, Color end, float seconds) {
    Graphic* p = &g;
    return manager(g).to(
        target_of(g), [p] { return p->color; }, [p](Vec4 c) { p->color = c; }, end, seconds);
}

Tween fade(Graphic& g, float end, float seconds) {
    Graphic* p = &g;
    return manager(g).to(
        target_of(g), [p] { return p->alpha(); }, [p](float a) { p->set_alpha(a); }, end, seconds);
}

Tween fade(CanvasGroup& group, float end, float seconds) {
    CanvasGroup* p = &group;
    return manager(group).to(
        target_of(group), [p] { return p->alpha(); }, [p](float a) { p->set_alpha(a); }, end,
        seconds);
}

// Because the image limits the amount, an end of 1.5 shows a full image before `seconds` have
// passed.
Tween fill_amount(Image& image, float end, float seconds) {
    Image* p = &image;
    return manager(image).to(
        target_of(image), [p] { return p->fill_amount(); }, [p](float a) { p->set_fill_amount(a); },
        end, seconds);
}

Tween size(RectTransform& rect, Vec2 end, float seconds) {
    RectTransform* p = &rect;
    return manager(rect).to(
        target_of(rect), [p] { return p->size_delta(); }, [p](Vec2 s) { p->set_size_delta(s); },
        end, seconds);
}

Tween anchored_position(RectTransform& rect, Vec2 end, float seconds) {
    RectTransform* p = &rect;
    return manager(rect).to(
        target_of(rect), [p] { return p->anchored_position(); },
        [p](Vec2 v) { p->set_anchored_position(v); }, end, seconds);
}

// `owner` only supplies the manager and the lifetime; the accessors may reach anything. Whatever
// they refer to must stay valid for as long as the tween can run.
Tween value(GameObject& owner, TweenGetter<float> get, TweenSetter<float> set, float end,
            float seconds) {
    return manager(owner).to(target_of(owner), std::move(get), std::move(set), end, seconds);
}

// Two passes are needed because a move is registered under the object and a fade under its
// component. Only this object's own components are visited, so tweens on child objects keep
// running.
void kill_object(GameObject& o, bool complete) {
    TweenManager& m = manager(o);
    m.kill_target(&o, complete);
    for (auto& c : o.components()) m.kill_target(c.get(), complete);
}

}  // namespace platform::tweens
