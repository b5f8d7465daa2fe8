/*
 * Shares out roles among the registered enemies and, on each update, turns every live enemy's role
 * into the point it walks to. NewEnemiesCircle draws an approach angle, picks the attacker and
 * numbers the waiting slots; on_update then refreshes the attack permission and writes
 * moveTargetPosition, which EnemyController reads. Roles hold as long as some record is marked
 * current, so adding or removing an enemy changes them only when there is no attacker. All points
 * are measured from targetBody, so the ring follows the hero as he moves.
 */
#include "melee/enemy_collective_controller.h"

#include <cmath>

#include "melee/redirector.h"
#include "platform/math/math.h"
#include "platform/math/random.h"

namespace dojo {

namespace {
constexpr float kAttackRadius = 2.0f;   // the attacker's approach point
constexpr float kWaitingRadius = 5.0f;  // the ring the others wait on
}  // namespace

bool EnemyCollectiveController::Alive(const Enemy& record) {
    return record.controller && !record.controller->IsDead();
}

platform::Vec3 EnemyCollectiveController::RingPoint(float radius, float degrees) const {
    // Angle 0 points along +z and 90 along +x, so radius 5 at 90 degrees adds (5, 0, 0); the
    // height is the hero's own.
    const float a = glm::radians(degrees);
    return targetBody->transform().position() +
           radius * platform::Vec3(std::sin(a), 0.0f, std::cos(a));
}

void EnemyCollectiveController::on_first_frame() {
    targetHitController = targetBody->get_component<HitController>();
}

void EnemyCollectiveController::AddEnemy(int i, platform::GameObject& enemy) {
    (void)i;
    // The list and the controller share this one record, so a role given here is seen by both.
    auto record = std::make_shared<Enemy>();
    enemies.push_back(record);
    EnemyController& controller = *enemy.get_component<Redirector>()->enemyController;
    controller.enemyData = record;
    controller.collectiveController = this;
    controller.targetHead = targetHead;
    controller.targetBody = targetBody;
    record->controller = controller;
    record->tr = controller.game_object();
    // If an attacker exists this returns at once; the newcomer keeps slot -1, and on_update sends
    // it to angle 0 until the ring re-forms.
    NewEnemiesCircle();
}

void EnemyCollectiveController::RemoveEnemy(EnemyController& enemy) {
    std::erase_if(enemies,
                  [&](const std::shared_ptr<Enemy>& e) { return e->controller.get() == &enemy; });
    // Removing the attacker takes the only current record out of the list, which lets another
    // enemy be chosen.
    NewEnemiesCircle();
}

void EnemyCollectiveController::NewEnemiesCircle() {
    // 1. The ring re-forms only once no attacker is left.
    for (const auto& e : enemies)
        if (e->current) return;
    if (enemies.empty()) return;

    // 2-3.
    maxCurrentEnemies = 1;
    // A fresh angle at each forming varies the side from which the attacker comes.
    rotation = platform::Random::global().range(0.0f, 360.0f);
    // Old roles go first, because the choices below accept only enemies whose number is -1.
    for (const auto& e : enemies) {
        e->current = false;
        e->number = -1;
        if (e->controller) e->controller->isAttackState = false;
    }

    // 4. The attacker: the live enemy nearest to its approach point (the later one on a tie).
    for (int i = 0; i < maxCurrentEnemies; ++i) {
        const platform::Vec3 p =
            RingPoint(kAttackRadius, rotation + i * 360.0f / maxCurrentEnemies);
        std::shared_ptr<Enemy> chosen = enemies.front();
        for (const auto& e : enemies) {
            if (e->number != -1 || !Alive(*e)) continue;
            if (platform::math::distance(e->tr->transform().position(), p) <=
                platform::math::distance(chosen->tr->transform().position(), p))
                chosen = e;
        }
        // This marks the role only; permission to strike comes from on_update.
        chosen->current = true;
        chosen->number = i;
    }

    // 5. Waiting slots are list positions; each goes to the nearest free enemy.
    const int n = static_cast<int>(enemies.size());
    for (int k = 0; k < n; ++k) {
        const Enemy& at_k = *enemies[k];
        if (at_k.current || !Alive(at_k)) continue;
        // The attacker is left out of the divisor: five enemies give steps of 360 / 4 = 90
        // degrees, so slot 1 lies at 90.
        const platform::Vec3 q = RingPoint(kWaitingRadius, k * 360.0f / (n - maxCurrentEnemies));
        std::shared_ptr<Enemy> nearest;
        for (const auto& e : enemies) {
            if (e->current || !Alive(*e) || e->number != -1) continue;
            if (!nearest || platform::math::distance(e->tr->transform().position(), q) <=
                                platform::math::distance(nearest->tr->transform().position(), q))
                nearest = e;
        }
        // The number taken is the slot k, not the enemy's own list position, and having it bars
        // the enemy from later slots.
        if (nearest) nearest->number = k;
    }
}

void EnemyCollectiveController::StopEnemies() {
    for (const auto& e : enemies) {
        if (e->controller) {
            // Once the fight is over the enemy's own update returns before writing "velocity", so
            // the last walking value would otherwise remain.
            e->controller->animator->set_float("velocity", 0.0f);
            e->controller->isAttackState = false;
        }
        e->current = false;
        e->number = -1;
    }
}

void EnemyCollectiveController::Reset() {
    // Only the list's shares are released; a record lives on while its controller holds it.
    enemies = std::vector<std::shared_ptr<Enemy>>();
}

void EnemyCollectiveController::on_update() {
    // 1. Attack permissions, not while the hero is dead.
    if (attackTimer > 0.0f) {
        attackTimer -= time().delta_time();
    } else {
        // While the hero is dead the permissions keep their last values instead of being renewed.
        if (!targetHitController->IsDead())
            for (const auto& e : enemies)
                if (e->controller) e->controller->isAttackState = e->current && Alive(*e);
        attackTimer = 0.0f;
    }

    // 2. Move targets.
    const int n = static_cast<int>(enemies.size());
    for (const auto& e : enemies) {
        if (!Alive(*e)) continue;
        EnemyController& c = *e->controller;
        if (!e->current) {
            // Slot -1 counts as 0 here, giving angle 0 whenever there is someone to divide by.
            float angle =
                std::max(e->number, 0) * 360.0f / static_cast<float>(n - maxCurrentEnemies);
            // A lone enemy without a role, as after StopEnemies, gives 0 / 0, which is NaN and
            // would spoil the position.
            if (std::isnan(angle)) angle = 0.0f;
            c.moveTargetPosition = RingPoint(kWaitingRadius, angle);
        } else if (c.isAttackState) {
            c.moveTargetPosition = targetBody->transform().position();
        } else {
            // Without permission the attacker halts at its approach point, 2 units from the hero,
            // instead of closing in.
            c.moveTargetPosition =
                RingPoint(kAttackRadius, rotation + e->number * 360.0f / maxCurrentEnemies);
        }
    }
}

}  // namespace dojo
