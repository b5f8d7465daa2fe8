/*
 * Sets the stage in a fixed order and lets tests drive it one physics step at a time. SetUp makes
 * the physics world and one animation controller that the animators share, then the hero, the
 * reward objects and the enemy templates, and ends with one frame. A test then places enemies or
 * pieces, lets steps() run the contacts, and reads back health, coins and animation parameters.
 * Sword and body are separate triggers, so an object's position decides which of them reports it.
 * Derived fixtures have to call this SetUp before they use the members it fills.
 */
#pragma once
// A tap fight scene, headless, with real physics: the game scene of the mission tests plus the
// hero "Male" (kinematic body with its body trigger, a sword trigger in front of it on its own
// kinematic body, the Character, an animation controller, and its melee parts for health), the
// coin spawner with a world coin template, the main camera, an arena, and enemy templates of
// every kind with their trigger child, indicator and ragdoll. The hero faces +z.

#include <map>
#include <memory>
#include <string>

#include "../missions/missions_fixture.h"
#include "../shipped_camera_spots.h"
#include "arena/explosion.h"
#include "camera/camera_director.h"
#include "enemies/tap_enemy.h"
#include "hero/hero_strike.h"
#include "hero/hero_sword_contact.h"
#include "melee/melee_links.h"
#include "missions/belt_award_screen.h"
#include "platform/anim/animator.h"
#include "platform/anim/controller_builder.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/tween/object_tweens.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/image.h"
#include "rewards/coin_flight.h"
#include "rewards/coin_spawner.h"

namespace dojo::testing {

// The single state has no transitions, so nothing in the controller uses up a trigger and a test
// can read it afterwards with get_bool. The result is null when the build fails, and SetUp stops
// there.
inline std::shared_ptr<const platform::AnimatorControllerDesc> tap_fight_controller() {
    platform::ControllerBuilder b;
    b.bool_parameter("Moving");
    for (const char* t : {"halfJumpLand", "GetHit2Trigger", "BlockTrigger", "AttackKick2Trigger",
                          "Death1Trigger", "ReviveTrigger", "Attack1Trigger"})
        b.trigger(t);
    b.layer("Base").state("Idle", 1.0f).looping();
    auto built = b.build("tap fight controller");
    return built ? std::make_shared<const platform::AnimatorControllerDesc>(std::move(*built))
                 : nullptr;
}

class TapFightTest : public MissionsTest {
  protected:
    // steps() uses this as its frame length, so that one frame holds one physics step. Times in
    // the tests are counts of it: 0.3 s is 15 steps.
    static constexpr float kStep = 0.02f;  // the physics step

    void SetUp() override {
        MissionsTest::SetUp();
        physics_ = &scene_.add_module<platform::PhysicsWorld>(scene_);
        // Dynamic bodies, such as the ragdoll's spine, would otherwise fall while a test runs.
        physics_->set_gravity(platform::vec3::zero);
        controller_ = tap_fight_controller();
        ASSERT_TRUE(controller_);

        build_hero();
        build_rewards();
        build_enemy_templates();
        environment_->generate_arena(0);
        // The frame comes after all the builders, so that components find their links set when
        // their first frame runs.
        frames(1);
    }

    void build_hero() {
        hero_->set_name("Male");
        hero_->add_component<platform::RigidBody>().set_is_kinematic(true);
        hero_->add_component<platform::CapsuleCollider>(0.5f, 2.0f, 1, platform::Vec3(0, 1, 0))
            .set_is_trigger(true);
        hero_anim_ = &hero_->add_component<platform::Animator>(controller_);

        sword_ = &scene_.create("SwordTrigger", hero_);
        // The box spans z = 0.5 to 1.7 and the body capsule ends at 0.5, so the two triggers meet
        // without overlapping. in_reach() puts an enemy's box at 0.8 to 1.8, within the sword's
        // and clear of the body. Changing one of these sizes changes what the tests can call in
        // reach.
        sword_->transform().set_local_position({0.0f, 1.0f, 1.1f});
        // A body of its own keeps the sword's contacts apart from those of the hero's body
        // trigger.
        sword_->add_component<platform::RigidBody>().set_is_kinematic(true);
        sword_collider_ = &sword_->add_component<platform::BoxCollider>(platform::Vec3(1.2f));
        sword_collider_->set_is_trigger(true);
        sword_->add_component<HeroSwordContact>();

        // The hero's melee parts, where its health and health bar live.
        platform::GameObject& fighter = scene_.create("HeroFighter");
        hit_ = &fighter.add_component<HitController>();
        bar_ = &fighter.add_component<HealthBars>();
        bar_->health_bar = &scene_.create("Slider", &fighter).add_component<platform::Image>();
        bar_->trailing_bar = &scene_.create("White", &fighter).add_component<platform::Image>();
        bar_->hit_controller = hit_;
        // HeroStrike reaches the hero's health through these links, since the health sits on a
        // separate object.
        redirector_ = &fighter.add_component<MeleeLinks>();
        redirector_->hit_controller = hit_;
        redirector_->health_bars = bar_;

        character_ = &hero_->add_component<HeroStrike>();
        character_->sword_trigger = sword_collider_;
        character_->melee_links = redirector_;
        character_->indicator = &scene_.create("HeroIndicator", hero_);
        manager_->hero_contacts = character_;
        manager_->hero_animator = hero_anim_;
    }

    void build_rewards() {
        camera_ = &scene_.create("Camera");
        camera_->set_tag("MainCamera");
        camera_->transform().set_position({0.0f, 4.0f, -8.0f});
        director_ = &camera_->add_component<CameraDirector>();
        director_->spots = shipped_director_spots();
        director_->follow_target = hero_;

        belt_award_ = &screens_[4]->add_component<BeltAwardScreen>();
        belt_award_->pelvis = pelvis_;
        // Walks over the addresses of the three fields, so that each gets an object of its own.
        for (auto* field : {&belt_award_->ok_button, &belt_award_->background, &belt_award_->shine})
            *field = &scene_.create("AwardPart", screens_[4]);

        // coins_in_flight() counts by this name, so a new name here needs the same change there.
        coin_sprite_ = &scene_.create_template("CoinSprite");
        coin_sprite_->add_component<CoinFlight>();
        platform::GameObject& spawner = scene_.create("CoinSpawner");
        spawner_ = &spawner.add_component<CoinSpawner>();
        spawner_->world_coin = coin_sprite_;

        cube_ = &scene_.create_template("Cube");
    }

    void build_enemy_templates() {
        ragdoll_ = &scene_.create_template("EnemyRagdoll");
        platform::GameObject& hips = scene_.create("Hips", ragdoll_);
        platform::GameObject& spine = scene_.create("Spine", &hips);
        spine.add_component<platform::RigidBody>().set_mass(70.0f);
        spine.add_component<platform::BoxCollider>(platform::Vec3(0.4f));
        // The tag goes on the trigger child and TapEnemy on the root, so a contact has to be
        // traced from the collider up to the enemy.
        for (const char* kind : {"nullenemy", "nullenemy2", "nullenemy3", "boss"}) {
            platform::GameObject& t = scene_.create_template(std::string("Enemy-") + kind);
            auto& em = t.add_component<TapEnemy>();
            em.animator = &t.add_component<platform::Animator>(controller_);
            platform::GameObject& trigger = scene_.create("Trigger", &t);
            trigger.set_tag(kind);
            trigger
                .add_component<platform::BoxCollider>(platform::Vec3(1.0f, 2.0f, 1.0f),
                                                      platform::Vec3(0.0f, 1.0f, 0.0f))
                .set_is_trigger(true);
            em.hit_object = &trigger;
            em.indicator = &scene_.create("Indicator", &t);
            em.ragdoll_template = ragdoll_;
            templates_[kind] = &t;
        }
    }

    // A copy of the enemy template of `kind` at `position`, in the enemy container.
    TapEnemy& spawn_enemy(const std::string& kind, platform::Vec3 position, int health = 0) {
        // at() throws for a kind that has no template. With the default health of 0 the first hit
        // kills, so a test that looks at an enemy after a hit passes a higher value.
        platform::GameObject& copy =
            scene_.spawn(*templates_.at(kind), position, platform::identity_rotation(), enemies_);
        auto& em = *copy.get_component<TapEnemy>();
        em.health = health;
        return em;
    }
    // Where an enemy stands in reach of the sword but outside the hero's body trigger.
    static platform::Vec3 in_reach(float x = 0.0f) { return {x, 0.0f, 1.3f}; }

    // An arena piece with its Explosion, touching the hero's body trigger.
    platform::GameObject& add_piece(const std::string& tag, platform::Vec3 position) {
        platform::GameObject& piece = scene_.create("Piece");
        piece.set_tag(tag);
        piece.transform().set_position(position);
        piece.add_component<platform::BoxCollider>(platform::Vec3(0.6f)).set_is_trigger(true);
        piece.add_component<Explosion>().cube_template = cube_;
        return piece;
    }

    // Runs frames of exactly one physics step each.
    void steps(int n) { frames(n, kStep); }

    // Only roots are searched, and sprites already marked for destruction are left out because
    // they stay in the scene until the frame ends.
    int coins_in_flight() const {
        int n = 0;
        for (platform::GameObject* root : scene_.roots())
            if (root->name() == "CoinSprite" && !root->destroy_pending()) ++n;
        return n;
    }

    // The scene owns the objects and components behind these pointers; the builders fill them in
    // during SetUp.
    platform::PhysicsWorld* physics_ = nullptr;
    std::shared_ptr<const platform::AnimatorControllerDesc> controller_;
    platform::Animator* hero_anim_ = nullptr;
    platform::GameObject* sword_ = nullptr;
    platform::BoxCollider* sword_collider_ = nullptr;
    HitController* hit_ = nullptr;
    HealthBars* bar_ = nullptr;
    MeleeLinks* redirector_ = nullptr;
    HeroStrike* character_ = nullptr;
    platform::GameObject* camera_ = nullptr;
    CameraDirector* director_ = nullptr;
    BeltAwardScreen* belt_award_ = nullptr;
    platform::GameObject* coin_sprite_ = nullptr;
    CoinSpawner* spawner_ = nullptr;
    platform::GameObject* cube_ = nullptr;
    platform::GameObject* ragdoll_ = nullptr;
    std::map<std::string, platform::GameObject*> templates_;
};

}  // namespace dojo::testing
