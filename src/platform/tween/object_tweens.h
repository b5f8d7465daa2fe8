#pragma once
// Ready-made tweens of scene objects and interface controls, on top of TweenManager::to(). Each
// tween's target is the object or component it moves, so killing that target stops it, and a
// destroyed target drops it quietly.

#include "platform/tween/tween_manager.h"

namespace platform {

class GameObject;
class Graphic;
class Image;
class CanvasGroup;
class RectTransform;

namespace tweens {

/// World position to `end` (metres) over `seconds`.
Tween move(GameObject& object, Vec3 end, float seconds);
/// One world axis (0 x, 1 y, 2 z) to `end` metres.
Tween move_axis(GameObject& object, int axis, float end, float seconds);
/// Position relative to the parent.
Tween local_move(GameObject& object, Vec3 end, float seconds);
Tween local_move_axis(GameObject& object, int axis, float end, float seconds);
/// Local scale.
Tween scale(GameObject& object, Vec3 end, float seconds);
Tween scale(GameObject& object, float end, float seconds);
/// World rotation to Euler degrees `end`, the shorter way.
Tween rotate(GameObject& object, Vec3 end_degrees, float seconds);
/// Local rotation to Euler degrees `end`, the shorter way.
Tween local_rotate(GameObject& object, Vec3 end_degrees, float seconds);
/// Punches the local position out by `punch` and back.
Tween punch_position(GameObject& object, Vec3 punch, float seconds, int vibrato = 10,
                     float elasticity = 1.0f);
/// Punches the local scale out by `punch` and back.
Tween punch_scale(GameObject& object, Vec3 punch, float seconds, int vibrato = 10,
                  float elasticity = 1.0f);
/// Shakes the local position by up to `strength` metres and back.
Tween shake_position(GameObject& object, float seconds, float strength, int vibrato = 10,
                     float randomness = 90.0f, bool fade_out = true);
/// Shakes the local Euler angles by up to `strength` degrees and back.
Tween shake_rotation(GameObject& object, float seconds, float strength, int vibrato = 10,
                     float randomness = 90.0f, bool fade_out = true);

/// Colour (with alpha) of an image or a text label.
Tween color(Graphic& graphic, Color end, float seconds);
/// Alpha of an image or a text label.
Tween fade(Graphic& graphic, float end, float seconds);
/// Alpha of a group of controls.
Tween fade(CanvasGroup& group, float end, float seconds);
/// Fill amount of an image (kept within 0–1 by the image).
Tween fill_amount(Image& image, float end, float seconds);
/// Size of a control.
Tween size(RectTransform& rect, Vec2 end, float seconds);
/// Anchored position of a control.
Tween anchored_position(RectTransform& rect, Vec2 end, float seconds);
/// Any float reached through the given accessors, kept alive by `owner`'s object.
Tween value(GameObject& owner, TweenGetter<float> get, TweenSetter<float> set, float end,
            float seconds);

/// Kills the tweens of the object and of every component on it (without completing them).
void kill_object(GameObject& object, bool complete = false);

}  // namespace tweens
}  // namespace platform
