#pragma once
// The link record on a melee character's root: ties its controllers, ragdoll and health bar
// together so that a contact on any body part can reach them.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/ragdoll_blender.h"

namespace dojo {

class FighterController;
class EnemyController;
class HitController;
class ProgressBarHealth;

class Redirector : public platform::Cloneable<Redirector, platform::Behaviour> {
  public:
    // All authored.
    platform::Ref<FighterController> fighterController;  // set on the hero
    platform::Ref<EnemyController> enemyController;      // set on enemies
    platform::Ref<HitController> hitController;
    platform::Ref<platform::RagdollBlender> ragdollBlender;
    platform::Ref<ProgressBarHealth> progressBarHealth;
};

}  // namespace dojo

// The classes referred to above, completed here so that every includer sees them whole.
#include "melee/enemy_controller.h"
#include "melee/fighter_controller.h"
#include "melee/hit_controller.h"
#include "melee/progress_bar_health.h"
