#pragma once
// One melee enemy: turns the ring coordinator's wish into animation parameters, faces the hero,
// swings when it stands at him, and on its death pays the hero and re-forms the ring. The boss
// is one with isBoss set; its death wins the level.

#include <memory>
#include <vector>

#include "melee/char_controller.h"
#include "melee/enemy_collective_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/physics/rigid_body.h"

namespace dojo {

class HitController;

class EnemyController : public platform::Cloneable<EnemyController, CharController> {
  public:
    platform::Ref<platform::GameObject> targetHead;  // the hero's head, given at registration
    platform::Ref<platform::GameObject> targetBody;  // the hero's root, given at registration
    bool lookAt = false;                             // head look-at is on (authored)
    std::vector<platform::Ref<platform::GameObject>> targets;  // authored; not read
    platform::Vec3 moveTargetPosition{0.0f};     // where the coordinator wants the enemy
    platform::Vec3 inputDirection{0.0f};         // moveTargetPosition minus the body's position
    float inputVelocity = 0.0f;                  // walking strength 0..1 for the animation
    platform::Ref<platform::RigidBody> rb;       // found on the first frame
    platform::Ref<platform::Animator> animator;  // found on the first frame
    platform::Ref<HitController> hitController;  // found on the first frame or first IsDead
    platform::Ref<EnemyCollectiveController> collectiveController;  // set at registration
    bool isBoss = false;                                            // the level boss (authored)
    std::shared_ptr<EnemyCollectiveController::Enemy> enemyData;    // its record
    bool isRun = false;                                             // running (far from the hero)
    bool isAttackState = false;  // the coordinator lets it go for the hero
    float timeLeft = 0.0f;       // seconds before its next swing

    /// The dead flag of its hit controller.
    bool IsDead();
    /// The damage the enemy takes from one hit.
    int GetDamage();
    /// A random pause before a swing, 0.1..0.3 s.
    float GetRandomTime();
    /// Sets moveTargetPosition; `attack` has no effect.
    void SetMoveTarget(platform::Vec3 pos, bool attack);
    void SetEnemyCollectiveController(
        platform::Ref<EnemyCollectiveController> _collectiveController);
    /// Pays the kill (or wins the level for the boss) and re-forms the ring.
    void Die() override;

  protected:
    void on_first_frame() override;
    void on_update() override;
    void on_after_update() override;

  private:
    void OnAnimatorIk(int layer);
    bool FightRunning() const;
};

}  // namespace dojo

#include "melee/hit_controller.h"
