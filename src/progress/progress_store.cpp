#include "progress/progress_store.h"

#include "game/hud.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/store/store_module.h"

namespace dojo {

namespace {

// "MISSION_COMPLETED3" + "-" + level + "-" + stage: level 2, stage 1 is "MISSION_COMPLETED3-2-1".
std::string stage_passed_key(int level, int mission) {
    return std::string(ProgressStore::kStagePassed) + "-" + std::to_string(level) + "-" +
           std::to_string(mission);
}

}  // namespace

void ProgressStore::on_created() {
    instance = this;
}

void ProgressStore::reset_for_new_program() {
    fight_kills = 0;
    fight_normal_kills = 0;
    fight_green_kills = 0;
    fight_red_kills = 0;
    session_fights = 0;
    fight_points = 0;
    fight_coins = 0;
}

// --- store access ------------------------------------------------------------------------------

platform::KeyValueStore* ProgressStore::save_store() const {
    if (auto* module = scene().module<platform::StoreModule>()) return &module->store();
    // Reads then answer 0 / false; saying so on every read would flood the log.
    if (!missing_store_reported_) {
        missing_store_reported_ = true;
        platform::Log::error(
            "ProgressStore: the scene has no save store; progress reads as 0 "
            "and is not kept");
    }
    return nullptr;
}

int ProgressStore::read_int(const std::string& key) const {
    const platform::KeyValueStore* s = save_store();
    return s ? s->get_int(key, 0) : 0;
}

bool ProgressStore::read_flag(const std::string& key) const {
    return read_int(key) != 0;
}

void ProgressStore::write_int(const std::string& key, int value) {
    if (platform::KeyValueStore* s = save_store()) s->set_int(key, value);
}

void ProgressStore::delete_key(const std::string& key) {
    if (platform::KeyValueStore* s = save_store()) s->delete_key(key);
}

// --- level and stage ---------------------------------------------------------------------------

int ProgressStore::get_level() const {
    return read_int(kLevel);
}

void ProgressStore::finish_level() {
    // The level being finished.
    const int level = read_int(kLevel);
    // Mark it finished.
    mark_level_finished(level);
    // Open the next one.
    write_int(kLevel, capped_add(level, 1));
}

int ProgressStore::get_stage() const {
    return read_int(kStage);
}

void ProgressStore::pass_stage() {
    // The stage being passed.
    const int stage = read_int(kStage);
    // Its flags go, and the fight counters start over for the next stage.
    instance->clear_stage_missions();
    // The stage index has not moved yet, so this records the stage just played.
    mark_stage_passed(get_level(), get_stage());
    // The next stage becomes current.
    write_int(kStage, capped_add(stage, 1));
}

void ProgressStore::reset_stage_index() {
    write_int(kStage, 0);
}

void ProgressStore::mark_level_finished(int id) {
    write_int(kLevelFinished + std::to_string(id), 1);
}

bool ProgressStore::is_level_finished(int id) const {
    return read_flag(kLevelFinished + std::to_string(id));
}

void ProgressStore::mark_stage_passed(int level, int mission) {
    write_int(stage_passed_key(level, mission), 1);
}

bool ProgressStore::is_stage_passed(int level, int mission) const {
    return read_flag(stage_passed_key(level, mission));
}

// --- stage-mission flags -----------------------------------------------------------------------

void ProgressStore::mark_lifetime_kills_mission_met() {
    write_int(kLifetimeKillsMissionMet, 1);
}
bool ProgressStore::is_lifetime_kills_mission_met() const {
    return read_flag(kLifetimeKillsMissionMet);
}
void ProgressStore::mark_lifetime_fights_mission_met() {
    write_int(kLifetimeFightsMissionMet, 1);
}
bool ProgressStore::is_lifetime_fights_mission_met() const {
    return read_flag(kLifetimeFightsMissionMet);
}
void ProgressStore::mark_fight_kills_mission_met() {
    write_int(kFightKillsMissionMet, 1);
}
bool ProgressStore::is_fight_kills_mission_met() const {
    return read_flag(kFightKillsMissionMet);
}
void ProgressStore::mark_fight_normal_kills_mission_met() {
    write_int(kFightNormalKillsMissionMet, 1);
}
bool ProgressStore::is_fight_normal_kills_mission_met() const {
    return read_flag(kFightNormalKillsMissionMet);
}
void ProgressStore::mark_fight_green_kills_mission_met() {
    write_int(kFightGreenKillsMissionMet, 1);
}
bool ProgressStore::is_fight_green_kills_mission_met() const {
    return read_flag(kFightGreenKillsMissionMet);
}
void ProgressStore::mark_fight_red_kills_mission_met() {
    write_int(kFightRedKillsMissionMet, 1);
}
bool ProgressStore::is_fight_red_kills_mission_met() const {
    return read_flag(kFightRedKillsMissionMet);
}
void ProgressStore::mark_session_fights_mission_met() {
    write_int(kSessionFightsMissionMet, 1);
}
bool ProgressStore::is_session_fights_mission_met() const {
    return read_flag(kSessionFightsMissionMet);
}
void ProgressStore::mark_fight_points_mission_met() {
    write_int(kFightPointsMissionMet, 1);
}
bool ProgressStore::is_fight_points_mission_met() const {
    return read_flag(kFightPointsMissionMet);
}
void ProgressStore::mark_fight_coins_mission_met() {
    write_int(kFightCoinsMissionMet, 1);
}
bool ProgressStore::is_fight_coins_mission_met() const {
    return read_flag(kFightCoinsMissionMet);
}

// --- resets of the stage and the fight ---------------------------------------------------------

void ProgressStore::clear_stage_missions() {
    for (const char* flag :
         {kLifetimeKillsMissionMet, kLifetimeFightsMissionMet, kFightKillsMissionMet,
          kFightNormalKillsMissionMet, kFightGreenKillsMissionMet, kFightRedKillsMissionMet,
          kSessionFightsMissionMet, kFightPointsMissionMet, kFightCoinsMissionMet})
        delete_key(flag);
    // The fight's coins stay: the result screen still has to credit them to the balance.
    fight_kills = 0;
    fight_normal_kills = 0;
    fight_green_kills = 0;
    fight_red_kills = 0;
    fight_points = 0;
}

void ProgressStore::reset_fight_counters() {
    fight_kills = 0;
    fight_normal_kills = 0;
    fight_green_kills = 0;
    fight_red_kills = 0;
    fight_points = 0;
    fight_coins = 0;
}

// --- lifetime counters -------------------------------------------------------------------------

void ProgressStore::add_lifetime_kill() {
    write_int(kLifetimeKills, capped_add(read_int(kLifetimeKills), 1));
}
int ProgressStore::get_lifetime_kills() const {
    return read_int(kLifetimeKills);
}
void ProgressStore::add_lifetime_fight() {
    write_int(kLifetimeFights, capped_add(read_int(kLifetimeFights), 1));
}
int ProgressStore::get_lifetime_fights() const {
    return read_int(kLifetimeFights);
}

// --- fight counters ----------------------------------------------------------------------------

void ProgressStore::add_fight_coins(int val) {
    fight_coins = capped_add(fight_coins, val);
    // The HUD's coin counter follows; a scene without the HUD has nothing to refresh.
    if (Hud::instance) Hud::instance->show_coins();
}

// --- coins, scores, gauge, weapons -------------------------------------------------------------

int ProgressStore::get_coin_balance() const {
    return read_int(kCoinBalance);
}

void ProgressStore::set_coin_balance(int val) {
    // The caller has computed the new balance.
    write_int(kCoinBalance, val);
    // The HUD's coin counter follows; a scene without the HUD has nothing to refresh.
    if (Hud::instance) Hud::instance->show_coins();
}

int ProgressStore::get_battle_best_score(int mode_type) const {
    return read_int(std::to_string(mode_type) + kBattleBestScore);
}

void ProgressStore::record_battle_best_score(int mode_type, int best_score) {
    // Only a better score is kept; an equal one writes nothing.
    if (get_battle_best_score(mode_type) < best_score)
        write_int(std::to_string(mode_type) + kBattleBestScore, best_score);
}

float ProgressStore::get_rage_charge() const {
    const platform::KeyValueStore* s = save_store();
    return s ? s->get_float(kRageCharge, 0.0f) : 0.0f;
}

void ProgressStore::add_rage_charge() {
    if (platform::KeyValueStore* s = save_store())
        s->set_float(kRageCharge, s->get_float(kRageCharge, 0.0f) + 1.0f);
    // The HUD's rage gauge follows; a scene without the HUD has nothing to refresh.
    if (Hud::instance) Hud::instance->show_rage_charge();
}

void ProgressStore::reset_rage_charge() {
    delete_key(kRageCharge);
}

void ProgressStore::set_selected_weapon(int id) {
    write_int(kSelectedWeapon, id);
}
int ProgressStore::get_selected_weapon() const {
    return read_int(kSelectedWeapon);
}
void ProgressStore::mark_weapon_owned(int i) {
    write_int(kOwnedWeapon + std::to_string(i), 1);
}
int ProgressStore::get_weapon_owned(int i) const {
    return read_int(kOwnedWeapon + std::to_string(i));
}

}  // namespace dojo
