// The starts of a fight: story fights of either type, battle modes and the resume after an
// advert, with the timed routines that open the game screen, switch the spawners on, start the
// spawn-interval tween and finally accept input.

#include <string>

#include "ads/analytics_events.h"
#include "arena/arena_generator.h"
#include "game/game_manager.h"
#include "game/screen_states.h"
#include "game/tags.h"
#include "melee/hit_controller.h"
#include "missions/mission_manager.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/tween/object_tweens.h"
#include "progress/progress_store.h"

namespace dojo {

using platform::Log;

namespace {

constexpr const char* kSwordResource = "sword";

// Every fight start zeroes the kill counters the missions count within one fight.
void reset_kill_counters(ProgressStore& prefs) {
    prefs.reset_fight_kills();
    prefs.reset_fight_normal_kills();
    prefs.reset_fight_green_kills();
    prefs.reset_fight_red_kills();
}
constexpr float kBossIntroSeconds = 2.5f;
constexpr float kBossSide = 5.0f;

bool boss_fight_due() {
    return MissionManager::instance->boss_fight_due();
}

// The score the current stage asks for, or nullptr when the stored level or stage lies beyond
// the mission catalogue.
const StageEntry* current_stage_entry(int level, int stage) {
    const auto& levels = MissionManager::instance->catalogue.levels;
    if (level < 0 || level >= static_cast<int>(levels.size())) return nullptr;
    const auto& stages = levels[static_cast<std::size_t>(level)].stages;
    if (stage < 0 || stage >= static_cast<int>(stages.size())) return nullptr;
    return &stages[static_cast<std::size_t>(stage)];
}

}  // namespace

void GameManager::start_story_fight() {
    battle_mode = false;
    left_enemy = nullptr;
    right_enemy = nullptr;
    if (fight_type == GuardSword)
        start_guard_sword_fight();
    else
        start_normal_fight();
}

void GameManager::start_normal_fight() {
    stop_pending_start();
    ProgressStore& prefs = *ProgressStore::instance;
    const int level = prefs.get_level();
    const int stage = prefs.get_stage();
    send_event(scene(), kStartStory, stage);
    // The experience bar runs up to the score the stage asks for.
    // With every level finished there is no stage left: the fights go on without a target.
    const int levels = static_cast<int>(MissionManager::instance->catalogue.levels.size());
    if (const StageEntry* entry = current_stage_entry(level, stage))
        hero_fighter->set_experience(0, entry->fight_points);
    else if (level == levels)
        hero_fighter->set_experience(0, 0);
    else
        Log::error("GameManager: level " + std::to_string(level) + " stage " +
                   std::to_string(stage) +
                   " is not in the mission catalogue; the experience bar is left as it is");
    fight_type = Normal;
    begin_fresh_fight();
    // Clearing the arena resets the ring too.
    clear_arena();
    prefs.reset_fight_points();
    prefs.reset_fight_coins();
    show_score();
    start_routine(begin_normal_fight_after(0.2f), "StartGame");
    start_routine(open_game_screen_after(0.0f), "gameCanvas");
    if (CameraDirector* camera = find_camera_director()) camera->enter_follow_mode();
    hero_fighter->hit_controller->revive(boss_fight_due());
}

void GameManager::start_guard_sword_fight() {
    stop_pending_start();
    ProgressStore& prefs = *ProgressStore::instance;
    send_event(scene(), kStartStory, prefs.get_stage());
    fight_type = GuardSword;
    begin_fresh_fight();
    // The ring coordinator and the experience bar are not touched here.
    clear_arena();
    prefs.reset_fight_points();
    prefs.reset_fight_coins();
    show_score();
    start_routine(begin_guard_sword_fight_after(1.4f), "StartGame2");
    make_sword();
    reset_hero_position();
    start_routine(open_game_screen_after(2.0f), "gameCanvas");
    if (CameraDirector* camera = find_camera_director()) camera->enter_guard_sword_mode();
}

void GameManager::start_battle(int mode_id) {
    stop_pending_start();
    ProgressStore& prefs = *ProgressStore::instance;
    send_event(scene(), kStartBattle, mode_id);
    battle_mode = true;
    begin_fresh_fight();
    ArenaGenerator::instance->generate_arena(mode_id);
    clear_arena();
    prefs.reset_fight_points();
    prefs.reset_fight_coins();
    show_score();
    if (mode_id != 0) {
        fight_type = GuardSword;
        make_sword();
        drop_in_spawner_on = true;
        if (CameraDirector* camera = find_camera_director()) camera->enter_guard_sword_mode();
    } else {
        fight_type = Normal;
        beside_hero_spawner_on = true;
        if (CameraDirector* camera = find_camera_director()) camera->enter_follow_mode();
    }
    reset_hero_position();
    reset_kill_counters(prefs);
    start_spawn_interval_tween();
    hero_fighter->hit_controller->revive(false);
    screens->change_state(kGameScreen);
    fight_running = true;
}

void GameManager::resume_after_advert() {
    // Score, coins, kill counters and the experience bar carry on; the spawn interval stays
    // where the fight's end left it. The lose screen has credited the coins gathered so far, and
    // the fight was counted and reported when it was lost.
    stop_pending_start();
    resumed_fight_ = true;
    credited_coins_ = ProgressStore::fight_coins;
    forget_decided_fight();
    clear_arena();
    start_routine(accept_input_after(0.1f), "StartGameads");
    beside_hero_spawner_on = true;
    ArenaGenerator::instance->start_heal_pickups();
    start_routine(open_game_screen_after(2.0f), "gameCanvas");
    if (CameraDirector* camera = find_camera_director()) camera->enter_follow_mode();
    hero_fighter->hit_controller->revive(false);
}

platform::Routine GameManager::begin_normal_fight_after(float wait_time) {
    reset_kill_counters(*ProgressStore::instance);
    co_await platform::WaitForSeconds{wait_time};
    start_spawn_interval_tween();
    // In a boss fight input comes on when the boss introduction closes.
    if (!boss_fight_due()) fight_running = true;
}

platform::Routine GameManager::begin_guard_sword_fight_after(float wait_time) {
    reset_kill_counters(*ProgressStore::instance);
    co_await platform::WaitForSeconds{wait_time};
    drop_in_spawner_on = true;
    start_spawn_interval_tween();
    if (!boss_fight_due()) fight_running = true;
}

platform::Routine GameManager::open_game_screen_after(float wait_time) {
    if (boss_fight_due()) {
        wait_time = kBossIntroSeconds;
        screens->change_state(kBossIntroduction);
    }
    co_await platform::WaitForSeconds{wait_time};
    screens->change_state(kGameScreen);
    // The Normal spawner comes on whatever the fight type.
    if (boss_fight_due()) {
        spawn_boss();
    } else {
        beside_hero_spawner_on = true;
        ArenaGenerator::instance->start_heal_pickups();
    }
}

platform::Routine GameManager::accept_input_after(float wait_time) {
    co_await platform::WaitForSeconds{wait_time};
    fight_running = true;
}

void GameManager::spawn_boss() {
    const int level = ProgressStore::instance->get_level();
    send_event(scene(), kStartBossFight, level);
    const float side = platform::Random::global().range(0, 2) == 0 ? -kBossSide : kBossSide;
    if (level < 0 || level >= static_cast<int>(boss_templates.size())) {
        Log::error("GameManager: no boss template for level " + std::to_string(level) +
                   " (boss holds " + std::to_string(boss_templates.size()) + ")");
        return;
    }
    const platform::Vec3 hero = hero_root->transform().position();
    platform::GameObject& copy = scene().spawn(*boss_templates[static_cast<std::size_t>(level)],
                                               hero + platform::Vec3(side, 0, 0),
                                               platform::identity_rotation(), &*enemy_container);
    register_with_ring(copy);
}

void GameManager::stop_pending_start() {
    for (const char* routine : {"StartGame", "StartGame2", "gameCanvas", "StartGameads"})
        stop_routine(routine);
}

void GameManager::cancel_pending_start() {
    stop_pending_start();
    beside_hero_spawner_on = false;
    drop_in_spawner_on = false;
    spawn_interval_tween.kill();
    ArenaGenerator::instance->stop_heal_pickups();
}

void GameManager::clear_arena() {
    for (platform::GameObject* live : enemy_container->children()) scene().destroy(*live);
    // The ring's records are of those enemies: kept, the next spawn would re-form the ring
    // around fighters that are gone (a lost boss fight followed by a battle, say).
    if (enemy_ring) enemy_ring->reset();
}

void GameManager::start_spawn_interval_tween() {
    // Linear from the interval's value when the tween starts down to the level's minimum.
    platform::Ref<GameManager> self(this);
    spawn_interval_tween = platform::tweens::value(
                               game_object(), [self] { return self ? self->spawn_interval : 0.0f; },
                               [self](float v) {
                                   if (self) self->spawn_interval = v;
                               },
                               min_spawn_interval(), spawn_ramp_seconds())
                               .ease(platform::Ease::Linear);
}

void GameManager::make_sword() {
    const platform::GameObject* resource = scene().load_template(kSwordResource);
    if (resource == nullptr) {
        Log::error("GameManager: no \"sword\" resource; the fight has no sword to guard");
        return;
    }
    // Placed at the origin first, then put in the arena keeping that world position, so that
    // it goes with the arena when the arena is regenerated.
    platform::GameObject& sword = scene().spawn(*resource);
    sword.transform().set_local_position(platform::vec3::zero);
    if (ArenaGenerator::instance->current_arena)
        sword.set_parent(&ArenaGenerator::instance->current_arena->game_object(), true);
    guarded_sword = sword;
}

CameraDirector* GameManager::find_camera_director() {
    platform::GameObject* camera = scene().find_with_tag(kMainCameraTag);
    CameraDirector* director = camera ? camera->get_component<CameraDirector>() : nullptr;
    if (director == nullptr)
        Log::error("GameManager: no camera director on an object tagged \"MainCamera\"");
    return director;
}

}  // namespace dojo
