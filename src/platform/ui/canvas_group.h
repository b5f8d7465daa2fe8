#pragma once
// Fades, locks or lets clicks through a whole subtree of interface controls at once. Groups
// nest: alphas multiply down the tree, and any group that is not interactable (or does not block
// raycasts) switches that off for everything under it, unless a group below ignores its parents.
// A disabled group has no effect.

#include "platform/core/component.h"

namespace platform {

class CanvasGroup : public Cloneable<CanvasGroup, Component> {
  public:
    /// 0–1, multiplied into every graphic under the group.
    float alpha() const { return alpha_; }
    /// Clamped to 0–1.
    void set_alpha(float alpha);
    /// False makes every button under the group non-interactable.
    bool interactable = true;
    /// False lets presses pass through every graphic under the group.
    bool blocks_raycasts = true;
    /// True stops the groups above from affecting this subtree.
    bool ignore_parent_groups = false;

    /// Product of the alphas of the groups on `object` and its ancestors.
    static float effective_alpha(const GameObject& object);
    /// False when a group on `object` or above is not interactable.
    static bool allows_interaction(const GameObject& object);
    /// False when a group on `object` or above does not block raycasts.
    static bool allows_raycasts(const GameObject& object);

  private:
    float alpha_ = 1.0f;
};

}  // namespace platform
