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

class MeleeCharacter;
class MeleeLinks;

class HitController : public platform::Cloneable<HitController, platform::Behaviour> {
  public:
    std::vector<platform::Ref<platform::GameObject>> body_parts;  // parts a hit must touch
    platform::Ref<platform::GameObject> head;                     // look target of the hero's focus
    platform::Ref<platform::GameObject> hit_effect;          // template spawned at each hit point
    std::vector<platform::Ref<platform::GameObject>> limbs;  // the striking limbs; not read
    bool lethal_hit = false;  // the last hit brought health to 0 or below
    // Found on the same object when created.
    platform::Ref<MeleeCharacter> character;
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::RigidBody> rigid_body;
    platform::Ref<platform::Collider> collider;
    platform::Ref<platform::RagdollBlender> ragdoll_blender;
    std::vector<platform::Ref<HitController>> hurt_this_swing;  // hurt by the current swing
    bool dead = false;          // dead, or dodging: neither gives nor takes hits
    float dead_timer = 0.0f;    // set to dead_seconds at death and dodge; nothing counts it down
    float dead_seconds = 2.0f;  // seconds
    int health = 0;             // may go below 0
    int max_health = 0;         // health at the last set_health
    platform::Ref<platform::DamageNumbers> damage_numbers;              // shows each hit's damage
    std::vector<platform::Ref<platform::MeshRenderer>> mesh_renderers;  // faded at death
    std::vector<platform::Ref<platform::MeshRenderer>> skinned_mesh_renderers;  // faded at death
    platform::Ref<MeleeLinks> links;  // the character's link record (authored)

    /// Sets health and max_health and shows the full bar at once.
    void set_health(int full_health);
    /// True while this character's swing may still hurt `hero_hit_controller`.
    bool can_hit(const HitController& target_hit_controller) const;
    /// Called on the victim: `go` the touched body part, `point` the contact point (world),
    /// `impulse` the limb's velocity (metres per second), `handObj` the limb, `playerObject` the
    /// striker's root. True when the hit counted.
    bool take_hit(platform::GameObject& go, platform::Vec3 point, platform::Vec3 impulse,
                  platform::GameObject& hand_obj, platform::GameObject& player_object);
    /// The striker records a victim of its current swing.
    void record_victim(HitController& target_hit_controller);
    /// Opens a new swing: nobody has been hit by it yet.
    void start_swing();
    /// Ragdoll, dead animation, body frozen; an enemy also leaves the ring and fades away.
    void die();
    /// Back on its feet with full health; with `boss` the facing and kinematic state are kept.
    void revive(bool boss);
    bool is_dead() const { return dead; }
    /// Untouchable for 1 s of game time.
    platform::Routine dodge();

  protected:
    void on_created() override;

  private:
    bool is_hero() const;
    // Greys the character out, fades it, then destroys it.
    platform::Routine fade_out_dead();
};

}  // namespace dojo

#include "melee/melee_character.h"
#include "melee/melee_links.h"
