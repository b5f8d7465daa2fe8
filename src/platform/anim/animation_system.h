#pragma once
// The scene module that evaluates every live Animator in frame step 7, after the after-update
// hooks: each Animator advances by the frame time (game or real time, by its update mode) times
// its speed, then its look-at request is cleared and its IK hook runs. Add one per scene:
// `scene.add_module<AnimationSystem>(scene)`. Animators that are disabled, or whose object is
// inactive, are not evaluated.

#include <cstddef>
#include <vector>

#include "platform/core/scene_module.h"

namespace platform {

class Animator;
class Scene;

class AnimationSystem : public SceneModule {
  public:
    /// Picks up the Animators already live in `scene`; later ones join when they are enabled.
    explicit AnimationSystem(Scene& scene);
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;
    ~AnimationSystem() override;

    /// Evaluates every live Animator; `delta_seconds` is the scaled frame time.
    void animate(float delta_seconds) override;
    /// Animators evaluated each frame.
    std::size_t animator_count() const;

  private:
    friend class Animator;
    void add(Animator& animator);
    void remove(Animator& animator);

    Scene& scene_;
    // Removal during a pass leaves a gap that is closed after the pass, so the walk stays valid.
    std::vector<Animator*> animators_;
    bool walking_ = false;
    bool has_gaps_ = false;
};

}  // namespace platform
