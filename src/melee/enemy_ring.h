#pragma once
// The ring coordinator of the melee enemies: keeps the live enemies, lets one of them attack the
// hero and places the others on a ring around him, where they wait and watch.

#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace dojo {

class MeleeEnemy;
class HitController;

class EnemyRing : public platform::Cloneable<EnemyRing, platform::Behaviour> {
  public:
    // One registered enemy. Shared with the enemy's controller, which holds its own record.
    struct EnemyRecord {
        platform::Ref<MeleeEnemy> enemy;
        platform::Ref<platform::GameObject> root;  // the enemy's root
        int slot = -1;                             // its ring slot; -1 for none
        bool attacker = false;                     // it is the attacker
    };

    std::vector<std::shared_ptr<EnemyRecord>> enemies;   // in registration order
    platform::Ref<platform::GameObject> enemy_template;  // authored; not read
    int enemy_count = 20;                                // not read
    platform::Ref<platform::GameObject> hero_body;       // the hero's root (authored)
    platform::Ref<platform::GameObject> hero_head;       // the hero's head (authored)
    platform::Ref<HitController> hero_hit_controller;    // on hero_body, found on the first frame
    int max_attackers = 5;      // attackers at a time: 5 until the ring first forms, then 1
    float attack_angle = 0.0f;  // degrees: the attacker's approach angle, drawn at each forming
    float attack_timer = 0.0f;  // seconds before permissions are refreshed; nothing raises it

    /// Registers a spawned enemy (its root carries a Redirector with enemyController set);
    /// `i` has no effect.
    void add_enemy(int i, platform::GameObject& enemy);
    /// Drops every record of `enemy`, then re-forms the ring if no attacker is left.
    void remove_enemy(MeleeEnemy& enemy);
    /// Forms the ring anew, unless an attacker is still registered or there is no enemy.
    void form_ring();
    /// Clears every role and stops the walking animation.
    void stop_enemies();
    /// Drops every record; the enemies themselves are left alone.
    void reset();

  protected:
    void on_first_frame() override;
    void on_update() override;

  private:
    // hero_body's position + radius x (sin a, 0, cos a), a in degrees.
    platform::Vec3 ring_point(float radius, float degrees) const;
    static bool is_alive(const EnemyRecord& record);
};

}  // namespace dojo

#include "melee/hit_controller.h"
#include "melee/melee_enemy.h"
