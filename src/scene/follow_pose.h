#pragma once
// Keeps an object on another's pose (position and rotation) before every physics step and every
// frame's work, without being its child: a trigger with its own body can ride on a character
// without becoming one of the character's ragdoll bones.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace dojo::scene {

class FollowPose : public platform::Cloneable<FollowPose, platform::Behaviour> {
  public:
    platform::Ref<platform::GameObject> target;

  protected:
    void on_physics_step() override { follow(); }
    void on_update() override { follow(); }
    void on_after_update() override { follow(); }

  private:
    void follow();
};

}  // namespace dojo::scene
