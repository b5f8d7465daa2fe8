#pragma once
// An engine part that takes its turn in the frame (physics, input, animation, rendering, the save
// store). Modules are called in the order they were added.

namespace platform {

class Scene;
class GameObject;

class SceneModule {
  public:
    virtual ~SceneModule() = default;
    /// Advances the simulation one fixed step and delivers its contacts (frame step 2).
    virtual void physics_step(float step_seconds) { (void)step_seconds; }
    /// Samples touches, pointer and keys (frame step 3).
    virtual void sample_input() {}
    /// Evaluates animation and look-at after the after-update hooks (frame step 7).
    virtual void animate(float delta_seconds) { (void)delta_seconds; }
    /// Draws the frame (frame step 8).
    virtual void render() {}
    /// Runs after the frame's destroyed objects are removed (for example, committing the store).
    virtual void end_frame() {}
    /// Called for every object about to be removed, before it is deleted.
    virtual void object_removed(GameObject& object) { (void)object; }
    /// Called when an object active in the scene gets a behaviour that listens for contact hooks
    /// of a kind none of its behaviours listened for before.
    virtual void contact_listener_added(GameObject& object) { (void)object; }
};

}  // namespace platform
