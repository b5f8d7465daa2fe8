#include "progress/player_preferences.h"

#include "game/game_controller.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/store/store_module.h"

namespace dojo {

namespace {

// "MISSION_COMPLETED3" + "-" + level + "-" + stage: level 2, stage 1 is "MISSION_COMPLETED3-2-1".
std::string mission_completed_key(int level, int mission) {
    return std::string(PlayerPreferences::MISSION_COMPLETED) + "-" + std::to_string(level) + "-" +
           std::to_string(mission);
}

}  // namespace

void PlayerPreferences::on_created() {
    instance = this;
}

void PlayerPreferences::ResetForNewProgram() {
    ROUND_KILL = 0;
    ENEMY_1_KILL = 0;
    ENEMY_2_KILL = 0;
    ENEMY_3_KILL = 0;
    TOTAL_GAME_SESSION = 0;
    POINT = 0;
    COIN = 0;
}

// --- store access ------------------------------------------------------------------------------

platform::KeyValueStore* PlayerPreferences::store() const {
    if (auto* module = scene().module<platform::StoreModule>()) return &module->store();
    // Reads then answer 0 / false; saying so on every read would flood the log.
    if (!missing_store_reported_) {
        missing_store_reported_ = true;
        platform::Log::error(
            "PlayerPreferences: the scene has no save store; progress reads as 0 "
            "and is not kept");
    }
    return nullptr;
}

int PlayerPreferences::read_int(const std::string& key) const {
    const platform::KeyValueStore* s = store();
    return s ? s->get_int(key, 0) : 0;
}

bool PlayerPreferences::read_flag(const std::string& key) const {
    return read_int(key) != 0;
}

void PlayerPreferences::write_int(const std::string& key, int value) {
    if (platform::KeyValueStore* s = store()) s->set_int(key, value);
}

void PlayerPreferences::delete_key(const std::string& key) {
    if (platform::KeyValueStore* s = store()) s->delete_key(key);
}

// --- level and stage ---------------------------------------------------------------------------

int PlayerPreferences::GetLevel() const {
    return read_int(LEVEL);
}

void PlayerPreferences::SetLevel() {
    // 1. The level being finished.
    const int level = read_int(LEVEL);
    // 2. Mark it finished.
    SetLevelCompleted(level);
    // 3. Open the next one.
    write_int(LEVEL, counted(level, 1));
}

int PlayerPreferences::GetMissionLevel() const {
    return read_int(MISSIONLEVEL);
}

void PlayerPreferences::SetMissionLevel() {
    // 1. The stage being passed.
    const int stage = read_int(MISSIONLEVEL);
    // 2. Its flags go, and the fight counters start over for the next stage.
    instance->resetMission();
    // 3. The stage index has not moved yet, so this records the stage just played.
    SetMissionCompleted(GetLevel(), GetMissionLevel());
    // 4. The next stage becomes current.
    write_int(MISSIONLEVEL, counted(stage, 1));
}

void PlayerPreferences::ResetMISSION() {
    write_int(MISSIONLEVEL, 0);
}

void PlayerPreferences::SetLevelCompleted(int id) {
    write_int(LEVEL_COMPLETED + std::to_string(id), 1);
}

bool PlayerPreferences::GetLevelCompleted(int id) const {
    return read_flag(LEVEL_COMPLETED + std::to_string(id));
}

void PlayerPreferences::SetMissionCompleted(int level, int mission) {
    write_int(mission_completed_key(level, mission), 1);
}

bool PlayerPreferences::GetMissionCompleted(int level, int mission) const {
    return read_flag(mission_completed_key(level, mission));
}

// --- stage-mission flags -----------------------------------------------------------------------

void PlayerPreferences::SetTotalKillCompleted() {
    write_int(TOTAL_KILL_COMPLETED, 1);
}
bool PlayerPreferences::GetTotalKillCompleted() const {
    return read_flag(TOTAL_KILL_COMPLETED);
}
void PlayerPreferences::SetTotalGameCompleted() {
    write_int(TOTAL_GAME_COMPLETED, 1);
}
bool PlayerPreferences::GetTotalGameCompleted() const {
    return read_flag(TOTAL_GAME_COMPLETED);
}
void PlayerPreferences::SetRoundKillCompleted() {
    write_int(ROUND_KILL_COMPLETED, 1);
}
bool PlayerPreferences::GetRoundKillCompleted() const {
    return read_flag(ROUND_KILL_COMPLETED);
}
void PlayerPreferences::SetEnemy1KillCompleted() {
    write_int(ENEMY_1_KILL_COMPLETED, 1);
}
bool PlayerPreferences::GetEnemy1KillCompleted() const {
    return read_flag(ENEMY_1_KILL_COMPLETED);
}
void PlayerPreferences::SetEnemy2KillCompleted() {
    write_int(ENEMY_2_KILL_COMPLETED, 1);
}
bool PlayerPreferences::GetEnemy2KillCompleted() const {
    return read_flag(ENEMY_2_KILL_COMPLETED);
}
void PlayerPreferences::SetEnemy3KillCompleted() {
    write_int(ENEMY_3_KILL_COMPLETED, 1);
}
bool PlayerPreferences::GetEnemy3KillCompleted() const {
    return read_flag(ENEMY_3_KILL_COMPLETED);
}
void PlayerPreferences::SetTotalGameSessionCompleted() {
    write_int(TOTAL_GAME_SESSION_COMPLETED, 1);
}
bool PlayerPreferences::GetTotalGameSessionCompleted() const {
    return read_flag(TOTAL_GAME_SESSION_COMPLETED);
}
void PlayerPreferences::SetPointCompleted() {
    write_int(POINT_COMPLETED, 1);
}
bool PlayerPreferences::GetPointCompleted() const {
    return read_flag(POINT_COMPLETED);
}
void PlayerPreferences::SetCoinCompleted() {
    write_int(COIN_COMPLETED, 1);
}
bool PlayerPreferences::GetCoinCompleted() const {
    return read_flag(COIN_COMPLETED);
}

// --- resets of the stage and the fight ---------------------------------------------------------

void PlayerPreferences::resetMission() {
    for (const char* flag : {TOTAL_KILL_COMPLETED, TOTAL_GAME_COMPLETED, ROUND_KILL_COMPLETED,
                             ENEMY_1_KILL_COMPLETED, ENEMY_2_KILL_COMPLETED, ENEMY_3_KILL_COMPLETED,
                             TOTAL_GAME_SESSION_COMPLETED, POINT_COMPLETED, COIN_COMPLETED})
        delete_key(flag);
    // The fight's coins stay: the result screen still has to credit them to the balance.
    ROUND_KILL = 0;
    ENEMY_1_KILL = 0;
    ENEMY_2_KILL = 0;
    ENEMY_3_KILL = 0;
    POINT = 0;
}

void PlayerPreferences::resetMissionfalse() {
    ROUND_KILL = 0;
    ENEMY_1_KILL = 0;
    ENEMY_2_KILL = 0;
    ENEMY_3_KILL = 0;
    POINT = 0;
    COIN = 0;
}

// --- lifetime counters -------------------------------------------------------------------------

void PlayerPreferences::SetTotalKill() {
    write_int(TUTORIAL, counted(read_int(TUTORIAL), 1));
}
int PlayerPreferences::GetTotalKill() const {
    return read_int(TUTORIAL);
}
void PlayerPreferences::SetTotalGame() {
    write_int(TOTAL_GAME, counted(read_int(TOTAL_GAME), 1));
}
int PlayerPreferences::GetTotalGame() const {
    return read_int(TOTAL_GAME);
}

// --- fight counters ----------------------------------------------------------------------------

void PlayerPreferences::SetCoin(int val) {
    COIN = counted(COIN, val);
    // The HUD's coin counter follows; a scene without the HUD has nothing to refresh.
    if (gameController::instance) gameController::instance->UpdateCoin();
}

// --- coins, scores, gauge, weapons -------------------------------------------------------------

int PlayerPreferences::GetTotalCoin() const {
    return read_int(TOTALCOIN);
}

void PlayerPreferences::SetTotalCoin(int val) {
    // The caller has computed the new balance.
    write_int(TOTALCOIN, val);
    // The HUD's coin counter follows; a scene without the HUD has nothing to refresh.
    if (gameController::instance) gameController::instance->UpdateCoin();
}

int PlayerPreferences::GetBestScoreByMode(int modeType) const {
    return read_int(std::to_string(modeType) + BEST_SCORE);
}

void PlayerPreferences::SetBestScoreByMode(int modeType, int bestScore) {
    // Only a better score is kept; an equal one writes nothing.
    if (GetBestScoreByMode(modeType) < bestScore)
        write_int(std::to_string(modeType) + BEST_SCORE, bestScore);
}

float PlayerPreferences::GetVorr() const {
    const platform::KeyValueStore* s = store();
    return s ? s->get_float(VORR, 0.0f) : 0.0f;
}

void PlayerPreferences::SetVorr() {
    if (platform::KeyValueStore* s = store()) s->set_float(VORR, s->get_float(VORR, 0.0f) + 1.0f);
    // The HUD's rage gauge follows; a scene without the HUD has nothing to refresh.
    if (gameController::instance) gameController::instance->UpdateVorr();
}

void PlayerPreferences::resetVorr() {
    delete_key(VORR);
}

void PlayerPreferences::SetWeapon(int id) {
    write_int(DEFAULT_WEAPON, id);
}
int PlayerPreferences::GetWeapon() const {
    return read_int(DEFAULT_WEAPON);
}
void PlayerPreferences::SetWeaponArray(int i) {
    write_int(WEAPON + std::to_string(i), 1);
}
int PlayerPreferences::GetWeaponArray(int i) const {
    return read_int(WEAPON + std::to_string(i));
}

}  // namespace dojo
