// One frame of the scene, in the engine's fixed order.

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/tween/tween_manager.h"

namespace platform {

void Scene::step(float real_seconds) {
    // Hooks are guarded, but a module may still throw: the flag must not outlive the frame.
    struct Stepping {
        bool& flag;
        explicit Stepping(bool& f) : flag(f) { flag = true; }
        ~Stepping() { flag = false; }
    } stepping(stepping_);
    real_seconds = std::max(0.0f, real_seconds);
    time_.frame_count_ += 1;
    time_.unscaled_delta_time_ = real_seconds;
    time_.delta_time_ = std::min(real_seconds, Time::kMaxFrameTime) * time_.time_scale_;
    time_.time_ += time_.delta_time_;
    time_.unscaled_time_ += real_seconds;

    // The order game code relies on: behaviours new since the last frame start, physics catches up
    // with the clock, this frame's input is read, the update hooks run, then the routines, delayed
    // calls and tweens that are due, the after-update hooks see all of that, and only then do
    // the modules animate and draw.
    run_first_frame_hooks();
    run_physics_steps();
    for (auto& m : modules_) m->sample_input();
    run_update_hooks();
    routines_.resume_due();
    run_invokes();
    run_timed_destroys();
    tweens_->update(time_.delta_time_, time_.unscaled_delta_time_);
    run_after_update_hooks();
    for (auto& m : modules_) m->animate(time_.delta_time_);
    for (auto& m : modules_) m->render();
    remove_destroyed();
    for (auto& m : modules_) m->end_frame();
}

bool Scene::eligible(const Behaviour& b) const {
    return b.live_ && !b.removing_ && !b.object_->destroy_pending_;
}

void Scene::rebuild_order() {
    if (!order_dirty_) return;
    order_dirty_ = false;
    // A subtree that has not changed since the last build, and was laid out in it, keeps its
    // stretch of the old order: most changes (a piece gone, an effect spawned) touch little.
    std::swap(order_, previous_order_);
    order_.clear();
    const bool built_before = order_builds_ > 0;
    ++order_builds_;
    for (auto& r : roots_) add_to_order(*r, built_before);
    order_version_ = structure_version_;
    // Each pass goes over only the behaviours that may still want its hook: most want none of
    // the per-frame ones, and a hook's bit once cleared stays clear.
    unstarted_.clear();
    physics_step_order_.clear();
    update_order_.clear();
    after_update_order_.clear();
    for (Behaviour* b : order_) {
        if (!b->started_) unstarted_.push_back(b);
        if (b->wants_ & Behaviour::kPhysicsStep) physics_step_order_.push_back(b);
        if (b->wants_ & Behaviour::kUpdate) update_order_.push_back(b);
        if (b->wants_ & Behaviour::kAfterUpdate) after_update_order_.push_back(b);
    }
}

void Scene::add_to_order(GameObject& o, bool built_before) {
    if (!o.active_in_hierarchy_) return;
    const std::size_t begin = order_.size();
    if (built_before && o.order_built_ == order_builds_ - 1 &&
        o.subtree_version_ <= order_version_) {
        const auto from = previous_order_.begin();
        order_.insert(order_.end(), from + o.order_begin_, from + o.order_end_);
    } else {
        for (auto& c : o.components_)
            if (auto* b = detail::component_cast<Behaviour>(c.get())) order_.push_back(b);
        for (auto& c : o.children_) add_to_order(*c, built_before);
    }
    o.order_begin_ = static_cast<std::uint32_t>(begin);
    o.order_end_ = static_cast<std::uint32_t>(order_.size());
    o.order_built_ = order_builds_;
}

void Scene::run_first_frame_hooks() {
    rebuild_order();
    // Behaviours that appear during a pass are not in the order until the next pass; hooks only
    // add to the scene, and nothing is removed before the frame ends, so the list stays valid.
    bool any_started = false;
    for (Behaviour* b : unstarted_) {
        if (b->started_ || !eligible(*b)) continue;
        b->started_ = true;
        any_started = true;
        if (b->wants_ & Behaviour::kFirstFrame)
            guarded(*b, "first frame", [&] { b->on_first_frame(); });
    }
    if (any_started) std::erase_if(unstarted_, [](const Behaviour* b) { return b->started_; });
}

void Scene::run_physics_steps() {
    const float step = time_.fixed_delta_time_;
    time_.physics_accumulator_ += time_.delta_time_;
    // A small tolerance keeps 0.02 s frames from drifting into an extra or a missing step.
    while (time_.physics_accumulator_ + 1e-7 >= step) {
        time_.physics_accumulator_ -= step;
        time_.in_physics_step_ = true;
        rebuild_order();
        for (Behaviour* b : physics_step_order_)
            if (b->started_ && (b->wants_ & Behaviour::kPhysicsStep) && eligible(*b))
                guarded(*b, "physics step", [&] { b->on_physics_step(); });
        for (auto& m : modules_) m->physics_step(step);
        time_.in_physics_step_ = false;
    }
}

void Scene::run_update_hooks() {
    rebuild_order();
    for (Behaviour* b : update_order_)
        if (b->started_ && (b->wants_ & Behaviour::kUpdate) && eligible(*b))
            guarded(*b, "every frame", [&] { b->on_update(); });
}

void Scene::run_after_update_hooks() {
    rebuild_order();
    for (Behaviour* b : after_update_order_)
        if (b->started_ && (b->wants_ & Behaviour::kAfterUpdate) && eligible(*b))
            guarded(*b, "after frame", [&] { b->on_after_update(); });
}

void Scene::run_invokes() {
    const std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!invokes_[i].fn || invokes_[i].owner_life.expired()) continue;
        if (time_.time_ + 1e-5 < invokes_[i].due) continue;
        // Copy first: the call may schedule more invokes and grow the list.
        std::function<void()> fn = invokes_[i].fn;
        Behaviour* owner = invokes_[i].owner;
        if (invokes_[i].interval < 0.0f)
            invokes_[i].fn = nullptr;
        else
            invokes_[i].due += std::max(invokes_[i].interval, 1e-4f);
        guarded(*owner, "scheduled call", fn);
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const Invoke& i) { return !i.fn || i.owner_life.expired(); }),
                   invokes_.end());
}

void Scene::run_timed_destroys() {
    for (auto& d : timed_destroys_)
        if (d.object && time_.time_ + 1e-5 >= d.due) {
            destroy(*d.object);
            d.object = nullptr;
        }
    timed_destroys_.erase(std::remove_if(timed_destroys_.begin(), timed_destroys_.end(),
                                         [](const TimedDestroy& d) { return !d.object; }),
                          timed_destroys_.end());
}

}  // namespace platform
