#pragma once
// The hero's strike window and the resolution of what its triggers touch.
//
// The hero carries two triggers:
//   - a body trigger on the hero's root (with the root's kinematic body): its enters reach
//     on_trigger_enter here and resolve only the pickups (arena pieces, heal);
//   - a sword trigger in front of the hero (`sword_trigger`), on its own object with its own
//     kinematic body and a HeroSwordContact, which hands its enters to on_sword_trigger_enter:
//     they resolve the pickups and, while the strike window is open, the enemy hits.
// Move() switches the sword trigger on (off and on again, so enemies already in reach report a
// fresh enter) and the closing window switches it off.

#include <cstdint>
#include <string_view>

#include "melee/melee_links.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace dojo {

class TapEnemy;

class HeroStrike : public platform::Cloneable<HeroStrike, platform::Behaviour> {
  public:
    // Scoped, because its Move would clash with the operation Move().
    enum class State : std::int32_t {
        Striking = 0,  // the strike window is open
        Idle = 1,      // idle
    };

    State strike_state = State::Idle;
    float cooldown_left = 0.0f;    // cool-down left after a strike window, seconds
    float cooldown_length = 0.0f;  // cool-down given to `wait` when a window closes, seconds
    platform::Ref<platform::GameObject> speech_bubble;         // speech bubble; authored
    platform::Ref<platform::GameObject> indicator;             // tap indicator; may be absent
    platform::Ref<platform::MeshRenderer> indicator_renderer;  // authored; not used
    platform::Ref<MeleeLinks>
        melee_links;  // the hero's melee parts: health and health bar; authored
    platform::RoutineHandle anim_pause_routine;       // not used
    platform::Ref<platform::Collider> sword_trigger;  // the trigger in front of the hero

    /// Opens the strike window for 0.3 s (the tap handlers call it).
    void open_strike_window();
    /// The strike-window routine: cancels the window started before it, waits `waitTime` game
    /// seconds, then closes the window.
    platform::Routine run_strike_window(float wait_time);
    /// Freezes the hero's animation for `someParameter` game seconds (animation events).
    platform::Routine pause_animation(float some_parameter);
    /// Shows the tap indicator in a Normal fight without the boss display (animation events).
    void show_indicator(float time);
    /// Hides the tap indicator if there is one.
    void hide_indicator();

    /// A collider entered the sword trigger (HeroSwordContact calls this).
    void on_sword_trigger_enter(platform::Collider& other);

  protected:
    void on_first_frame() override;
    void on_update() override;
    /// A collider entered the body trigger.
    void on_trigger_enter(platform::Collider& other) override;

  private:
    // Resolves one entering collider; enemy kinds count only from the sword during a window.
    void resolve_contact(platform::Collider& other, bool from_sword);
    // The sword hits on the enemy kinds; each returns after the kill check.
    void hit_enemy(platform::GameObject& enemy_object, TapEnemy& enemy, std::string_view kind);
    void pick_up_piece(platform::GameObject& piece);
    void pick_up_heal(platform::GameObject& heal);
    // Kills the hero's tweens and the manager's strike sequence, as every sword hit does.
    void stop_strike_tweens();
    // Ends the window at the next frame, so the hero may strike again from then on.
    void close_window_on_hit();
    void set_sword_trigger(bool on);

    platform::RoutineHandle strike_window_routine_;  // the strike-window routine last started
};

}  // namespace dojo
