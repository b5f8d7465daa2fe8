#pragma once
// A story enemy of the tap fights: it faces its target (the hero, or the sword in a
// GuardSword fight), walks in, backs off from the enemy ahead of it, shows the tap indicator,
// and starts the losing finish when it arrives. The hero's sword contacts stun it through its
// public fields and hand each hit to take_hit, which takes a point of health or kills it.

#include <functional>
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/math/vec.h"

namespace dojo {

class CameraDirector;

class TapEnemy : public platform::Cloneable<TapEnemy, platform::Behaviour> {
  public:
    platform::Ref<platform::Animator> animator;         // the enemy's animation controller
    platform::Ref<platform::GameObject> target;         // faced and walked to; set when created
    float move_speed = 3.0f;                            // walking speed, metres per second
    platform::Vec3 saved_position{0.0f};                // not used
    bool skip_tutorial = false;                         // not used
    platform::Ref<platform::GameObject> speech_bubble;  // speech bubble; may be absent
    platform::Ref<platform::GameObject> explosion;      // not used
    float stun_left = 0.0f;                             // hit stun left, seconds
    float ahead_pause_left = 0.0f;  // pause left after an enemy was seen ahead, seconds
    int health = 0;                 // extra hits survived; 0: the next hit kills
    bool from_right = false;        // the side the enemy came from
    platform::Ref<platform::GameObject> ragdoll_template;  // limp body template spawned at death
    bool enemy_ahead = false;                        // another enemy is straight ahead this step
    bool approach_enabled = false;                   // the approach runs only while true
    platform::Ref<platform::GameObject> rope;        // shown during the jump-in; may be absent
    platform::Ref<platform::GameObject> indicator;   // tap indicator above the enemy
    platform::Ref<platform::GameObject> hit_object;  // its tag is the kind; takes the sword
    platform::Ref<platform::GameObject> tap_target;  // shown only in GuardSword fights
    // What a kill of this enemy sets off beyond its rewards, authored with the scene; a finish
    // that only clears the enemy away does not call it.
    std::function<void()> on_kill;

    /// The drop-in: lands at world height `targetY` and starts walking 0.5 s later. Started on
    /// the game manager by the drop-in spawner.
    platform::Routine drop_in(float target_y);
    /// Shows the indicator in a Normal fight while the hero is idle; otherwise leaves it.
    void show_indicator();
    /// Hides the indicator if there is one.
    void hide_indicator();

    /// One sword hit: takes a point of health, or kills and pays for the kill.
    void take_hit();
    /// Replaces this enemy by its ragdoll, flung back and up, and destroys it. Returns the
    /// ragdoll, or nullptr when there is no ragdoll template.
    platform::GameObject* become_ragdoll();
    /// Clears every other enemy of the arena (active ones become ragdolls).
    void clear_other_enemies();
    /// This enemy reached the hero in a Normal fight: the losing finish.
    void finish_hero_reached();
    /// This enemy reached the sword in a GuardSword fight: the losing finish.
    void finish_sword_reached();
    /// The rest of the Normal losing finish; `anim`: the enemy blocked and lunges first.
    platform::Routine hero_reached_ending(bool anim);
    /// The rest of the GuardSword losing finish.
    platform::Routine sword_reached_ending();

    /// The kind of this enemy: the tag of `hit_object` ("" without one).
    std::string enemy_kind() const;

  protected:
    void on_created() override;
    void on_first_frame() override;
    void on_physics_step() override;

  private:
    // Shows a sword blow on `figure` (this enemy, or its ragdoll after a kill).
    void show_blow(platform::GameObject& figure, bool kill) const;
    // The approach of one physics step (after the stun count-down and the gate).
    void approach(float step);
    // The hero's death as the hero's animation package plays it, started on this enemy.
    platform::Routine play_hero_death();
    // Records the stage as completed when its missions were all met before the loss.
    void record_stage_on_loss();
    void face_target();
    // The director on the camera tagged "MainCamera", or nullptr (logged).
    CameraDirector* camera_director() const;
    bool is_moving() const;
    void set_moving(bool moving);
};

}  // namespace dojo
