/*
 * Walks a list of raw Animator pointers once per frame, giving each its scaled or real frame time
 * and then its IK hook. The list and each Animator's system_ back pointer change together, so
 * add() and remove() can test membership without a search. A removal during the walk only nulls
 * the slot, and the gaps are closed afterwards.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/scene.h"

namespace platform {

AnimationSystem::AnimationSystem(Scene& scene) : scene_(scene) {
    // These were enabled before this module existed, so their on_enabled() may have found no
    // system to join.
    for (Animator* a : scene.find_objects_of_type<Animator>())
        if (a->active_and_enabled()) add(*a);
}

AnimationSystem::~AnimationSystem() {
    // An Animator that outlives the system would otherwise call remove() on a destroyed object.
    for (Animator* a : animators_)
        if (a) a->system_ = nullptr;
}

std::size_t AnimationSystem::animator_count() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::add(Animator& animator) {
    if (animator.system_ == this) return;
    animator.system_ = this;
    animators_.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
    if (animator.system_ != this) return;
    animator.system_ = nullptr;
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    // Erasing during the walk would shift later entries down, so animate() would skip one and
    // index past the end.
    if (walking_) {
        *it = nullptr;
        has_gaps_ = true;
    } else {
        animators_.erase(it);
    }
}

void AnimationSystem::animate(float delta_seconds) {
    const float unscaled = scene_.time().unscaled_delta_time();
    walking_ = true;
    // Animators enabled during the pass wait for the next frame.
    const std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (!a || a->game_object().destroy_pending()) continue;
        const float frame =
            a->update_mode() == AnimatorUpdateMode::UnscaledTime ? unscaled : delta_seconds;
        scene_.guarded(*a, "animation", [&] { a->evaluate(frame * a->speed()); });
        if (!animators_[i]) continue;  // a state listener disabled it
        a->begin_ik();
        if (!a->has_controller()) continue;
        for (int layer = 0; layer < a->layer_count() && animators_[i]; ++layer)
            if (a->controller()->layers[static_cast<std::size_t>(layer)].ik_pass)
                scene_.guarded(*a, "animator IK", [&] { a->on_animator_ik.invoke(layer); });
    }
    walking_ = false;
    if (has_gaps_) {
        std::erase(animators_, nullptr);
        has_gaps_ = false;
    }
}

}  // namespace platform
