#pragma once
// Health, hits, death and revival of one melee character. It sits on the character's root; the
// striking limbs' Hand behaviours report their contacts here, and the striker remembers whom the
// current swing has already hurt, so that one swing hurts each victim at most once.

#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/math/vec.h"
#include "platform/physics/collider.h"
#include "platform/physics/ragdoll_blender.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/damage_numbers.h"

namespace dojo {

class CharController;
class Redirector;

class HitController : public platform::Cloneable<HitController, platform::Behaviour> {
  public:
    std::vector<platform::Ref<platform::GameObject>> hitBodyParts;  // parts a hit must touch
    platform::Ref<platform::GameObject> head;                // look target of the hero's focus
    platform::Ref<platform::GameObject> hitParticle;         // template spawned at each hit point
    std::vector<platform::Ref<platform::GameObject>> hands;  // the striking limbs; not read
    bool canDie = false;  // the last hit brought health to 0 or below
    // Found on the same object when created.
    platform::Ref<CharController> charController;
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::RigidBody> rb;
    platform::Ref<platform::Collider> col;
    platform::Ref<platform::RagdollBlender> ragdollBlender;
    std::vector<platform::Ref<HitController>> hitTargets;  // hurt by the current swing
    bool dead = false;       // dead, or dodging: neither gives nor takes hits
    float deadTimer = 0.0f;  // set to deadTime at death and dodge; nothing counts it down
    float deadTime = 2.0f;   // seconds
    int health = 0;          // may go below 0
    int totalHealth = 0;     // health at the last SetHealth
    platform::Ref<platform::DamageNumbers> damagePro;                  // shows each hit's damage
    std::vector<platform::Ref<platform::MeshRenderer>> meshRenderers;  // faded at death
    std::vector<platform::Ref<platform::MeshRenderer>> skinnedMeshRenderers;  // faded at death
    platform::Ref<Redirector> root;  // the character's link record (authored)

    /// Sets health and totalHealth and shows the full bar at once.
    void SetHealth(int _health);
    /// True while this character's swing may still hurt `targetHitController`.
    bool CanHitThisTarget(const HitController& targetHitController) const;
    /// Called on the victim: `go` the touched body part, `point` the contact point (world),
    /// `impulse` the limb's velocity (metres per second), `handObj` the limb, `playerObject` the
    /// striker's root. True when the hit counted.
    bool TakeHit(platform::GameObject& go, platform::Vec3 point, platform::Vec3 impulse,
                 platform::GameObject& handObj, platform::GameObject& playerObject);
    /// The striker records a victim of its current swing.
    void GiveHit(HitController& targetHitController);
    /// Opens a new swing: nobody has been hit by it yet.
    void Attack();
    /// Ragdoll, dead animation, body frozen; an enemy also leaves the ring and fades away.
    void Die();
    /// Back on its feet with full health; with `boss` the facing and kinematic state are kept.
    void Revive(bool boss);
    bool IsDead() const { return dead; }
    /// Untouchable for 1 s of game time.
    platform::Routine Dodge();

  protected:
    void on_created() override;

  private:
    bool IsHero() const;
    // Greys the character out, fades it, then destroys it.
    platform::Routine ChangeDeadColor();
};

}  // namespace dojo

#include "melee/char_controller.h"
#include "melee/redirector.h"
