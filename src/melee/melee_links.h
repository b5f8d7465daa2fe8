#pragma once
// The link record on a melee character's root: ties its controllers, ragdoll and health bar
// together so that a contact on any body part can reach them.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/ragdoll_blender.h"

namespace dojo {

class MeleeHero;
class MeleeEnemy;
class HitController;
class HealthBars;

class MeleeLinks : public platform::Cloneable<MeleeLinks, platform::Behaviour> {
  public:
    // All authored.
    platform::Ref<MeleeHero> hero;    // set on the hero
    platform::Ref<MeleeEnemy> enemy;  // set on enemies
    platform::Ref<HitController> hit_controller;
    platform::Ref<platform::RagdollBlender> ragdoll_blender;
    platform::Ref<HealthBars> health_bars;
};

}  // namespace dojo

// The classes referred to above, completed here so that every includer sees them whole.
#include "melee/health_bars.h"
#include "melee/hit_controller.h"
#include "melee/melee_enemy.h"
#include "melee/melee_hero.h"
