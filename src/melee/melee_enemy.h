#pragma once
// One melee enemy: turns the ring coordinator's wish into animation parameters, faces the hero,
// swings when it stands at him, and on its death pays the hero and re-forms the ring. The boss
// is one with is_boss set; its death wins the level.

#include <memory>
#include <vector>

#include "melee/enemy_ring.h"
#include "melee/melee_character.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/physics/rigid_body.h"

namespace dojo {

class HitController;

class MeleeEnemy : public platform::Cloneable<MeleeEnemy, MeleeCharacter> {
  public:
    platform::Ref<platform::GameObject> hero_head;  // the hero's head, given at registration
    platform::Ref<platform::GameObject> hero_body;  // the hero's root, given at registration
    bool head_look = false;                         // head look-at is on (authored)
    std::vector<platform::Ref<platform::GameObject>> targets;  // authored; not read
    platform::Vec3 move_target{0.0f};                // where the coordinator wants the enemy
    platform::Vec3 input_direction{0.0f};            // move_target minus the body's position
    float walk_strength = 0.0f;                      // walking strength 0..1 for the animation
    platform::Ref<platform::RigidBody> rigid_body;   // found on the first frame
    platform::Ref<platform::Animator> animator;      // found on the first frame
    platform::Ref<HitController> hit_controller;     // found on the first frame or first is_dead
    platform::Ref<EnemyRing> ring;                   // set at registration
    bool is_boss = false;                            // the level boss (authored)
    std::shared_ptr<EnemyRing::EnemyRecord> record;  // its record
    bool running = false;                            // running (far from the hero)
    bool may_attack = false;                         // the coordinator lets it go for the hero
    float swing_delay = 0.0f;                        // seconds before its next swing

    /// The dead flag of its hit controller.
    bool is_dead();
    /// The damage the enemy takes from one hit.
    int hit_damage();
    /// A random pause before a swing, 0.1..0.3 s.
    float random_swing_delay();
    /// Sets move_target; `attack` has no effect.
    void set_move_target(platform::Vec3 pos, bool attack);
    void set_ring(const platform::Ref<EnemyRing>& enemy_ring);
    /// Pays the kill (or wins the level for the boss) and re-forms the ring.
    void die() override;

  protected:
    void on_first_frame() override;
    void on_update() override;
    void on_after_update() override;

  private:
    void point_head(int layer);
    bool fight_running() const;
};

}  // namespace dojo

#include "melee/hit_controller.h"
