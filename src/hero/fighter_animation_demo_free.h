#pragma once
// The hero-side driver of the tap fights: on its first frame it notes the main camera's pose and
// puts the "Player" fighter at the origin; every frame of a running Normal fight it runs the
// wait bar and the rage countdown; it pushes itself out of walls and breaks the arena pieces it
// touches. Sword hits are the Character's: this driver stays Stop and resolves no enemy.

#include <cstdint>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/math/vec.h"
#include "platform/tween/sequence.h"

namespace dojo {

class FighterAnimationDemoFREE
    : public platform::Cloneable<FighterAnimationDemoFREE, platform::Behaviour> {
  public:
    enum Direction : std::int32_t {
        Move = 0,
        Stop = 1,
    };

    platform::Ref<platform::Animator> animator;  // takes the death and revive triggers; authored

  private:
    platform::Ref<platform::GameObject> defaultCamTransform;  // the main camera's transform
    platform::Vec3 resetPos{0.0f};                            // its position on the first frame
    platform::Quat resetRot = platform::identity_rotation();  // its rotation on the first frame
    platform::Ref<platform::GameObject> cam;                  // the object tagged "MainCamera"
    platform::Ref<platform::GameObject> fighter;              // the object tagged "Player"
    platform::Vec3 startPosition{0.0f};                       // not used
    platform::Vec3 endPosition{0.0f};                         // not used

  public:
    Direction myDirection = Stop;
    platform::Ref<platform::GameObject> waitBar;  // its material's "_Fillpercentage" is the bar
    bool dead = false;                            // the death trigger was sent, no revive since
    float wait = 0.0f;                            // seconds left on the wait bar; authored
    float waitVal = 0.0f;                         // the wait bar's full length; authored

  private:
    platform::Sequence mySequence;  // not filled

  public:
    platform::Ref<platform::GameObject> messageContent;  // speech bubble; authored

  private:
    std::vector<platform::Vec3> startPOS;  // not used
    std::vector<platform::Vec3> endPOS;    // not used

  public:
    /// Sends the death trigger once until the next Revive (animation events).
    void Dead();
    /// Sends the revive trigger once after a Dead (animation events).
    void Revive();
    /// Waits `waitTime` game seconds, then refills `wait` and stays Stop (no game caller).
    platform::Routine WaitAndPrint(float waitTime);

  protected:
    void on_first_frame() override;
    void on_update() override;
    void on_trigger_stay(platform::Collider& other) override;
    void on_trigger_enter(platform::Collider& other) override;

  private:
    void RageCountdown();
};

}  // namespace dojo
