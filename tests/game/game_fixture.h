#pragma once
// A small game scene, headless: save store in memory, the local outside services, the progress
// store, adverts, the notification canvas, the main screen state machine with its 11 screens
// (all closed), the hero with a pelvis, the belt template with three materials, the arena
// generator with two arena templates, a pickup template and a 10 x 10 m safe area around the
// origin, and the game manager authored with all of them. Nothing has stepped yet, so a test can
// set stored progress before the first frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/advert_manager.h"
#include "arena/arena.h"
#include "arena/arena_generator.h"
#include "game/game_manager.h"
#include "game/notification_canvas.h"
#include "game/startup_opener.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/screen_state_machine.h"
#include "platform/log/event_log.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/local_address_opener.h"
#include "platform/services/local_advert_service.h"
#include "platform/services/local_push_service.h"
#include "platform/services/services_module.h"
#include "platform/store/key_value_store.h"
#include "platform/store/store_module.h"
#include "platform/ui/text.h"
#include "progress/progress_store.h"

namespace dojo::testing {

class GameTest : public ::testing::Test {
  protected:
    static constexpr int kScreens = 11;
    static constexpr float kHalfArea = 5.0f;  // the safe area spans -5..5 m in x and z
    static constexpr const char* kStorePage = "https://store.example/dojo-rush";

    void SetUp() override {
        platform::Log::add_sink(log_);
        platform::EventLog::capture_in_memory();
        ProgressStore::reset_for_new_program();
        GameManager::fight_running = false;
        platform::Random::global().seed(20240611u);

        scene_.add_module<platform::StoreModule>(*store_);
        platform::Services services = platform::Services::local(scene_);
        push_ = std::dynamic_pointer_cast<platform::LocalPushService>(services.push);
        opener_ = std::dynamic_pointer_cast<platform::LocalAddressOpener>(services.opener);
        adverts_ = std::dynamic_pointer_cast<platform::LocalAdvertService>(services.adverts);
        ASSERT_TRUE(push_ && opener_ && adverts_);
        scene_.add_module<platform::ServicesModule>(std::move(services));

        prefs_ = &scene_.create("PlayerPreferences").add_component<ProgressStore>();
        admob_ = &scene_.create("AdmobManager").add_component<AdvertManager>();
        admob_->interstitial_unit_id = "test-interstitial";

        platform::GameObject& dialog = scene_.create("DialogCanvas");
        dialog_ = &dialog.add_component<NotificationCanvas>();
        dialog_->notification_object = &scene_.create("NotifyGo", &dialog);
        notify_canvas_ = &scene_.create("NotifyCanvas", &dialog);
        dialog_->notification_container = notify_canvas_;

        platform::GameObject& main_state = scene_.create("MainState");
        main_state_ = &main_state.add_component<platform::ScreenStateMachine>();
        for (int i = 0; i < kScreens; ++i) {
            platform::GameObject& screen = scene_.create("Screen" + std::to_string(i), &main_state);
            screen.set_active(false);
            screens_.push_back(&screen);
        }

        hero_ = &scene_.create("Hero");
        pelvis_ = &scene_.create("pelvis", hero_);
        enemies_ = &scene_.create("Enemies");

        belt_ = &scene_.create_template("Belt");
        belt_->add_component<platform::MeshRenderer>(
            platform::MeshShape::Box, platform::make_material("belt template", {1, 1, 1, 1}));
        belt_->transform().set_local_position({0.0f, 7.0f, 0.0f});
        for (const char* name : {"white", "yellow", "orange"})
            belt_materials_.push_back(platform::make_material(name, {1, 1, 1, 1}));

        build_arena();

        platform::GameObject& tutorial = scene_.create("TutorialManager");
        tutorial_ = &tutorial.add_component<StartupOpener>();

        // The manager's fields are authored before it is created, as a scene's are.
        platform::GameObject& manager_object = scene_.create("Gamemanager");
        manager_object.set_active(false);
        manager_ = &manager_object.add_component<GameManager>();
        manager_->startup_opener = tutorial_;
        manager_->hero_body = hero_;
        manager_->hero_root = hero_;
        manager_->pelvis = pelvis_;
        manager_->belt_template = belt_;
        manager_->belt_materials = belt_materials_;
        manager_->screens = main_state_;
        manager_->enemy_container = enemies_;
        manager_->score_text = &scene_.create("ScoreText").add_component<platform::Text>();
        boss_panel_ = &scene_.create("BossHealthPanel");
        manager_->boss_health_panel = boss_panel_;
        manager_->boss_health_text =
            &scene_.create("BossHealthText").add_component<platform::Text>("12");
        manager_->advert_manager = admob_;
        manager_->store_page_address = kStorePage;
        manager_->battle_mode = true;  // the created hook must clear it
        manager_object.set_active(true);
    }

    void TearDown() override {
        platform::EventLog::close();
        platform::Log::remove_sink(log_);
    }

    // Two arena templates, each with its centre piece, off the origin so that placing a copy
    // at the container's origin shows; the pickup template; the four safe-area markers.
    void build_arena() {
        content_ = &scene_.create("EnvironmentContent");
        for (int i = 0; i < 2; ++i) {
            platform::GameObject& arena = scene_.create_template("Arena" + std::to_string(i));
            arena.transform().set_local_position({3.0f, 1.0f, -2.0f});
            auto& item = arena.add_component<Arena>();
            item.center_piece = &scene_.create("Center", &arena);
            arenas_.push_back(&arena);
        }
        heal_ = &scene_.create_template("Heal");
        heal_->set_tag("heal");

        platform::GameObject& environment = scene_.create("EnvironmentManager");
        environment_ = &environment.add_component<ArenaGenerator>();
        for (platform::GameObject* arena : arenas_) environment_->arena_templates.push_back(arena);
        environment_->arena_holder = content_;
        environment_->heal_pickup_template = heal_;
        environment_->safe_area_right = &scene_.create("right");
        environment_->safe_area_left = &scene_.create("left");
        environment_->safe_area_top = &scene_.create("top");
        environment_->safe_area_bottom = &scene_.create("bottom");
        set_safe_area({0.0f, 0.0f, 0.0f}, kHalfArea);
    }

    // Places the markers for a square safe area of half-width `half` metres around `middle`.
    void set_safe_area(platform::Vec3 middle, float half) {
        environment_->safe_area_right->transform().set_position(middle +
                                                                platform::Vec3(-half, 0, 0));
        environment_->safe_area_left->transform().set_position(middle + platform::Vec3(half, 0, 0));
        environment_->safe_area_top->transform().set_position(middle + platform::Vec3(0, 0, -half));
        environment_->safe_area_bottom->transform().set_position(middle +
                                                                 platform::Vec3(0, 0, half));
    }

    void frames(int n, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) scene_.step(seconds);
    }
    // Runs whole quarter-second frames of game time (exact in binary, so schedules land on
    // known frames).
    void run_for(float seconds) { frames(static_cast<int>(seconds / 0.25f + 0.5f), 0.25f); }
    // Runs frames until every advert load has answered.
    void settle_adverts() {
        frames(1);
        for (int i = 0; i < 120 && adverts_->requests_in_flight() > 0; ++i) frames(1);
        ASSERT_EQ(adverts_->requests_in_flight(), 0u) << "the advert service never answered";
    }

    // Children of `parent` that stay past this frame.
    static std::vector<platform::GameObject*> live_children(const platform::GameObject& parent) {
        std::vector<platform::GameObject*> out;
        for (platform::GameObject* c : parent.children())
            if (!c->destroy_pending()) out.push_back(c);
        return out;
    }
    std::vector<platform::GameObject*> pickups() const {
        std::vector<platform::GameObject*> out;
        for (platform::GameObject* c : live_children(*content_))
            if (c->compare_tag("heal")) out.push_back(c);
        return out;
    }
    static std::vector<nlohmann::json> analytics_lines() {
        return platform::EventLog::lines("analytics");
    }

    std::shared_ptr<platform::MemorySink> log_ = std::make_shared<platform::MemorySink>();
    // Declared before the scene, whose store module refers to it.
    std::unique_ptr<platform::KeyValueStore> store_ = platform::KeyValueStore::in_memory();
    platform::Scene scene_;
    std::shared_ptr<platform::LocalPushService> push_;
    std::shared_ptr<platform::LocalAddressOpener> opener_;
    std::shared_ptr<platform::LocalAdvertService> adverts_;

    ProgressStore* prefs_ = nullptr;
    AdvertManager* admob_ = nullptr;
    NotificationCanvas* dialog_ = nullptr;
    platform::GameObject* notify_canvas_ = nullptr;
    platform::ScreenStateMachine* main_state_ = nullptr;
    std::vector<platform::GameObject*> screens_;
    platform::GameObject* hero_ = nullptr;
    platform::GameObject* pelvis_ = nullptr;
    platform::GameObject* enemies_ = nullptr;
    platform::GameObject* belt_ = nullptr;
    std::vector<platform::MaterialRef> belt_materials_;
    platform::GameObject* boss_panel_ = nullptr;
    platform::GameObject* content_ = nullptr;
    std::vector<platform::GameObject*> arenas_;
    platform::GameObject* heal_ = nullptr;
    ArenaGenerator* environment_ = nullptr;
    StartupOpener* tutorial_ = nullptr;
    GameManager* manager_ = nullptr;
};

}  // namespace dojo::testing
