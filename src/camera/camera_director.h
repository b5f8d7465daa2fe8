#pragma once
// The camera director on the main camera: a small state machine of camera modes. Each mode
// operation sets the mode and the camera's offset from its target; every physics step the camera
// glides towards the target plus that offset and turns towards the target. It also eases the game
// time scale towards `target_time_scale` (the slow motion at the end of a melee fight).

#include <cstdint>

#include "camera/camera_spots.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace dojo {

class CameraDirector : public platform::Cloneable<CameraDirector, platform::Behaviour> {
  public:
    // The camera modes, stored as a 32-bit integer. Scoped, because the mode names `turn` and
    // `FrontCharacter` are also the names of a field and of an operation of this class.
    enum class Mode : std::int32_t {
        Hold = 0,
        Follow = 1,
        HeroReached = 2,
        SwordReached = 3,
        BeltAward = 4,
        Tutorial = 5,
        Shop = 6,
        FarLow = 7,
        Menu = 8,
        GuardSword = 9,
        FrontOfHero = 10,
    };

    platform::Ref<platform::GameObject> follow_target;  // the figure the camera follows; authored
    DirectorSpots spots;           // the offset of each mode and the menu's placement; authored
    float offset_distance = 5.0f;  // distance: the camera stands at target z - offset_distance
    float offset_height = 2.0f;    // height: the camera stands at target y + offset_height
    float offset_side = 10.0f;     // side: the camera stands at target x + yon

  private:
    platform::Ref<platform::GameObject>
        camera_object_;  // the moved transform: the camera's own object

  public:
    platform::Vec3 front_point{0.0f};  // in front of the hero, set by enter_front_of_hero_mode()
    Mode current_mode = Mode::Hold;    // the current mode

    // The eased time scale. Public because the result screens reset it with the target.
    float time_scale = 1.0f;
    float target_time_scale = 1.0f;  // the time scale to ease towards
    float aim_height = 0.0f;         // height above the target that some modes aim at; authored

    // Declared with the scene; they take no part in the camera's motion.
    bool turning = false;
    float follow_time = 0.0f;
    float rotation_time = 0.0f;
    float angular_speed = 0.0f;
    platform::Vec3 initial_offset{0.0f};
    platform::Vec3 current_offset{0.0f};

    // Mode operations.
    /// The menu view: places the camera at once and resets the time scale to 1.
    void enter_menu_mode();
    /// The fight view of Normal and battle fights; resets the time scale to 1.
    void enter_follow_mode();
    /// The high view over the guarded sword.
    void enter_guard_sword_mode();
    /// Draws back over the hero after an enemy reached him.
    void enter_hero_reached_mode();
    /// Closes in on the sword after an enemy reached it.
    void enter_sword_reached_mode();
    /// The belt award view.
    void enter_belt_award_mode();
    /// The weapon screen view.
    void enter_shop_mode();
    void enter_far_low_mode();
    void enter_tutorial_mode();
    /// Holds the camera where it is; logs an error when no target is set.
    void enter_hold_mode();
    /// Aims from a point `spots.front_of_hero_distance` metres in front of the hero.
    void enter_front_of_hero_mode();

    // Time operations.
    /// Starts the end-of-fight slow motion and closes in; the mode is unchanged.
    void start_slow_motion();
    /// Ends any slow motion: the time scale is 1 again.
    void end_slow_motion();

  protected:
    void on_first_frame() override;
    void on_physics_step() override;

  private:
    void set_mode(Mode mode, float distance, float height, float side);
    // Sets the mode and its spot's offset, and its aim height when the spot has one.
    void set_mode(Mode mode, const CameraModeSpot& spot);
    void reset_time_scale();
    // The point the camera aims to stand at for a target at `target`.
    platform::Vec3 offset_point(platform::Vec3 target) const;
    void move_to(platform::Vec3 aim, float t);
    void turn_towards(platform::Vec3 point, float t);
    void turn_to(platform::Quat rotation, float t);
};

}  // namespace dojo
