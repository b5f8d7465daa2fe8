#pragma once
// The hero's melee fighter: turns the joystick into the animation's locomotion parameters, keeps
// the body facing its target or its way, points the head, starts swings on the attack control,
// holds the experience bar's values and ends the fight when the hero dies.

#include <vector>

#include "melee/char_controller.h"
#include "melee/mobile_input_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/math/vec.h"
#include "platform/physics/rigid_body.h"

namespace dojo {

class HitController;

class FighterController : public platform::Cloneable<FighterController, CharController> {
  public:
    platform::Ref<platform::GameObject> target;  // what the hero faces and looks at; none at first
    platform::Vec3 lookAtPos{0.0f};              // the smoothed point the head looks at
    float lookAtTimer = 0.0f;  // seconds left of the look-point blend after a target change
    bool lookAt = false;       // head look-at is on (authored)
    std::vector<platform::Ref<platform::GameObject>> targets;  // candidates tagged "Enemy"
    platform::Vec3 inputDirection{0.0f};         // joystick direction in world space, unit or zero
    float inputVelocity = 0.0f;                  // joystick strength 0..1 for the animation
    platform::Ref<platform::RigidBody> rb;       // found on the first frame
    platform::Ref<platform::Animator> animator;  // found on the first frame
    platform::Ref<HitController> hitController;  // found when created
    platform::Ref<platform::GameObject> cam;     // the main camera, found on the first frame
    int exp = 0;                                 // experience bar value
    int totalExp = 0;                            // experience bar maximum
    float findTargetTimer = 0.0f;                // seconds until the next target search
    bool isFocused = false;                      // the last search found an enemy
    bool isRun = false;                          // never set by the game
    // The on-screen joystick (authored); without one the hero gets no steering input.
    platform::Ref<MobileInputController> mobileInputController;
    platform::Ref<platform::GameObject> ragdoll;  // root of the ragdoll parts (authored)
    std::vector<platform::Vec3> positions;        // world position of each ragdoll child
    std::vector<platform::Vec3> rotations;        // Euler angles of each ragdoll child

    /// Sets the experience bar's value and maximum, shown at once.
    void SetExp(int _exp, int _totalExp);
    /// Sets (does not add) the experience value; the bar moves to it.
    void AddExp(int _exp);
    /// Puts every ragdoll child back where it was when the fighter was created.
    void AdjustCharacterPos();
    /// The damage the hero takes from one hit.
    int GetDamage();
    /// The attack control: starts a swing in "Default" or past half of the current swing.
    void Attack();
    /// The hero's death: camera end mode, enemies stopped, fight over 2 s of real time later.
    void Die() override;
    /// Picks the nearest live enemy closer than 2 m as the target (every 0.2 s).
    void FindTarget();
    /// Faces and looks at `target` from now on, blending the look point over 2 s.
    void ChangeTarget(platform::Ref<platform::GameObject> newTarget);

  protected:
    void on_created() override;
    void on_first_frame() override;
    void on_update() override;
    void on_after_update() override;

  private:
    void OnAnimatorIk(int layer);
    // Waits 2 s of real time, then ends the fight as lost.
    platform::Routine EndFight();
};

}  // namespace dojo

#include "melee/hit_controller.h"
