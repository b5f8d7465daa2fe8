#pragma once
// The hero's melee fighter: turns the joystick into the animation's locomotion parameters, keeps
// the body facing its target or its way, points the head, starts swings on the attack control,
// holds the experience bar's values and ends the fight when the hero dies.

#include <vector>

#include "melee/melee_character.h"
#include "melee/touch_joystick.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/math/vec.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/blade_trail.h"

namespace dojo {

class HitController;

class MeleeHero : public platform::Cloneable<MeleeHero, MeleeCharacter> {
  public:
    platform::Ref<platform::GameObject> target;  // what the hero faces and looks at; none at first
    platform::Vec3 look_point{0.0f};             // the smoothed point the head looks at
    float look_blend_timer = 0.0f;  // seconds left of the look-point blend after a target change
    bool head_look = false;         // head look-at is on (authored)
    std::vector<platform::Ref<platform::GameObject>> targets;  // candidates tagged "Enemy"
    platform::Vec3 input_direction{0.0f};  // joystick direction in world space, unit or zero
    float walk_strength = 0.0f;            // joystick strength 0..1 for the animation
    platform::Ref<platform::RigidBody> rigid_body;  // found on the first frame
    platform::Ref<platform::Animator> animator;     // found on the first frame
    platform::Ref<HitController> hit_controller;    // found when created
    platform::Ref<platform::GameObject> camera;     // the main camera, found on the first frame
    int experience = 0;                             // experience bar value
    int max_experience = 0;                         // experience bar maximum
    float find_target_timer = 0.0f;                 // seconds until the next target search
    bool focused = false;                           // the last search found an enemy
    bool running = false;                           // never set by the game
    // The on-screen joystick (authored); without one the hero gets no steering input.
    platform::Ref<TouchJoystick> joystick;
    platform::Ref<platform::GameObject> ragdoll;      // root of the ragdoll parts (authored)
    platform::Ref<platform::BladeTrail> sword_trail;  // streaks while he swings; may be absent
    std::vector<platform::Vec3> ragdoll_positions;    // world position of each ragdoll child
    std::vector<platform::Vec3> ragdoll_rotations;    // Euler angles of each ragdoll child

    /// Sets the experience bar's value and maximum, shown at once.
    void set_experience(int points, int points_to_fill);
    /// Sets (does not add) the experience value; the bar moves to it.
    void update_experience(int points);
    /// Puts every ragdoll child back where it was when the fighter was created.
    void reset_ragdoll_pose();
    /// The damage the hero takes from one hit.
    int hit_damage();
    /// The attack control: starts a swing in "Default" or past half of the current swing.
    void attack();
    /// The hero's death: camera end mode, enemies stopped, fight over 2 s of real time later.
    void die() override;
    /// Picks the nearest live enemy closer than 2 m as the target (every 0.2 s).
    void find_target();
    /// Faces and looks at `target` from now on, blending the look point over 2 s.
    void change_target(const platform::Ref<platform::GameObject>& new_target);

  protected:
    void on_created() override;
    void on_first_frame() override;
    void on_update() override;
    void on_after_update() override;

  private:
    void point_head(int layer);
    // Waits 2 s of real time, then ends the fight as lost.
    platform::Routine end_fight_after_delay();
};

}  // namespace dojo

#include "melee/hit_controller.h"
