#include "app/autoplayer.h"

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "arena/arena.h"
#include "arena/arena_generator.h"
#include "enemies/tap_enemy.h"
#include "game/game_manager.h"
#include "game/screen_states.h"
#include "game/tags.h"
#include "hero/hero_strike.h"
#include "inventory/inventory_screen.h"
#include "melee/hit_controller.h"
#include "melee/melee_enemy.h"
#include "melee/melee_hero.h"
#include "missions/mission_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/screen_state_machine.h"
#include "platform/input/input.h"
#include "platform/log/event_log.h"
#include "platform/log/log.h"
#include "platform/math/math.h"
#include "platform/math/portable_math.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/interface.h"
#include "progress/progress_store.h"
#include "scene/melee_fight.h"

namespace app {

namespace {

// How long a player looks at a screen before pressing on.
constexpr double kScreenPause = 0.8;
// Centre distance at which the hero's swing meets an enemy beside him.
constexpr float kStrikeReach = 2.9f;
// Distance from the sword at which a running enemy is worth dashing at.
constexpr float kGuardReach = 11.0f;
// A fight with no end in sight (every level finished) is let go after this long, as a player
// tires; the next fight starts afresh.
constexpr double kTiredAfter = 180.0;
// A player taps at most this often.
constexpr double kTapInterval = 0.12;
// Centre distance from which the hero's swing meets a melee enemy.
constexpr float kMeleeReach = 1.0f;
// How long a hurt player steps back before going in again.
constexpr double kBackOffSeconds = 0.4;
// Joystick: where the thumb rests and how far it pushes, in pixels.
constexpr float kStickRange = 60.0f;
// The fair player stands this far beside a melee foe across the screen, centre to centre: near
// enough for the swing, far enough for both figures to show; it walks there until this close.
constexpr float kSideGap = 1.1f;
constexpr float kSpotTolerance = 0.12f;
// It swings with the foe this far off: a swing roots the hero while the foe walks on, so none
// starts with the foe already close.
constexpr float kSwingFrom = 0.75f;
constexpr float kSwingReach = 1.15f;
constexpr double kSwingInterval = 0.15;
// It faces the foe within about 18 degrees before it swings, turning with a stick this light.
constexpr float kFacingCosine = 0.95f;
constexpr float kTurnNudge = 0.05f;
// How much open floor the hero keeps about him; beside the foe he wants twice as much. The floor
// is looked for from above the walls, at about the ground's height.
constexpr float kEdgeMargin = 1.5f;
constexpr float kLookDownFrom = 5.0f;
constexpr float kFloorHeight = 0.25f;

// A fight's leftovers (limp bodies, debris, flying coins) are gone this long after it ends; the
// count of scene objects is read at the menu once they are.
constexpr double kLeftoversGoneSeconds = 4.0;
// Every so many fights the player looks at other screens or plays a battle mode first.
constexpr int kBuyEvery = 5;
constexpr int kBrowseEvery = 4;
constexpr int kBattleEvery = 6;

float flat_distance(platform::Vec3 a, platform::Vec3 b) {
    return platform::math::hypot(a.x - b.x, a.z - b.z);
}

// Resident memory of this process in KiB, 0 where the system does not tell.
long resident_kib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

Autoplayer::Autoplayer(platform::Scene& scene, int fights, bool fair)
    : scene_(scene), fights_wanted_(fights), fair_(fair) {
    event_listener_ =
        platform::EventLog::add_listener([this](const nlohmann::json& l) { on_event(l); });
}

Autoplayer::~Autoplayer() {
    platform::EventLog::remove_listener(event_listener_);
}

void Autoplayer::on_event(const nlohmann::json& line) {
    const std::string type = line.value("type", "");
    if (type == "analytics") {
        const std::string name = line.value("name", "");
        if (name == "start_story" || name == "start_battle") {
            boss_recorded_ = false;
            if (dojo::ProgressStore::instance)
                balance_at_start_ = dojo::ProgressStore::instance->get_coin_balance();
        }
        if (name == "start_story") {
            current_fight_.mode = "story";
            current_fight_.stage = line.value("value", 0);
        }
        if (name == "start_bossfight") current_fight_.mode = "boss";
        if (name == "start_battle")
            current_fight_.mode = "battle " + std::to_string(line.value("value", 0));
        // A boss fight ends in the belt award: the belt, sent with the level it opens, marks its
        // win when no "fight" line has booked it yet.
        if (name == "Belt") record_boss_win(line.value("value", 1) - 1);
    } else if (type == "fight") {
        // A boss win already booked from its belt is not booked twice.
        if (boss_recorded_) return;
        FightRecord r = current_fight_;
        r.won = line.value("win", false);
        r.points = line.value("points", 0);
        r.coins = line.value("coins", 0);
        r.level = line.value("level", 0);
        if (r.mode.empty()) r.mode = "story";
        boss_recorded_ = r.mode == "boss" && r.won;
        record_fight(r);
    }
}

void Autoplayer::record_boss_win(int level) {
    if (boss_recorded_) return;
    boss_recorded_ = true;
    FightRecord r = current_fight_;
    r.mode = "boss";
    r.won = true;
    r.level = level;
    r.points = dojo::ProgressStore::fight_points;
    // The award has credited the fight's coins, the boss's bonus among them, to the balance.
    if (dojo::ProgressStore::instance)
        r.coins = dojo::ProgressStore::instance->get_coin_balance() - balance_at_start_;
    record_fight(r);
}

void Autoplayer::record_fight(const FightRecord& fight) {
    FightRecord r = fight;
    r.sim_seconds = scene_.time().unscaled_time() - fight_sim_start_;
    r.wall_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - fight_wall_start_).count();
    ModeSpeed& speed = speeds_[r.mode];
    speed.sim_seconds += r.sim_seconds;
    speed.wall_seconds += r.wall_seconds;
    ++speed.fights;
    records_.push_back(r);
    std::printf("%s\n", describe_fight(r, static_cast<int>(records_.size())).c_str());
    std::fflush(stdout);
    current_fight_ = FightRecord{};
}

std::string Autoplayer::describe_fight(const FightRecord& r, int number) {
    // Levels and stages count from 1, as the game shows them; a battle has neither.
    std::ostringstream out;
    out << "fight " << number << ": " << r.mode;
    if (r.mode == "story" || r.mode == "boss") out << " level " << r.level + 1;
    if (r.mode == "story") out << " stage " << r.stage + 1;
    out << " " << (r.won ? "won" : "lost") << ", " << r.points << " points, " << r.coins
        << " coins";
    return out.str();
}

std::string Autoplayer::summary() const {
    int wins = 0, points = 0, coins = 0, best_level = 0;
    for (const FightRecord& r : records_) {
        wins += r.won ? 1 : 0;
        points += r.points;
        coins += r.coins;
        best_level = std::max(best_level, r.level);
    }
    std::ostringstream out;
    out << records_.size() << " fights: " << wins << " won, "
        << static_cast<int>(records_.size()) - wins << " lost; " << points << " points, " << coins
        << " coins";
    if (const dojo::ProgressStore* prefs = dojo::ProgressStore::instance.get()) {
        out << "; now at level " << prefs->get_level() + 1;
        if (dojo::MissionManager::instance && dojo::MissionManager::instance->boss_fight_due())
            out << ", its boss next";
        else
            out << " stage " << prefs->get_stage() + 1;
    }
    return out.str();
}

std::string Autoplayer::speed_report() const {
    std::ostringstream out;
    for (const auto& [mode, speed] : speeds_) {
        const double ratio =
            speed.wall_seconds > 0.0 ? speed.sim_seconds / speed.wall_seconds : 0.0;
        char line[160];
        std::snprintf(line, sizeof line,
                      "speed %s: %.0fx (%.1f s simulated in %.3f s, %d fights)\n", mode.c_str(),
                      ratio, speed.sim_seconds, speed.wall_seconds, speed.fights);
        out << line;
    }
    return out.str();
}

void Autoplayer::before_frame() {
    auto* input = platform::Input::of(scene_);
    if (input)
        for (int id : touches_to_lift_) input->queue_touch_up(id, {0.0f, 0.0f});
    touches_to_lift_.clear();
    if (!dojo::GameManager::instance || finished()) return;
    dojo::GameManager& manager = *dojo::GameManager::instance;
    const double now = scene_.time().unscaled_time();
    if (fair_ && manager.enemy_container) sight_.look(scene_, *manager.enemy_container, now);
    const int state = manager.screens->current_state();
    if (state != current_screen_) {
        // A fight starts when the game screen opens, or its boss introduction; the mission
        // screen only pauses it.
        const bool starts =
            state == dojo::kBossIntroduction ||
            (state == dojo::kGameScreen && current_screen_ != dojo::kBossIntroduction &&
             current_screen_ != dojo::kMissionScreen);
        // The fight's clock (a player tires of a fight with no end) starts with the fight, its
        // boss introduction included.
        if (state == dojo::kBossIntroduction ||
            (state == dojo::kGameScreen && current_screen_ != dojo::kBossIntroduction))
            fight_since_ = now;
        if (starts) {
            fight_sim_start_ = now;
            fight_wall_start_ = std::chrono::steady_clock::now();
        }
        current_screen_ = state;
        screen_since_ = now;
    }
    const bool settled = now - screen_since_ >= kScreenPause;
    if (stick_touch_ >= 0 && (state != dojo::kGameScreen || !dojo::GameManager::fight_running))
        steer({});
    switch (state) {
        case dojo::kMainMenu:
            if (settled) at_menu();
            break;
        case dojo::kGameScreen:
            if (!dojo::GameManager::fight_running) break;
            // The rage button shows once the gauge is full: a player presses it at once.
            if (!manager.rage_mode_on && rage_button_usable()) press("RageButton");
            if (dojo::scene::is_melee_fight())
                fair_ ? play_melee_fair() : play_melee();
            else
                play_tap_fight();
            break;
        case dojo::kLoseScreen:
        case dojo::kWinScreen:
            if (settled) at_result_screen();
            break;
        case dojo::kMissionScreen:
            if (settled) press("MissionBackButton");
            break;
        case dojo::kBeltAward:
            if (settled) press("OkButton");
            break;
        case dojo::kInventoryScreen:
            if (settled) at_inventory_screen();
            break;
        case dojo::kBattleScreen:
            if (settled) at_battle_screen();
            break;
        case dojo::kLevelScreen:
            if (settled) press("LevelsBackButton");
            break;
        default:
            break;
    }
}

void Autoplayer::at_menu() {
    if (fights_reported_ < static_cast<int>(records_.size())) {
        if (scene_.time().unscaled_time() - screen_since_ < kLeftoversGoneSeconds) return;
        report_fight();
    }
    if (finished()) return;
    const int next = static_cast<int>(records_.size());
    if (planned_for_ != next) plan_next_fight();
    if (plan_.empty()) return;
    const std::string control = plan_.front();
    plan_.pop_front();
    press(control.c_str());
}

std::size_t objects_left_over(const platform::Scene& scene) {
    // What the hero wears (items bought, belts won) stays with him, the arena of the last fight
    // stays until the next fight's, with its broken pieces gone, and the inventory holds the
    // slots of its last page: none of them is a leftover.
    std::size_t kept = 0;
    if (dojo::ArenaGenerator* arenas = dojo::ArenaGenerator::instance.get())
        if (arenas->current_arena) kept += arenas->current_arena->game_object().subtree_size();
    if (dojo::GameManager* manager = dojo::GameManager::instance.get()) {
        if (manager->hero_root) kept += manager->hero_root->subtree_size();
        // The inventory's slots are those of the page shown last.
        if (manager->inventory && manager->inventory->inventory_screen)
            if (platform::GameObject* slots =
                    manager->inventory->inventory_screen->slot_parent.get())
                kept += slots->subtree_size() - 1;
    }
    return scene.object_count() - kept;
}

void Autoplayer::report_fight() {
    const std::size_t objects = objects_left_over(scene_);
    if (first_menu_objects_ == 0) first_menu_objects_ = objects;
    const long rss = resident_kib();
    for (; fights_reported_ < static_cast<int>(records_.size()); ++fights_reported_) {
        const FightRecord& r = records_[static_cast<std::size_t>(fights_reported_)];
        platform::EventLog::write("autoplay", {{"fight", fights_reported_ + 1},
                                               {"mode", r.mode},
                                               {"win", r.won},
                                               {"objects", objects},
                                               {"menu_objects", first_menu_objects_},
                                               {"rss_kb", rss},
                                               {"sim_seconds", r.sim_seconds},
                                               {"wall_seconds", r.wall_seconds}});
    }
}

void Autoplayer::plan_next_fight() {
    const int n = static_cast<int>(records_.size());
    planned_for_ = n;
    plan_.clear();
    // The first reading of the menu is taken before anything was played.
    if (first_menu_objects_ == 0) first_menu_objects_ = objects_left_over(scene_);
    if (n > 0 && n % kBuyEvery == 0) {
        plan_.push_back("InventoryButton");
        next_slot_ = 1;
    }
    if (n % kBrowseEvery == kBrowseEvery - 1) {
        plan_.push_back("MissionButton");
        plan_.push_back("LevelsButton");
    }
    battle_wanted_ = -1;
    if (n % kBattleEvery == 2) battle_wanted_ = 0;
    if (n % kBattleEvery == 5) battle_wanted_ = 1;
    plan_.push_back(battle_wanted_ >= 0 ? "BattleButton" : "StartButton");
}

void Autoplayer::at_battle_screen() {
    if (battle_wanted_ < 0) return press("BattleBackButton");
    const std::string mode = "BattleMode" + std::to_string(battle_wanted_) + "Button";
    battle_wanted_ = -1;
    press(mode.c_str());
}

void Autoplayer::at_inventory_screen() {
    // A slot looked at last frame: buy it when its price button takes the press.
    if (next_slot_ > 1 && control_usable("CoinButton")) {
        press("CoinButton");
        next_slot_ = 1 << 20;  // one purchase a visit
    }
    const std::string slot = "Slot" + std::to_string(next_slot_);
    auto* ui = platform::Interface::of(scene_);
    if (next_slot_ < (1 << 20) && ui && ui->press(slot)) {
        ++next_slot_;
        return;
    }
    press("InventoryBackButton");
}

void Autoplayer::at_result_screen() {
    // Straight on to the next story fight unless the menu has something else first; every
    // other fight goes by the menu anyway, as players do.
    const int next = static_cast<int>(records_.size());
    const bool story_next = next % kBuyEvery != 0 && next % kBrowseEvery != kBrowseEvery - 1 &&
                            next % kBattleEvery != 2 && next % kBattleEvery != 5;
    const bool battle = current_fight_.mode.rfind("battle", 0) == 0 ||
                        (!records_.empty() && records_.back().mode.rfind("battle", 0) == 0);
    if (story_next && !battle && next % 2 == 0) return press("NextFightButton");
    press("MenuButton");
}

bool Autoplayer::control_usable(const char* control) {
    auto* ui = platform::Interface::of(scene_);
    if (!ui) return false;
    for (const platform::ControlInfo& c : ui->list_controls())
        if (c.name == control) return c.shown && c.interactable;
    return false;
}

bool Autoplayer::rage_button_usable() {
    // Found once: listing the controls every frame would cost more than the fight itself.
    if (!rage_button_) {
        auto* ui = platform::Interface::of(scene_);
        if (!ui) return false;
        for (const platform::ControlInfo& c : ui->list_controls())
            if (c.name == "RageButton") rage_button_ = c.object->get_component<platform::Button>();
        if (!rage_button_) return false;
    }
    return rage_button_->game_object().active_in_hierarchy() && rage_button_->is_interactable();
}

void Autoplayer::play_tap_fight() {
    const double now = scene_.time().unscaled_time();
    if (now - last_tap_ < kTapInterval) return;
    if (now - fight_since_ > kTiredAfter) return;
    const bool guard = dojo::GameManager::instance->fight_type == dojo::GameManager::GuardSword;
    if (fair_)
        guard ? play_protect_fair() : play_normal_fair();
    else
        guard ? play_protect() : play_normal();
}

void Autoplayer::play_normal() {
    dojo::GameManager& manager = *dojo::GameManager::instance;
    dojo::HeroStrike* hero = manager.hero_contacts.get();
    if (!hero || hero->strike_state != dojo::HeroStrike::State::Idle || hero->cooldown_left > 0.0f)
        return;
    const platform::Vec3 at = manager.hero_root->transform().position();
    // The nearest walker still standing.
    platform::GameObject* nearest = nullptr;
    float best = kStrikeReach;
    for (platform::GameObject* enemy : manager.enemy_container->children()) {
        if (enemy->destroy_pending() || !enemy->active_in_hierarchy()) continue;
        if (!enemy->get_component<dojo::TapEnemy>()) continue;
        const float d = flat_distance(enemy->transform().position(), at);
        if (d < best) best = d, nearest = enemy;
    }
    if (!nearest) return;
    platform::Vec2 seen;
    // The side counts even before the enemy is in view: a player sees where it walks in from.
    if (!screen_point(*nearest, 1.0f, seen, false)) return;
    const platform::Vec2 size = platform::Input::of(scene_)->screen_size();
    // Tap the half of the screen the enemy shows on, in the middle band clear of the HUD.
    const float x = seen.x < size.x * 0.5f ? size.x * 0.25f : size.x * 0.75f;
    tap({x, size.y * 0.45f});
}

void Autoplayer::play_protect() {
    dojo::GameManager& manager = *dojo::GameManager::instance;
    if (!manager.guarded_sword) return;
    const platform::Vec3 sword = manager.guarded_sword->transform().position();
    // The runner nearest the sword first; with none close, any enemy left standing about.
    platform::GameObject* runner = nullptr;
    platform::GameObject* idler = nullptr;
    float best_runner = kGuardReach;
    float best_idler = platform::math::infinity;
    for (platform::GameObject* enemy : manager.enemy_container->children()) {
        if (enemy->destroy_pending() || !enemy->active_in_hierarchy()) continue;
        auto* walker = enemy->get_component<dojo::TapEnemy>();
        if (!walker) continue;
        const float d = flat_distance(enemy->transform().position(), sword);
        if (walker->approach_enabled && d < best_runner) best_runner = d, runner = enemy;
        if (!walker->approach_enabled && enemy->transform().position().y < 1.0f && d < best_idler)
            best_idler = d, idler = enemy;
    }
    platform::GameObject* pick = runner ? runner : idler;
    if (!pick) return;
    platform::Vec2 seen;
    if (screen_point(*pick, 0.9f, seen, true)) tap(seen);
}

bool Autoplayer::screen_point(const platform::GameObject& object, float height, platform::Vec2& out,
                              bool in_view) const {
    const platform::Camera* camera = platform::Camera::main(scene_);
    if (!camera) return false;
    const platform::Vec3 p =
        camera->world_to_screen_point(object.transform().position() + platform::Vec3(0, height, 0));
    const platform::Vec2 size = camera->screen_size();
    if (p.z <= 0.0f) return false;
    if (in_view && (p.x < 0.0f || p.y < 0.0f || p.x > size.x || p.y > size.y)) return false;
    out = {p.x, p.y};
    return true;
}

void Autoplayer::press(const char* control) {
    auto* ui = platform::Interface::of(scene_);
    if (!ui) return;
    if (platform::Status s = ui->press(control); !s) return;
    screen_since_ = scene_.time().unscaled_time();
}

void Autoplayer::play_melee() {
    dojo::GameManager& manager = *dojo::GameManager::instance;
    dojo::MeleeHero* fighter = manager.hero_fighter.get();
    if (!fighter || !fighter->hit_controller || fighter->hit_controller->is_dead())
        return steer({});
    const double now = scene_.time().unscaled_time();
    if (now - fight_since_ > kTiredAfter) return steer({});
    const platform::Vec3 hero = manager.hero_root->transform().position();
    // The attacker the ring sends in, else the nearest live enemy.
    const platform::GameObject* foe = nullptr;
    float best = 1e9f;
    for (platform::GameObject* e : manager.enemy_container->children()) {
        const auto* hits = e->get_component<dojo::HitController>();
        const auto* ai = e->get_component<dojo::MeleeEnemy>();
        if (!hits || hits->is_dead() || !ai || !ai->enabled()) continue;
        float d = flat_distance(e->transform().position(), hero);
        if (ai->record && ai->record->attacker) d -= 100.0f;
        if (d < best) best = d, foe = e;
    }
    const int health = fighter->hit_controller->health;
    if (health < last_health_) back_off_until_ = now + kBackOffSeconds;
    last_health_ = health;
    if (!foe) return steer({});
    platform::Vec3 to = foe->transform().position() - hero;
    to.y = 0.0f;
    const float d = platform::math::magnitude(to);
    if (now < back_off_until_) return steer_towards(-to);
    if (d > kMeleeReach) return steer_towards(to);
    steer({});
    if (now - last_swing_ >= 0.15) {
        press("AttackButton");
        last_swing_ = now;
    }
}

void Autoplayer::steer_towards(platform::Vec3 way, float strength) {
    // The stick turns by the camera's yaw: undo it to push along `way`.
    const dojo::MeleeHero* fighter = dojo::GameManager::instance->hero_fighter.get();
    const float yaw =
        fighter && fighter->camera ? fighter->camera->transform().euler_angles().y : 0.0f;
    way.y = 0.0f;
    const platform::Vec3 local = platform::math::rotate(platform::math::euler({0.0f, -yaw, 0.0f}),
                                                        platform::math::normalized(way));
    steer(platform::Vec2(local.x, local.z) * strength);
}

void Autoplayer::play_normal_fair() {
    dojo::GameManager& manager = *dojo::GameManager::instance;
    dojo::HeroStrike* hero = manager.hero_contacts.get();
    if (!hero || hero->strike_state != dojo::HeroStrike::State::Idle || hero->cooldown_left > 0.0f)
        return;
    const platform::Vec3 at = manager.hero_root->transform().position();
    // The nearest walker seen in time; with none in the swing's reach there is nothing to tap.
    const FairSight::Seen* nearest = nullptr;
    float best = kStrikeReach;
    for (const FairSight::Seen& seen : sight_.ready()) {
        if (!seen.enemy->get_component<dojo::TapEnemy>()) continue;
        const float d = flat_distance(seen.enemy->transform().position(), at);
        if (d < best) best = d, nearest = &seen;
    }
    if (!nearest) return;
    // Tap the half of the screen the enemy shows on, in the middle band clear of the HUD.
    const platform::Vec2 size = platform::Input::of(scene_)->screen_size();
    const float x =
        nearest->screen_rect.center().x < size.x * 0.5f ? size.x * 0.25f : size.x * 0.75f;
    tap({x, size.y * 0.45f});
}

void Autoplayer::play_protect_fair() {
    dojo::GameManager& manager = *dojo::GameManager::instance;
    if (!manager.guarded_sword) return;
    const platform::Vec3 sword = manager.guarded_sword->transform().position();
    // Of the enemies seen in time, the runner nearest the sword first, else one standing about.
    const FairSight::Seen* runner = nullptr;
    const FairSight::Seen* idler = nullptr;
    float best_runner = kGuardReach;
    float best_idler = platform::math::infinity;
    for (const FairSight::Seen& seen : sight_.ready()) {
        auto* walker = seen.enemy->get_component<dojo::TapEnemy>();
        if (!walker) continue;
        const platform::Vec3 p = seen.enemy->transform().position();
        const float d = flat_distance(p, sword);
        if (walker->approach_enabled && d < best_runner) best_runner = d, runner = &seen;
        if (!walker->approach_enabled && p.y < 1.0f && d < best_idler)
            best_idler = d, idler = &seen;
    }
    const FairSight::Seen* pick = runner ? runner : idler;
    if (pick) tap(pick->screen_rect.center());
}

void Autoplayer::play_melee_fair() {
    dojo::GameManager& manager = *dojo::GameManager::instance;
    dojo::MeleeHero* fighter = manager.hero_fighter.get();
    if (!fighter || !fighter->hit_controller || fighter->hit_controller->is_dead())
        return steer({});
    const double now = scene_.time().unscaled_time();
    const platform::Vec3 hero = manager.hero_root->transform().position();
    // The nearest live enemy seen in time is the one to fight.
    const platform::GameObject* foe = nullptr;
    float d = platform::math::infinity;
    for (const FairSight::Seen& seen : sight_.ready()) {
        const auto* hits = seen.enemy->get_component<dojo::HitController>();
        const auto* ai = seen.enemy->get_component<dojo::MeleeEnemy>();
        if (!hits || hits->is_dead() || !ai || !ai->enabled()) continue;
        const float at = flat_distance(seen.enemy->transform().position(), hero);
        if (at < d) d = at, foe = seen.enemy;
    }
    const int health = fighter->hit_controller->health;
    if (health < last_health_) back_off_until_ = now + kBackOffSeconds;
    last_health_ = health;
    if (!foe) return steer({});
    const platform::Vec3 at_foe = foe->transform().position();
    platform::Vec3 from_foe = hero - at_foe;
    from_foe.y = 0.0f;
    if (steer_off_edge(hero)) return;
    // A player tired of a fight with no end stops minding his spacing and his guard: he walks
    // in on the foe and swings, which sooner or later ends it.
    if (now - fight_since_ > kTiredAfter) {
        if (d > kMeleeReach) return steer_towards(-from_foe);
        steer({});
        if (now - last_swing_ >= kSwingInterval) {
            press("AttackButton");
            last_swing_ = now;
        }
        return;
    }

    // The hero keeps to his side of the foe across the screen (the camera's right on the
    // ground), a sword's length off: there the swing meets the foe and neither hides the other.
    const platform::Camera* camera = platform::Camera::viewing(scene_);
    platform::Vec3 across =
        camera ? camera->game_object().transform().right() : platform::vec3::right;
    across = platform::math::normalized(platform::Vec3(across.x, 0.0f, across.z));
    float side = glm::dot(from_foe, across) < 0.0f ? -1.0f : 1.0f;
    // Near the floor's edge he goes round to the foe's other side rather than off the floor.
    const float clear = kSideGap + 2.0f * kEdgeMargin;
    if (!floor_under(at_foe + across * (side * clear)) &&
        floor_under(at_foe - across * (side * clear)))
        side = -side;
    if (now < back_off_until_) return steer_towards(across * side);
    // A foe coming along the line of sight is stepped away from sideways, out of the line.
    const platform::Vec3 down_view = glm::cross(across, platform::vec3::up);
    if (d > kSideGap &&
        std::abs(glm::dot(from_foe, down_view)) > std::abs(glm::dot(from_foe, across)))
        return steer_towards(across * side);
    const platform::Vec3 to_spot = at_foe + across * (side * kSideGap) - hero;
    if (platform::math::hypot(to_spot.x, to_spot.z) > kSpotTolerance) return steer_towards(to_spot);

    // At the spot: a touch of the stick turns the hero to the foe, then he swings.
    const platform::Vec3 facing = manager.hero_root->transform().forward();
    const bool faces =
        glm::dot(platform::math::normalized(platform::Vec3(facing.x, 0.0f, facing.z)),
                 platform::math::normalized(-from_foe)) >= kFacingCosine;
    if (!faces) return steer_towards(-from_foe, kTurnNudge);
    steer({});
    if (d >= kSwingFrom && d <= kSwingReach && now - last_swing_ >= kSwingInterval) {
        press("AttackButton");
        last_swing_ = now;
    }
}

bool Autoplayer::steer_off_edge(platform::Vec3 hero) {
    // Whatever else, the hero keeps off the floor's edge: with it at his back he walks away from
    // it, the foe after him.
    platform::Vec3 inward{0.0f};
    bool at_edge = false;
    for (platform::Vec3 way : {platform::vec3::right, platform::vec3::left, platform::vec3::forward,
                               platform::vec3::back}) {
        if (floor_under(hero + way * kEdgeMargin))
            inward += way;
        else
            at_edge = true;
    }
    if (!at_edge || platform::math::magnitude(inward) <= 0.0f) return false;
    steer_towards(inward);
    return true;
}

bool Autoplayer::floor_under(platform::Vec3 point) const {
    auto* physics = scene_.module<platform::PhysicsWorld>();
    if (!physics) return true;
    // Looking down from above the walls, past the fighters (they have bodies of their own) and
    // the pieces lying about: a wall is in the way; the ground is open floor; nothing is the edge.
    // The look changes nothing in the world: a replay of the run's inputs, with no player to
    // look, must go on just as the run did.
    for (const platform::RaycastHit& hit :
         physics->raycast_all_as_stepped({point.x, kLookDownFrom, point.z}, platform::vec3::down,
                                         kLookDownFrom + 1.0f, false)) {
        if (!hit.game_object || hit.game_object->get_component<platform::RigidBody>()) continue;
        if (hit.game_object->compare_tag(dojo::kWallTag)) return false;
        if (hit.point.y < kFloorHeight) return true;
    }
    return false;
}

void Autoplayer::steer(platform::Vec2 stick) {
    auto* input = platform::Input::of(scene_);
    if (!input) return;
    const platform::Vec2 rest{static_cast<float>(input->screen_width()) * 0.2f,
                              static_cast<float>(input->screen_height()) * 0.3f};
    const bool push = stick.x != 0.0f || stick.y != 0.0f;
    if (!push) {
        if (stick_touch_ >= 0) input->queue_touch_up(stick_touch_, rest);
        stick_touch_ = -1;
        return;
    }
    if (stick_touch_ < 0) {
        stick_touch_ = next_touch_++;
        input->queue_touch_down(stick_touch_, rest);
        return;
    }
    input->queue_touch_move(stick_touch_, rest + stick * kStickRange);
}

void Autoplayer::tap(platform::Vec2 pixels) {
    auto* input = platform::Input::of(scene_);
    if (!input) return;
    const int id = next_touch_++;
    input->queue_touch_down(id, pixels);
    touches_to_lift_.push_back(id);
    last_tap_ = scene_.time().unscaled_time();
}

}  // namespace app
