#pragma once
// The game scene of GameTest made ready for a tap fight: input, physics without gravity, the
// mission manager with a two-level catalogue, the main camera with the camera director, the
// hero "Male" with its Character, animation controller and its sword's trail, the hero's melee
// fighter on its own object (ragdoll part, body, health and experience bars), the ring
// coordinator, three ordinary enemy templates (tap enemies with a tappable "protectEnemy" child),
// one melee enemy template, a boss template per level, the "sword" resource and the arena
// centre. Nothing has stepped yet.

#include <memory>
#include <string>
#include <vector>

#include "../shipped_camera_spots.h"
#include "enemies/tap_enemy.h"
#include "game/hud.h"
#include "game_fixture.h"
#include "hero/hero_strike.h"
#include "melee/enemy_ring.h"
#include "melee/health_bars.h"
#include "melee/hit_controller.h"
#include "melee/melee_enemy.h"
#include "melee/melee_hero.h"
#include "melee/melee_links.h"
#include "missions/mission_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/controller_builder.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ragdoll_blender.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/blade_trail.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"

namespace dojo::testing {

// Every parameter the hero, the fighter and the enemies of these tests are driven with.
inline std::shared_ptr<const platform::AnimatorControllerDesc> fight_controller() {
    platform::ControllerBuilder b;
    for (const char* t : {"Attack1Trigger", "Attack2Trigger", "AttackKick1Trigger", "halfJumpLand",
                          "reviveUp", "attack"})
        b.trigger(t);
    for (const char* f : {"velocity", "direction"}) b.float_parameter(f);
    for (const char* f : {"Moving", "dead", "side"}) b.bool_parameter(f);
    b.int_parameter("number");
    b.layer("Base").state("Default", 1.0f).looping();
    auto built = b.build("fight controller");
    return built ? std::make_shared<const platform::AnimatorControllerDesc>(std::move(*built))
                 : nullptr;
}

class FightTest : public GameTest {
  protected:
    static constexpr int kStageTwoPoint = 700;  // the score stage 2 of level 0 asks for
    static constexpr int kScreenWidth = 1080;

    void SetUp() override {
        GameTest::SetUp();
        input_ = &scene_.add_module<platform::Input>(scene_);
        physics_ = &scene_.add_module<platform::PhysicsWorld>(scene_);
        physics_->set_gravity(platform::vec3::zero);
        controller_ = fight_controller();
        ASSERT_TRUE(controller_);

        build_missions();
        build_camera();
        build_hero();
        build_fighter();
        build_ring();
        build_enemy_templates();

        sword_ = &scene_.create_template("sword");
        center_ = &scene_.create("Center");
        manager_->arena_center = center_;
        environment_->generate_arena(0);
    }

    void build_missions() {
        platform::GameObject& object = scene_.create("MissionManager");
        object.set_active(false);
        missions_ = &object.add_component<MissionManager>();
        missions_->row_container = &scene_.create("MissionContent");
        missions_->heading_text = &scene_.create("MissionName").add_component<platform::Text>();
        missions_->stage_caption = &scene_.create("StageName").add_component<platform::Text>();
        for (int stages : {3, 2}) {
            LevelEntry level;
            for (int i = 0; i < stages; ++i) {
                StageEntry stage;
                stage.stage_number = i + 1;
                stage.fight_points = 100 * (i + 5);  // stage 2 of level 0: 700
                level.stages.push_back(stage);
            }
            missions_->catalogue.levels.push_back(level);
        }
        object.set_active(true);
    }

    void build_camera() {
        camera_ = &scene_.create("Main Camera");
        camera_->set_tag("MainCamera");
        camera_->add_component<platform::Camera>();
        director_ = &camera_->add_component<CameraDirector>();
        director_->spots = shipped_director_spots();
        director_->follow_target = hero_;
        manager_->camera_director = director_;
    }

    // Enemies of a Normal fight walk at the object named "Male".
    void build_hero() {
        hero_->set_name("Male");
        hero_anim_ = &hero_->add_component<platform::Animator>(controller_);
        character_ = &hero_->add_component<HeroStrike>();
        manager_->hero_contacts = character_;
        manager_->hero_animator = hero_anim_;
        sword_trail_ = &scene_.create("Katana", hero_).add_component<platform::BladeTrail>();
        manager_->sword_trail = sword_trail_;
    }

    // The hero's melee fighter: a kinematic body, one ragdoll part under "Ragdoll", its health
    // and experience bars.
    void build_fighter() {
        fighter_object_ = &scene_.create("HeroFighter");
        fighter_object_->set_active(false);
        fighter_object_->set_tag("Player");
        ragdoll_ = &scene_.create("Ragdoll", fighter_object_);
        ragdoll_part_ = &scene_.create("Spine", ragdoll_);
        ragdoll_part_->transform().set_local_position({0.0f, 1.0f, 0.0f});
        ragdoll_part_->add_component<platform::BoxCollider>(platform::Vec3(0.3f));
        ragdoll_part_->add_component<platform::RigidBody>();
        fighter_object_->add_component<platform::BoxCollider>(platform::Vec3(0.5f));
        fighter_object_->add_component<platform::RigidBody>().set_is_kinematic(true);
        fighter_object_->add_component<platform::RagdollBlender>();
        fighter_object_->add_component<platform::Animator>(controller_);
        bar_ = &fighter_object_->add_component<HealthBars>();
        bar_->health_bar =
            &scene_.create("Slider", fighter_object_).add_component<platform::Image>();
        bar_->trailing_bar =
            &scene_.create("White", fighter_object_).add_component<platform::Image>();
        bar_->experience_bar =
            &scene_.create("Exp", fighter_object_).add_component<platform::Image>();
        auto& link = fighter_object_->add_component<MeleeLinks>();
        fighter_hit_ = &fighter_object_->add_component<HitController>();
        fighter_ = &fighter_object_->add_component<MeleeHero>();
        fighter_->ragdoll = ragdoll_;
        bar_->hit_controller = fighter_hit_;
        link.hit_controller = fighter_hit_;
        link.hero = fighter_;
        link.health_bars = bar_;
        fighter_hit_->links = &link;
        fighter_object_->set_active(true);
        manager_->hero_fighter = fighter_;
    }

    void build_ring() {
        platform::GameObject& ring = scene_.create("Ring");
        ring.set_active(false);
        ring_ = &ring.add_component<EnemyRing>();
        ring_->hero_body = fighter_object_;
        ring_->hero_head = fighter_object_;
        ring.set_active(true);
        manager_->enemy_ring = ring_;
    }

    void build_enemy_templates() {
        for (const char* kind : {"nullenemy", "nullenemy2", "nullenemy3"}) {
            platform::GameObject& t = scene_.create_template(std::string("Enemy-") + kind);
            auto& em = t.add_component<TapEnemy>();
            em.animator = &t.add_component<platform::Animator>(controller_);
            platform::GameObject& trigger = scene_.create("Trigger", &t);
            trigger.set_tag(kind);
            em.hit_object = &trigger;
            em.indicator = &scene_.create("Indicator", &t);
            platform::GameObject& click = scene_.create("Click", &t);
            click.set_tag("protectEnemy");
            click
                .add_component<platform::BoxCollider>(platform::Vec3(1.0f, 2.0f, 1.0f),
                                                      platform::Vec3(0.0f, 1.0f, 0.0f))
                .set_is_trigger(true);
            em.tap_target = &click;
            manager_->enemy_templates.push_back(&t);
        }
        melee_enemy_ = &melee_template("MeleeEnemy");
        for (int level = 0; level < 2; ++level)
            manager_->boss_templates.push_back(&melee_template("Boss" + std::to_string(level)));
    }

    // A melee enemy: body, link record, hit controller, enemy controller, health bar.
    platform::GameObject& melee_template(const std::string& name) {
        platform::GameObject& t = scene_.create_template(name);
        t.set_tag("Enemy");
        t.add_component<platform::BoxCollider>(platform::Vec3(0.5f));
        t.add_component<platform::RigidBody>().set_is_kinematic(true);
        t.add_component<platform::RagdollBlender>();
        t.add_component<platform::Animator>(controller_);
        auto& bar = t.add_component<HealthBars>();
        bar.health_bar = &scene_.create("Slider", &t).add_component<platform::Image>();
        bar.trailing_bar = &scene_.create("White", &t).add_component<platform::Image>();
        auto& link = t.add_component<MeleeLinks>();
        auto& hit = t.add_component<HitController>();
        auto& controller = t.add_component<MeleeEnemy>();
        bar.hit_controller = &hit;
        link.hit_controller = &hit;
        link.enemy = &controller;
        link.health_bars = &bar;
        hit.links = &link;
        return t;
    }

    // Nothing of the fight may fail quietly: the engine logs what a hook or routine threw.
    void TearDown() override {
        EXPECT_EQ(log_->count(platform::LogLevel::Error), 0) << error_lines();
        GameTest::TearDown();
    }
    std::string error_lines() const {
        std::string out;
        for (const auto& line : log_->lines())
            if (line.level == platform::LogLevel::Error) out += line.text + "\n";
        return out;
    }

    // A touch that begins in the next frame at `pixels`; the frame is run.
    void tap(platform::Vec2 pixels) {
        input_->queue_touch_down(7, pixels);
        frames(1);
    }
    // Ends the touch begun by Tap, in its own frame.
    void release(platform::Vec2 pixels) {
        input_->queue_touch_up(7, pixels);
        frames(1);
    }

    // Live enemies of the fight: the container's children that stay past this frame.
    std::vector<platform::GameObject*> live_enemies() const { return live_children(*enemies_); }

    platform::Input* input_ = nullptr;
    platform::PhysicsWorld* physics_ = nullptr;
    std::shared_ptr<const platform::AnimatorControllerDesc> controller_;
    MissionManager* missions_ = nullptr;
    platform::GameObject* camera_ = nullptr;
    CameraDirector* director_ = nullptr;
    platform::Animator* hero_anim_ = nullptr;
    HeroStrike* character_ = nullptr;
    platform::BladeTrail* sword_trail_ = nullptr;
    platform::GameObject* fighter_object_ = nullptr;
    platform::GameObject* ragdoll_ = nullptr;
    platform::GameObject* ragdoll_part_ = nullptr;
    HealthBars* bar_ = nullptr;
    HitController* fighter_hit_ = nullptr;
    MeleeHero* fighter_ = nullptr;
    EnemyRing* ring_ = nullptr;
    platform::GameObject* melee_enemy_ = nullptr;
    platform::GameObject* sword_ = nullptr;
    platform::GameObject* center_ = nullptr;
};

}  // namespace dojo::testing
