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

class HeroTapDriver : public platform::Cloneable<HeroTapDriver, platform::Behaviour> {
  public:
    enum State : std::int32_t {
        Striking = 0,
        Idle = 1,
    };

    platform::Ref<platform::Animator> animator;  // takes the death and revive triggers; authored

  private:
    platform::Ref<platform::GameObject> default_camera_;  // the main camera's transform
    platform::Vec3 camera_reset_position_{0.0f};          // its position on the first frame
    platform::Quat camera_reset_rotation_ =
        platform::identity_rotation();                      // its rotation on the first frame
    platform::Ref<platform::GameObject> camera_;            // the object tagged "MainCamera"
    platform::Ref<platform::GameObject> player_fighter_;    // the object tagged "Player"
    [[maybe_unused]] platform::Vec3 start_position_{0.0f};  // not used
    [[maybe_unused]] platform::Vec3 end_position_{0.0f};    // not used

  public:
    State strike_state = Idle;
    platform::Ref<platform::GameObject>
        cooldown_bar;              // its material's "_Fillpercentage" is the bar
    bool dead = false;             // the death trigger was sent, no revive since
    float cooldown_left = 0.0f;    // seconds left on the wait bar; authored
    float cooldown_length = 0.0f;  // the wait bar's full length; authored

  private:
    platform::Sequence sequence_;  // not filled

  public:
    platform::Ref<platform::GameObject> speech_bubble;  // speech bubble; authored

  private:
    std::vector<platform::Vec3> start_positions_;  // not used
    std::vector<platform::Vec3> end_positions_;    // not used

  public:
    /// Sends the death trigger once until the next Revive (animation events).
    void die();
    /// Sends the revive trigger once after a Dead (animation events).
    void revive();
    /// Waits `waitTime` game seconds, then refills `wait` and stays Stop (no game caller).
    platform::Routine run_strike_window(float wait_time);

  protected:
    void on_first_frame() override;
    void on_update() override;
    void on_trigger_stay(platform::Collider& other) override;
    void on_trigger_enter(platform::Collider& other) override;

  private:
    void count_down_rage();
};

}  // namespace dojo
