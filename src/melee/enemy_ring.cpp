/*
 * Keeps one shared record per enemy and turns the list into roles: one attacker that goes for the
 * hero, the others spread on a circle around him. add_enemy and remove_enemy change the list and
 * then call form_ring, which leaves the roles alone while an attacker is still listed. on_update
 * turns the roles into permissions and move targets, so a new role reaches its enemy on the next
 * update. hero_body must be set before enemies are added, since forming reads its position.
 */
#include "melee/enemy_ring.h"

#include <cmath>

#include "melee/melee_links.h"
#include "platform/math/math.h"
#include "platform/math/portable_math.h"
#include "platform/math/random.h"

namespace dojo {

namespace {
constexpr float kAttackRadius = 2.0f;   // the attacker's approach point
constexpr float kWaitingRadius = 5.0f;  // the ring the others wait on
}  // namespace

bool EnemyRing::is_alive(const EnemyRecord& record) {
    return record.enemy && !record.enemy->is_dead();
}

// Angle 0 points along world +z and 90 along +x. The hero's position is read on each call, so
// targets built from it move with him.
platform::Vec3 EnemyRing::ring_point(float radius, float degrees) const {
    const float a = glm::radians(degrees);
    return hero_body->transform().position() +
           radius * platform::Vec3(platform::math::sin(a), 0.0f, platform::math::cos(a));
}

void EnemyRing::on_first_frame() {
    hero_hit_controller = hero_body->get_component<HitController>();
}

void EnemyRing::add_enemy(int i, platform::GameObject& enemy) {
    (void)i;
    auto record = std::make_shared<EnemyRecord>();
    enemies.push_back(record);
    MeleeEnemy& controller = *enemy.get_component<MeleeLinks>()->enemy;
    controller.record = record;
    controller.ring = this;
    controller.hero_head = hero_head;
    controller.hero_body = hero_body;
    // Both references must be filled before form_ring, which tests enemy for life and measures
    // distances from root. A newcomer that arrives while an attacker is listed keeps slot -1 until
    // the next forming.
    record->enemy = controller;
    record->root = controller.game_object();
    form_ring();
}

void EnemyRing::remove_enemy(MeleeEnemy& enemy) {
    std::erase_if(enemies,
                  [&](const std::shared_ptr<EnemyRecord>& e) { return e->enemy.get() == &enemy; });
    form_ring();
}

void EnemyRing::form_ring() {
    // The ring re-forms only once no attacker is left.
    for (const auto& e : enemies)
        if (e->attacker) return;
    if (enemies.empty()) return;

    max_attackers = 1;
    attack_angle = platform::Random::global().range(0.0f, 360.0f);
    for (const auto& e : enemies) {
        e->attacker = false;
        e->slot = -1;
        if (e->enemy) e->enemy->may_attack = false;
    }

    // The attacker: the live enemy nearest to its approach point (the later one on a tie).
    for (int i = 0; i < max_attackers; ++i) {
        const platform::Vec3 p =
            ring_point(kAttackRadius, attack_angle + i * 360.0f / max_attackers);
        std::shared_ptr<EnemyRecord> chosen = enemies.front();
        for (const auto& e : enemies) {
            if (e->slot != -1 || !is_alive(*e)) continue;
            if (platform::math::distance(e->root->transform().position(), p) <=
                platform::math::distance(chosen->root->transform().position(), p))
                chosen = e;
        }
        chosen->attacker = true;
        chosen->slot = i;
    }

    // Waiting slots are list positions; each goes to the nearest free enemy.
    const int n = static_cast<int>(enemies.size());
    for (int k = 0; k < n; ++k) {
        const EnemyRecord& at_k = *enemies[k];
        if (at_k.attacker || !is_alive(at_k)) continue;
        // The step depends on the list size without the attacker: with four enemies it is 360 / 3
        // = 120 degrees, so k = 1 stands at 120.
        const platform::Vec3 q = ring_point(kWaitingRadius, k * 360.0f / (n - max_attackers));
        std::shared_ptr<EnemyRecord> nearest;
        for (const auto& e : enemies) {
            if (e->attacker || !is_alive(*e) || e->slot != -1) continue;
            if (!nearest || platform::math::distance(e->root->transform().position(), q) <=
                                platform::math::distance(nearest->root->transform().position(), q))
                nearest = e;
        }
        if (nearest) nearest->slot = k;
    }
}

void EnemyRing::stop_enemies() {
    for (const auto& e : enemies) {
        if (e->enemy) {
            e->enemy->animator->set_float("velocity", 0.0f);
            e->enemy->may_attack = false;
        }
        e->attacker = false;
        e->slot = -1;
    }
}

void EnemyRing::reset() {
    // Controllers hold their own shared pointer, so a record can outlive this list. With the list
    // empty no attacker blocks form_ring, and the next add_enemy forms a new ring.
    enemies = std::vector<std::shared_ptr<EnemyRecord>>();
}

void EnemyRing::on_update() {
    // Attack permissions, not while the hero is dead.
    if (attack_timer > 0.0f) {
        attack_timer -= time().delta_time();
    } else {
        // Permissions come before the move targets because the attacker's target below depends on
        // may_attack.
        if (!hero_hit_controller->is_dead())
            for (const auto& e : enemies)
                if (e->enemy) e->enemy->may_attack = e->attacker && is_alive(*e);
        attack_timer = 0.0f;
    }

    // Move targets.
    const int n = static_cast<int>(enemies.size());
    for (const auto& e : enemies) {
        if (!is_alive(*e)) continue;
        MeleeEnemy& c = *e->enemy;
        if (!e->attacker) {
            // Slot -1 counts as 0. For a single enemy whose role stop_enemies has cleared this is
            // 0 / 0, and the resulting NaN is replaced by 0.
            float angle = std::max(e->slot, 0) * 360.0f / static_cast<float>(n - max_attackers);
            if (std::isnan(angle)) angle = 0.0f;
            c.move_target = ring_point(kWaitingRadius, angle);
        } else if (c.may_attack) {
            c.move_target = hero_body->transform().position();
        } else {
            c.move_target =
                ring_point(kAttackRadius, attack_angle + e->slot * 360.0f / max_attackers);
        }
    }
}

}  // namespace dojo
