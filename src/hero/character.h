#pragma once
// The hero's strike window and the resolution of what its triggers touch.
//
// The hero carries two triggers:
//   - a body trigger on the hero's root (with the root's kinematic body): its enters reach
//     on_trigger_enter here and resolve only the pickups (arena pieces, heal);
//   - a sword trigger in front of the hero (`swordTrigger`), on its own object with its own
//     kinematic body and a HeroSwordContact, which hands its enters to OnSwordTriggerEnter:
//     they resolve the pickups and, while the strike window is open, the enemy hits.
// Move() switches the sword trigger on (off and on again, so enemies already in reach report a
// fresh enter) and the closing window switches it off.

#include <cstdint>
#include <string_view>

#include "melee/redirector.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace dojo {

class enemyMovement;

class Character : public platform::Cloneable<Character, platform::Behaviour> {
  public:
    // Scoped, because its Move would clash with the operation Move().
    enum class Direction : std::int32_t {
        Move = 0,  // the strike window is open
        Stop = 1,  // idle
    };

    Direction myDirection = Direction::Stop;
    float wait = 0.0f;     // cool-down left after a strike window, seconds
    float waitVal = 0.0f;  // cool-down given to `wait` when a window closes, seconds
    platform::Ref<platform::GameObject> messageContent;  // speech bubble; authored
    platform::Ref<platform::GameObject> indicator;       // tap indicator; may be absent
    platform::Ref<platform::MeshRenderer> indicatorMat;  // authored; not used
    platform::Ref<Redirector> root;  // the hero's melee parts: health and health bar; authored
    platform::RoutineHandle waitAnimCoroutine;       // not used
    platform::Ref<platform::Collider> swordTrigger;  // the trigger in front of the hero

    /// Opens the strike window for 0.3 s (the tap handlers call it).
    void Move();
    /// The strike-window routine: cancels the window started before it, waits `waitTime` game
    /// seconds, then closes the window.
    platform::Routine WaitAndPrint(float waitTime);
    /// Freezes the hero's animation for `someParameter` game seconds (animation events).
    platform::Routine AnimPause(float someParameter);
    /// Shows the tap indicator in a Normal fight without the boss display (animation events).
    void OpenIndicator(float time);
    /// Hides the tap indicator if there is one.
    void CloseIndicator();

    /// A collider entered the sword trigger (HeroSwordContact calls this).
    void OnSwordTriggerEnter(platform::Collider& other);

  protected:
    void on_first_frame() override;
    void on_update() override;
    /// A collider entered the body trigger.
    void on_trigger_enter(platform::Collider& other) override;

  private:
    // Resolves one entering collider; enemy kinds count only from the sword during a window.
    void Resolve(platform::Collider& other, bool fromSword);
    // The sword hits on the enemy kinds; each returns after the kill check.
    void HitEnemy(platform::GameObject& enemyObject, enemyMovement& enemy, std::string_view kind);
    void PickUpPiece(platform::GameObject& piece);
    void PickUpHeal(platform::GameObject& heal);
    // Kills the hero's tweens and the manager's strike sequence, as every sword hit does.
    void StopStrikeTweens();
    // Ends the window at the next frame, so the hero may strike again from then on.
    void CloseWindowOnHit();
    void SetSwordTrigger(bool on);

    platform::RoutineHandle waitCoroutine;  // the strike-window routine last started
};

}  // namespace dojo
