#pragma once
// The game scene of GameTest with real physics, a main camera carrying the camera director, and
// what the boss introduction screen needs: a melee hero (ragdoll parts under its first child,
// body, link record, hit controller, two behaviours of its own, one of them already off) and
// one boss template per level, each a melee character with a first child and a body.

#include <string>
#include <vector>

#include "../game/game_fixture.h"
#include "../shipped_camera_spots.h"
#include "camera/camera_director.h"
#include "game/screen_states.h"
#include "melee/boss_intro_screen.h"
#include "melee/hit_controller.h"
#include "melee/melee_links.h"
#include "platform/core/behaviour.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace dojo::testing {

// A behaviour of the hero's root standing for the ones the screen switches off and back on.
class HeroScript : public platform::Cloneable<HeroScript, platform::Behaviour> {};

class ScreensTest : public GameTest {
  protected:
    static constexpr int kLevels = 3;

    void SetUp() override {
        GameTest::SetUp();
        scene_.add_module<platform::PhysicsWorld>(scene_);

        platform::GameObject& camera = scene_.create("Main Camera");
        camera.set_tag("MainCamera");
        director_ = &camera.add_component<CameraDirector>();
        director_->spots = shipped_director_spots();

        build_hero();
        for (int level = 0; level < kLevels; ++level)
            manager_->boss_templates.push_back(
                &build_character_template("Boss" + std::to_string(level)));

        stage_ = &scene_.create("Stage");
        hero_spot_ = &scene_.create("HeroSpot", stage_);
        hero_spot_->transform().set_local_position({-1.5f, 0.25f, 4.0f});
        hero_spot_->transform().set_local_euler_angles({0.0f, 120.0f, 0.0f});
        // Turned, so that the spot's local angles differ from its world ones.
        stage_->transform().set_position({0.0f, 0.0f, 10.0f});
        stage_->transform().set_euler_angles({0.0f, 30.0f, 0.0f});
        boss_spot_ = &scene_.create("BossSpot", stage_);
        boss_spot_->transform().set_local_position({1.5f, 0.0f, 4.0f});

        boss_screen_ = &screens_[kBossIntroduction]->add_component<BossIntroScreen>();
        boss_screen_->hero_stand = hero_spot_;
        boss_screen_->boss_stand = boss_spot_;
        boss_screen_->hero_root = hero_;
    }

    // The hero of GameTest gains a ragdoll: two parts with bodies under its first child (the
    // pelvis), a body on the root, the link record and hit controller, and two scripts.
    void build_hero() {
        for (const char* name : {"thigh", "spine"}) {
            platform::GameObject& part = scene_.create(name, pelvis_);
            part.add_component<platform::BoxCollider>();
            parts_.push_back(&part.add_component<platform::RigidBody>());
        }
        hero_->add_component<platform::BoxCollider>();
        hero_body_ = &hero_->add_component<platform::RigidBody>();
        auto& redirector = hero_->add_component<MeleeLinks>();
        hero_hit_ = &hero_->add_component<HitController>();
        redirector.hit_controller = hero_hit_;
        hero_hit_->links = &redirector;
        hero_script_ = &hero_->add_component<HeroScript>();
        hero_off_script_ = &hero_->add_component<HeroScript>();
        hero_off_script_->set_enabled(false);
        hero_->transform().set_local_scale(platform::Vec3(0.8f));
        hero_->transform().set_position({2.0f, 0.0f, -3.0f});
    }

    platform::GameObject& build_character_template(const std::string& name) {
        platform::GameObject& root = scene_.create_template(name);
        root.set_tag("Enemy");
        root.transform().set_local_scale(platform::Vec3(2.0f));
        platform::GameObject& ragdoll = scene_.create("Ragdoll", &root);
        platform::GameObject& part = scene_.create("spine", &ragdoll);
        part.add_component<platform::BoxCollider>();
        part.add_component<platform::RigidBody>();
        root.add_component<platform::BoxCollider>();
        root.add_component<platform::RigidBody>();
        auto& redirector = root.add_component<MeleeLinks>();
        auto& hit = root.add_component<HitController>();
        redirector.hit_controller = &hit;
        hit.links = &redirector;
        root.add_component<HeroScript>();
        return root;
    }

    void open_boss_screen() { main_state_->change_state(kBossIntroduction); }

    // The models shown under the boss spot that stay past this frame.
    std::vector<platform::GameObject*> shown() const { return live_children(*boss_spot_); }

    static void expect_near(platform::Vec3 actual, platform::Vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    }

    CameraDirector* director_ = nullptr;
    std::vector<platform::RigidBody*> parts_;
    platform::RigidBody* hero_body_ = nullptr;
    HitController* hero_hit_ = nullptr;
    HeroScript* hero_script_ = nullptr;
    HeroScript* hero_off_script_ = nullptr;
    platform::GameObject* stage_ = nullptr;
    platform::GameObject* hero_spot_ = nullptr;
    platform::GameObject* boss_spot_ = nullptr;
    BossIntroScreen* boss_screen_ = nullptr;
};

}  // namespace dojo::testing
