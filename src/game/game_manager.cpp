#include "game/game_manager.h"

#include <algorithm>
#include <string>

#include "ads/analytics_events.h"
#include "arena/arena_generator.h"
#include "game/notification_canvas.h"
#include "game/screen_states.h"
#include "melee/hit_controller.h"
#include "missions/mission_manager.h"
#include "platform/core/scene.h"
#include "platform/log/event_log.h"
#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/services_module.h"
#include "platform/store/key_value_store.h"
#include "platform/store/store_module.h"
#include "platform/tween/object_tweens.h"
#include "platform/tween/tween_manager.h"
#include "progress/progress_store.h"

namespace dojo {

using platform::Log;

namespace {

// The best score of all fights, kept in the save store beside the progress store's keys.
constexpr const char* kBestScoreKey = "totalscore3";

}  // namespace

void GameManager::on_created() {
    battle_mode = false;
    boss_health_panel->set_active(false);
    boss_health_text->text = "0";
    hit_sequence = scene().tweens().sequence();
    unused_sequence = scene().tweens().sequence();
    instance = this;
}

void GameManager::on_first_frame() {
    ProgressStore& prefs = *ProgressStore::instance;

    // The earned belt goes on the hero; level 0 has none yet.
    const int level = prefs.get_level();
    if (level >= 1) {
        platform::GameObject& copy = spawn_belt(level);
        copy.set_parent(&*pelvis);
        copy.transform().set_local_position(platform::vec3::zero);
    }
    prefs.reset_fight_points();
    prefs.reset_fight_coins();
    show_score();
    fight_running = false;
    // Push messages only reach the log.
    auto* services = scene().module<platform::ServicesModule>();
    std::shared_ptr<platform::PushService> push = services ? services->services().push : nullptr;
    if (push == nullptr) {
        Log::error("GameManager: no push service in the scene; push messages are not logged");
        return;
    }
    platform::Ref<GameManager> self(this);
    push_.service = push;
    push_.token = push->subscribe_token([self](const std::string& token) {
        if (self) self->on_push_token(token);
    });
    push_.message = push->subscribe_message([self](const platform::PushMessage& message) {
        if (self) self->on_push_message(message);
    });
}

void GameManager::on_destroyed() {
    if (auto push = push_.service.lock()) {
        push->unsubscribe(push_.token);
        push->unsubscribe(push_.message);
    }
}

void GameManager::on_push_token(const std::string& token) {
    // The token identifies the device to the messaging service: it stays out of the log.
    (void)token;
    Log::info("Received Registration Token.");
}

void GameManager::on_push_message(const platform::PushMessage& message) {
    Log::info("Received a new message from: " + message.from);
}

platform::GameObject& GameManager::spawn_belt(int levels_finished) {
    platform::GameObject& copy = scene().spawn(*belt_template);
    const std::size_t material = static_cast<std::size_t>(std::max(levels_finished - 1, 0));
    const std::vector<platform::MeshRenderer*> parts =
        copy.get_components_in_children<platform::MeshRenderer>(true);
    if (!parts.empty() && (levels_finished < 1 || material >= belt_materials.size())) {
        Log::error("GameManager: no belt material for level " + std::to_string(levels_finished) +
                   " (beltmaterials holds " + std::to_string(belt_materials.size()) + ")");
        return copy;
    }
    for (platform::MeshRenderer* part : parts) part->set_shared_material(belt_materials[material]);
    return copy;
}

void GameManager::reset_for_menu() {
    // The menu shows no fight: one left on the way here (its boss introduction backed out of,
    // say) or a start pressed just before stops with its spawners, or a later screen would
    // take it for a fight still running.
    stop_pending_start();
    fight_running = false;
    beside_hero_spawner_on = false;
    drop_in_spawner_on = false;
    for (platform::GameObject* live : enemy_container->children()) scene().destroy(*live);
    ProgressStore::instance->reset_fight_points();
    ProgressStore::instance->reset_fight_coins();
    // Only a fighter with a hit controller can be revived.
    if (hero_fighter && hero_fighter->hit_controller) hero_fighter->hit_controller->revive(false);
}

void GameManager::reset_hero_position() {
    hero_root->transform().set_position(platform::vec3::zero);
    hero_root->transform().set_euler_angles(platform::vec3::zero);
    // The melee fighter puts its ragdoll parts back where they started.
    if (hero_fighter) hero_fighter->reset_ragdoll_pose();
}

void GameManager::end_fight(bool win) {
    NotificationCanvas::instance->clear_notifications();
    // Nothing of the fight may finish after it: no completion callbacks run.
    scene().tweens().kill_all(false);
    platform::tweens::kill_object(game_object(), false);
    spawn_interval = 3.0f;
    advert_manager->show_interstitial();
    const int stage = ProgressStore::instance->get_stage();
    const int points = fight_points();
    last_fight_points_ = points;
    write_fight_event(win);
    if (win) {
        // Without a kept stage, a win has advanced the stage counter past the stage it passed.
        send_event(scene(), kLevelCompleted, passed_stage_.value_or(stage - 1));
        screens->change_state(kWinScreen);
    } else {
        // A fight resumed after an advert was reported as failed when it was first lost.
        if (!resumed_fight_) send_event(scene(), kLevelFailed, stage);
        screens->change_state(kLoseScreen);
    }
    beside_hero_spawner_on = false;
    drop_in_spawner_on = false;
    ArenaGenerator::instance->stop_heal_pickups();
    // A resumed fight was counted when it was first lost; only its best score can still rise.
    if (resumed_fight_)
        book_best_score(points);
    else
        book_fight(points);
    forget_decided_fight();
}

void GameManager::write_fight_event(bool win) const {
    // For developers and scenario tests: how the fight ended, before any screen reacts to it.
    const ProgressStore& prefs = *ProgressStore::instance;
    nlohmann::json fight = {{"win", win},
                            {"points", fight_points()},
                            {"coins", ProgressStore::fight_coins},
                            {"stage", prefs.get_stage()},
                            {"level", prefs.get_level()}};
    if (resumed_fight_) fight["resumed"] = true;
    platform::EventLog::write("fight", std::move(fight));
}

void GameManager::book_ended_fight(bool win) {
    (void)win;
    book_fight(fight_points());
}

void GameManager::book_fight(int points) {
    book_best_score(points);
    ProgressStore::instance->add_lifetime_fight();
    ProgressStore::instance->add_session_fight();
}

void GameManager::book_best_score(int points) {
    // The best score is written straight to the save store.
    platform::KeyValueStore* kv = save_store();
    if (kv == nullptr) return;
    // The first fight ever opens the record with its own score: a best score that ignores the
    // first fight is wrong.
    if (!kv->has_key(kBestScoreKey) || kv->get_int(kBestScoreKey) < points)
        kv->set_int(kBestScoreKey, points);
}

int GameManager::best_story_score() {
    platform::KeyValueStore* kv = save_store();
    return kv ? kv->get_int(kBestScoreKey) : 0;
}

void GameManager::keep_decided_score() {
    decided_points_ = ProgressStore::fight_points;
}

void GameManager::keep_passed_stage(int stage) {
    passed_stage_ = stage;
}

int GameManager::fight_points() const {
    return decided_points_.value_or(ProgressStore::fight_points);
}

void GameManager::forget_decided_fight() {
    decided_points_.reset();
    passed_stage_.reset();
}

void GameManager::begin_fresh_fight() {
    forget_decided_fight();
    resumed_fight_ = false;
    credited_coins_ = 0;
}

bool GameManager::can_resume_after_advert() const {
    // The resume runs the Normal spawner, which a boss fight has no use for.
    return !battle_mode && fight_type == Normal && !resumed_fight_ &&
           !MissionManager::instance->boss_fight_due();
}

int GameManager::coins_to_credit() const {
    if (!resumed_fight_) return ProgressStore::fight_coins;
    return std::max(0, ProgressStore::fight_coins - credited_coins_);
}

void GameManager::show_score() {
    score_text->text = std::to_string(ProgressStore::fight_points) + " p";
}

void GameManager::show_combo_effect(int id) {
    // Called with the combo count at each kill; the game shows no combo effect.
    (void)id;
}

void GameManager::open_mission_screen() {
    // The mission screen pauses a running fight; its back button resumes it.
    if (screens->current_state() == kGameScreen) mutable_time().set_time_scale(0.0f);
    screens->change_state(kMissionScreen);
}

void GameManager::open_weapon_screen() {
    if (CameraDirector* camera = find_camera_director()) camera->enter_shop_mode();
    hero_root->transform().set_euler_angles(platform::vec3::zero);
    screens->change_state(kWeaponScreen);
}

void GameManager::open_battle_panel() {
    screens->change_state(kBattleScreen);
}

void GameManager::open_store_page() {
    auto* services = scene().module<platform::ServicesModule>();
    if (services == nullptr || services->services().opener == nullptr) {
        Log::error("GameManager: no address opener in the scene; the store page is not opened");
        return;
    }
    services->services().opener->open(store_page_address);
}

platform::KeyValueStore* GameManager::save_store() {
    if (auto* module = scene().module<platform::StoreModule>()) return &module->store();
    if (!missing_store_reported_) {
        missing_store_reported_ = true;
        Log::error("GameManager: the scene has no save store; the best score is not kept");
    }
    return nullptr;
}

}  // namespace dojo
