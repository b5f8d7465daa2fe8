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

class EnemyController;
class HitController;

class EnemyCollectiveController
    : public platform::Cloneable<EnemyCollectiveController, platform::Behaviour> {
  public:
    // One registered enemy. Shared with the enemy's controller, which holds its own record.
    struct Enemy {
        platform::Ref<EnemyController> controller;
        platform::Ref<platform::GameObject> tr;  // the enemy's root
        int number = -1;                         // its ring slot; -1 for none
        bool current = false;                    // it is the attacker
    };

    std::vector<std::shared_ptr<Enemy>> enemies;       // in registration order
    platform::Ref<platform::GameObject> enemyPrefab;   // authored; not read
    int enemiesCount = 20;                             // not read
    platform::Ref<platform::GameObject> targetBody;    // the hero's root (authored)
    platform::Ref<platform::GameObject> targetHead;    // the hero's head (authored)
    platform::Ref<HitController> targetHitController;  // on targetBody, found on the first frame
    int maxCurrentEnemies = 5;  // attackers at a time: 5 until the ring first forms, then 1
    float rotation = 0.0f;      // degrees: the attacker's approach angle, drawn at each forming
    float attackTimer = 0.0f;   // seconds before permissions are refreshed; nothing raises it

    /// Registers a spawned enemy (its root carries a Redirector with enemyController set);
    /// `i` has no effect.
    void AddEnemy(int i, platform::GameObject& enemy);
    /// Drops every record of `enemy`, then re-forms the ring if no attacker is left.
    void RemoveEnemy(EnemyController& enemy);
    /// Forms the ring anew, unless an attacker is still registered or there is no enemy.
    void NewEnemiesCircle();
    /// Clears every role and stops the walking animation.
    void StopEnemies();
    /// Drops every record; the enemies themselves are left alone.
    void Reset();

  protected:
    void on_first_frame() override;
    void on_update() override;

  private:
    // targetBody's position + radius x (sin a, 0, cos a), a in degrees.
    platform::Vec3 RingPoint(float radius, float degrees) const;
    static bool Alive(const Enemy& record);
};

}  // namespace dojo

#include "melee/enemy_controller.h"
#include "melee/hit_controller.h"
