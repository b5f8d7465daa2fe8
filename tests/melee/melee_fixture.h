#pragma once
// A melee arena on top of the game scene: physics (no gravity, so bodies stay where they are
// put) and animation modules, the damage-number service, a hit-effect template, the mission
// manager, the camera director, the ring coordinator, and a builder of melee characters. A
// character is a root with its body, collider, ragdoll blender, animation controller, link
// record, hit controller and fighter or enemy controller, a "Ragdoll" child holding a torso and
// a leg (only the torso can be hurt) and a striking hand, and its health bar.

#include <memory>
#include <string>

#include "../game/game_fixture.h"
#include "../shipped_camera_spots.h"
#include "camera/camera_director.h"
#include "melee/enemy_ring.h"
#include "melee/health_bars.h"
#include "melee/hit_controller.h"
#include "melee/melee_enemy.h"
#include "melee/melee_hero.h"
#include "melee/melee_links.h"
#include "melee/striking_limb.h"
#include "missions/mission_manager.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/controller_json.h"
#include "platform/math/math.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/damage_numbers.h"
#include "platform/ui/image.h"

namespace dojo::testing {

// Idle, two swings that chain on a press, death and revival, a locomotion loop.
inline constexpr const char* kMeleeControllerJson = R"({
  "parameters": [
    {"name": "attack", "type": "trigger"},
    {"name": "reviveUp", "type": "trigger"},
    {"name": "velocity", "type": "float"},
    {"name": "direction", "type": "float"},
    {"name": "side", "type": "bool"},
    {"name": "run", "type": "bool"},
    {"name": "number", "type": "int"},
    {"name": "dead", "type": "bool"}
  ],
  "layers": [{
    "name": "Base",
    "default_state": "Default",
    "states": [
      {"name": "Default", "length": 1.0, "loop": true},
      {"name": "Attack1", "tag": "attack", "length": 2.0},
      {"name": "Attack2", "tag": "attack", "length": 2.0},
      {"name": "dead", "length": 1.0},
      {"name": "Walk", "length": 1.0, "loop": true, "locomotion": true}
    ],
    "transitions": [
      {"from_any_state": true, "to": "dead",
       "conditions": [{"parameter": "dead", "mode": "If"}]},
      {"from": "dead", "to": "Default",
       "conditions": [{"parameter": "reviveUp", "mode": "If"}]},
      {"from": "Default", "to": "Attack1",
       "conditions": [{"parameter": "attack", "mode": "If"}]},
      {"from": "Attack1", "to": "Attack2",
       "conditions": [{"parameter": "attack", "mode": "If"}]},
      {"from": "Attack2", "to": "Attack1",
       "conditions": [{"parameter": "attack", "mode": "If"}]},
      {"from": "Attack1", "to": "Default", "exit_time": 1.0},
      {"from": "Attack2", "to": "Default", "exit_time": 1.0},
      {"from": "Default", "to": "Walk",
       "conditions": [{"parameter": "velocity", "mode": "Greater", "threshold": 0.01}]},
      {"from": "Walk", "to": "Default",
       "conditions": [{"parameter": "velocity", "mode": "Less", "threshold": 0.01}]}
    ]
  }]
})";

// One built character and the parts a test reaches for.
struct Melee {
    platform::GameObject* root = nullptr;
    platform::GameObject* rig = nullptr;    // "Ragdoll"
    platform::GameObject* torso = nullptr;  // listed in body_parts
    platform::GameObject* leg = nullptr;    // not listed
    platform::GameObject* hand = nullptr;   // carries the Hand
    platform::GameObject* head = nullptr;
    platform::GameObject* bar_object = nullptr;
    platform::Vec3 hand_rest{0.0f};  // the hand's local position at rest
    platform::Animator* animator = nullptr;
    platform::RigidBody* body = nullptr;
    platform::Collider* collider = nullptr;
    platform::RagdollBlender* blender = nullptr;
    MeleeLinks* link = nullptr;
    HitController* hit = nullptr;
    HealthBars* bar = nullptr;
    platform::Image* slider = nullptr;
    platform::Image* white = nullptr;
    MeleeHero* fighter = nullptr;
    MeleeEnemy* enemy = nullptr;
    platform::MeshRenderer* mesh = nullptr;
};

class MeleeTest : public GameTest {
  protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        GameTest::SetUp();
        scene_.add_module<platform::AnimationSystem>(scene_);
        world_ = &scene_.add_module<platform::PhysicsWorld>(scene_);
        world_->set_gravity({0.0f, 0.0f, 0.0f});
        auto loaded = platform::load_controller_json(kMeleeControllerJson, "melee fixture");
        ASSERT_TRUE(loaded) << loaded.error();
        controller_ = std::make_shared<const platform::AnimatorControllerDesc>(std::move(*loaded));

        damage_ = &scene_.create("DamageNumbers").add_component<platform::DamageNumbers>();
        particle_ = &scene_.create_template("HitParticle");

        platform::GameObject& missions = scene_.create("MissionManager");
        missions.set_active(false);
        auto& mm = missions.add_component<MissionManager>();
        mm.row_container = &scene_.create("MissionContent");
        mm.heading_text = &scene_.create("MissionName").add_component<platform::Text>();
        mm.stage_caption = &scene_.create("StageName").add_component<platform::Text>();
        missions.set_active(true);

        platform::GameObject& camera = scene_.create("MainCamera");
        camera.set_tag("MainCamera");
        camera_ = &camera.add_component<CameraDirector>();
        camera_->spots = shipped_director_spots();
        manager_->camera_director = camera_;

        platform::GameObject& ring = scene_.create("Ring");
        ring.set_active(false);
        ring_ = &ring.add_component<EnemyRing>();
        manager_->enemy_ring = ring_;
    }

    void TearDown() override {
        // Every hook ran clean: a fault caught at the hook boundary would only show in the log.
        if (expect_clean_log_) {
            for (const auto& line : log_->lines()) {
                EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
            }
        }
        GameTest::TearDown();
    }

    // A character at `at` turned by `yaw` degrees. The hero is tagged "Player" and gets the
    // fighter, the others "Enemy" and an enemy controller; the hero becomes the ring's target.
    Melee make(const std::string& name, bool hero, platform::Vec3 at, float yaw = 0.0f) {
        Melee m;
        m.root = &scene_.create(name);
        m.root->set_active(false);
        m.root->set_tag(hero ? "Player" : "Enemy");
        m.root->transform().set_position(at);
        m.root->transform().set_euler_angles({0.0f, yaw, 0.0f});
        m.animator = &m.root->add_component<platform::Animator>(controller_);
        m.body = &m.root->add_component<platform::RigidBody>();
        m.body->set_mass(1000.0f);
        m.body->set_freeze_rotation(true);
        m.collider =
            &m.root->add_component<platform::BoxCollider>(platform::Vec3(0.5f, 0.2f, 0.5f));
        m.collider->set_center({0.0f, 0.1f, 0.0f});
        m.blender = &m.root->add_component<platform::RagdollBlender>();

        m.rig = &scene_.create("Ragdoll", m.root);
        m.torso = &add_part("torso", *m.rig, {0.0f, 1.0f, 0.0f});
        m.torso->add_component<platform::BoxCollider>(platform::Vec3(0.4f, 0.6f, 0.3f));
        m.leg = &add_part("leg", *m.rig, {0.0f, 0.5f, 0.0f});
        m.leg->add_component<platform::BoxCollider>(platform::Vec3(0.2f, 0.35f, 0.2f));
        m.hand_rest = {0.45f, 1.2f, 0.3f};
        m.hand = &add_part("hand", *m.rig, m.hand_rest);
        m.hand->add_component<platform::SphereCollider>(0.08f);
        m.head = &scene_.create("head", m.root);
        m.head->transform().set_local_position({0.0f, 1.6f, 0.0f});
        m.mesh =
            &scene_.create("mesh", m.root)
                 .add_component<platform::MeshRenderer>(platform::MeshShape::Capsule, shared_skin_);

        m.bar_object = &scene_.create("HealthBar", m.root);
        m.bar = &m.bar_object->add_component<HealthBars>();
        m.slider = &scene_.create("slider", m.bar_object).add_component<platform::Image>();
        m.white = &scene_.create("white", m.bar_object).add_component<platform::Image>();
        m.bar->health_bar = m.slider;
        m.bar->trailing_bar = m.white;
        m.bar->experience_bar =
            hero ? &scene_.create("exp", m.bar_object).add_component<platform::Image>()
                 : exp_of_enemies_;

        m.link = &m.root->add_component<MeleeLinks>();
        m.hit = &m.root->add_component<HitController>();
        m.hit->body_parts = {m.torso};
        m.hit->head = m.head;
        m.hit->hit_effect = particle_;
        m.hit->limbs = {m.hand};
        m.hit->damage_numbers = damage_;
        m.hit->mesh_renderers = {m.mesh};
        m.hit->links = m.link;
        m.bar->hit_controller = m.hit;
        if (hero) {
            m.fighter = &m.root->add_component<MeleeHero>();
            m.fighter->ragdoll = m.rig;
            m.link->hero = m.fighter;
            manager_->hero_fighter = m.fighter;
            manager_->hero_root = m.root;
            camera_->follow_target = m.root;
            ring_->hero_body = m.root;
            ring_->hero_head = m.head;
            ring_->game_object().set_active(true);
        } else {
            m.enemy = &m.root->add_component<MeleeEnemy>();
            m.link->enemy = m.enemy;
        }
        m.link->hit_controller = m.hit;
        m.link->ragdoll_blender = m.blender;
        m.link->health_bars = m.bar;
        m.hand->add_component<StrikingLimb>().striker_links = m.link;
        m.root->set_active(true);
        // The characters' own bodies do not push their own parts.
        for (platform::GameObject* part : {m.torso, m.leg, m.hand})
            world_->ignore_collision(*m.body, *part->get_component<platform::RigidBody>());
        return m;
    }

    platform::GameObject& add_part(const std::string& name, platform::GameObject& rig,
                                   platform::Vec3 local) {
        platform::GameObject& o = scene_.create(name, &rig);
        o.transform().set_local_position(local);
        o.add_component<platform::RigidBody>().set_mass(5.0f);
        return o;
    }

    // Puts the striker's hand into `part` and runs two physics steps.
    void strike(Melee& striker, platform::GameObject& part) {
        striker.hand->transform().set_position(part.transform().position());
        frames(2, kStep);
    }
    // Takes the hand back to rest, out of every contact.
    void withdraw(Melee& striker) {
        striker.hand->transform().set_local_position(striker.hand_rest);
        frames(2, kStep);
    }
    // Opens a swing by the hero: the fight runs and the attack state plays.
    void swing(Melee& hero) {
        GameManager::fight_running = true;
        hero.fighter->attack();
        frames(2, kStep);
        ASSERT_TRUE(hero.fighter->attacking) << hero.animator->current_state(0).name;
    }

    bool expect_clean_log_ = true;
    platform::PhysicsWorld* world_ = nullptr;
    std::shared_ptr<const platform::AnimatorControllerDesc> controller_;
    platform::DamageNumbers* damage_ = nullptr;
    platform::GameObject* particle_ = nullptr;
    CameraDirector* camera_ = nullptr;
    EnemyRing* ring_ = nullptr;
    platform::MaterialRef shared_skin_ = platform::make_material("skin", {1, 1, 1, 1});
    platform::Image* exp_of_enemies_ = &scene_.create("EnemyExp").add_component<platform::Image>();
};

}  // namespace dojo::testing
