#pragma once
// The camera director on the main camera: a small state machine of camera modes. Each mode
// operation sets the mode and the camera's offset from its target; every physics step the camera
// glides towards the target plus that offset and turns towards the target. It also eases the game
// time scale towards `targetTimeScale` (the slow motion at the end of a melee fight).

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace dojo {

class KameraScript : public platform::Cloneable<KameraScript, platform::Behaviour> {
  public:
    // The camera modes, stored as a 32-bit integer. Scoped, because the mode names `turn` and
    // `FrontCharacter` are also the names of a field and of an operation of this class.
    enum class Direction : std::int32_t {
        turn = 0,
        follow = 1,
        Death = 2,
        DeathProtect = 3,
        Earn = 4,
        Tutorial = 5,
        Shop = 6,
        Game2d = 7,
        menu = 8,
        ProtectToSword = 9,
        FrontCharacter = 10,
    };

    platform::Ref<platform::GameObject> araba;  // the figure the camera follows; authored
    float mesafe = 5.0f;                        // distance: the camera stands at target z - mesafe
    float yukseklik = 2.0f;                     // height: the camera stands at target y + yukseklik
    float yon = 10.0f;                          // side: the camera stands at target x + yon

  private:
    platform::Ref<platform::GameObject> tr;  // the moved transform: the camera's own object

  public:
    platform::Vec3 frontcharacter{0.0f};      // 2 m in front of the hero, set by FrontCharacter()
    Direction myDirection = Direction::turn;  // the current mode

    // The eased time scale. Public because the result screens reset it with the target.
    float timeScale = 1.0f;
    float targetTimeScale = 1.0f;  // the time scale to ease towards
    float heightY = 0.0f;          // height above the target that some modes aim at; authored

    // Declared with the scene; they take no part in the camera's motion.
    bool turn = false;
    float followTime = 0.0f;
    float rotTime = 0.0f;
    float angularSpeed = 0.0f;
    platform::Vec3 initialOffset{0.0f};
    platform::Vec3 currentOffset{0.0f};

    // Mode operations.
    /// The menu view: places the camera at once and resets the time scale to 1.
    void SetMenu();
    /// The fight view of Normal and battle fights; resets the time scale to 1.
    void followCamera();
    /// The high view over the guarded sword.
    void ProtectToSwordCamera();
    /// Draws back over the hero after an enemy reached him.
    void DeathCamera();
    /// Closes in on the sword after an enemy reached it.
    void DeathProtectCamera();
    /// The belt award view.
    void EarnCamera();
    /// The weapon screen view.
    void ShopCamera();
    void Game2dCamera();
    void tutorialCamera();
    /// Holds the camera where it is; logs an error when no target is set.
    void turncamera();
    /// Aims from a point 2 m in front of the hero.
    void FrontCharacter();

    // Time operations.
    /// Starts the end-of-fight slow motion and closes in; the mode is unchanged.
    void SetEnd();
    /// Ends any slow motion: the time scale is 1 again.
    void SetTime();

  protected:
    void on_first_frame() override;
    void on_physics_step() override;

  private:
    void set_mode(Direction mode, float distance, float height, float side);
    void reset_time_scale();
    // The point the camera aims to stand at for a target at `target`.
    platform::Vec3 offset_point(platform::Vec3 target) const;
    void move_to(platform::Vec3 aim, float t);
    void turn_towards(platform::Vec3 point, float t);
    void turn_to(platform::Quat rotation, float t);
};

}  // namespace dojo
