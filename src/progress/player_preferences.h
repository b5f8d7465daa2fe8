#pragma once
// The progress store: the one gateway between the game and the save store. Everything that must
// outlive the program is read and written here under fixed keys (progress saved on a device must
// read back unchanged), and the counters of the running fight live here in memory beside them.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace platform {
class KeyValueStore;
}

namespace dojo {

class PlayerPreferences : public platform::Cloneable<PlayerPreferences, platform::Behaviour> {
  public:
    // The one behaviour of the scene; set when it is created.
    static inline platform::Ref<PlayerPreferences> instance;

    // Counters of the running fight: memory only, read directly by the fight code.
    static inline int ROUND_KILL = 0;
    static inline int ENEMY_1_KILL = 0;        // tag "nullenemy"; battle-mode kills count here too
    static inline int ENEMY_2_KILL = 0;        // tag "nullenemy2"
    static inline int ENEMY_3_KILL = 0;        // tag "nullenemy3"
    static inline int TOTAL_GAME_SESSION = 0;  // fights ended since the program started
    static inline int POINT = 0;
    static inline int COIN = 0;  // picked up this fight, not yet added to the balance

    // Stored key names. The lifetime kill count lives under "TUTORIAL3", as saved games have it.
    static constexpr const char* TUTORIAL = "TUTORIAL3";
    static constexpr const char* DEFAULT_WEAPON = "DEFAULT_WEAPON3";
    static constexpr const char* WEAPON = "WEAPON3";
    static constexpr const char* TOTAL_GAME = "TOTAL_GAME3";
    static constexpr const char* LEVEL = "LEVEL3";
    static constexpr const char* MISSIONLEVEL = "MISSIONLEVEL3";
    static constexpr const char* TOTALCOIN = "COIN3";
    static constexpr const char* MISSION_COMPLETED = "MISSION_COMPLETED3";
    static constexpr const char* LEVEL_COMPLETED = "LEVEL_COMPLETED3";
    static constexpr const char* VORR = "VORR3";
    static constexpr const char* BEST_SCORE = "BEST_SCORE3";  // after the mode number
    // The nine flags of the stage being played now.
    static constexpr const char* TOTAL_KILL_COMPLETED = "TOTAL_KILL_COMPLETED3";
    static constexpr const char* TOTAL_GAME_COMPLETED = "TOTAL_GAME_COMPLETED3";
    static constexpr const char* ROUND_KILL_COMPLETED = "ROUND_KILL_COMPLETED3";
    static constexpr const char* ENEMY_1_KILL_COMPLETED = "ENEMY_1_KILL_COMPLETED3";
    static constexpr const char* ENEMY_2_KILL_COMPLETED = "ENEMY_2_KILL_COMPLETED3";
    static constexpr const char* ENEMY_3_KILL_COMPLETED = "ENEMY_3_KILL_COMPLETED3";
    static constexpr const char* TOTAL_GAME_SESSION_COMPLETED = "TOTAL_GAME_SESSION_COMPLETED3";
    static constexpr const char* POINT_COMPLETED = "POINT_COMPLETED3";
    static constexpr const char* COIN_COMPLETED = "COIN_COMPLETED3";

    static platform::Ref<PlayerPreferences> getInstance() { return instance; }

    /// Zeroes the seven fight counters, as a fresh program has them (tests, a new game scene).
    static void ResetForNewProgram();

    // Level and stage
    int GetLevel() const;
    void SetLevel();
    int GetMissionLevel() const;
    void SetMissionLevel();
    void ResetMISSION();
    void SetLevelCompleted(int id);
    bool GetLevelCompleted(int id) const;
    void SetMissionCompleted(int level, int mission);
    bool GetMissionCompleted(int level, int mission) const;

    // Stage-mission flags
    void SetTotalKillCompleted();
    bool GetTotalKillCompleted() const;
    void SetTotalGameCompleted();
    bool GetTotalGameCompleted() const;
    void SetRoundKillCompleted();
    bool GetRoundKillCompleted() const;
    void SetEnemy1KillCompleted();
    bool GetEnemy1KillCompleted() const;
    void SetEnemy2KillCompleted();
    bool GetEnemy2KillCompleted() const;
    void SetEnemy3KillCompleted();
    bool GetEnemy3KillCompleted() const;
    void SetTotalGameSessionCompleted();
    bool GetTotalGameSessionCompleted() const;
    void SetPointCompleted();
    bool GetPointCompleted() const;
    void SetCoinCompleted();
    bool GetCoinCompleted() const;

    // Resets of the stage and the fight
    void resetMission();
    void resetMissionfalse();

    // Lifetime counters
    void SetTotalKill();
    int GetTotalKill() const;
    void SetTotalGame();
    int GetTotalGame() const;

    // Fight counters
    void SetRoundKill() { ROUND_KILL = counted(ROUND_KILL, 1); }
    int GetRoundKill() const { return ROUND_KILL; }
    void ResetRoundKill() { ROUND_KILL = 0; }
    void SetEnemy1Kill() { ENEMY_1_KILL = counted(ENEMY_1_KILL, 1); }
    int GetEnemy1Kill() const { return ENEMY_1_KILL; }
    void ResetEnemy1Kill() { ENEMY_1_KILL = 0; }
    void SetEnemy2Kill() { ENEMY_2_KILL = counted(ENEMY_2_KILL, 1); }
    int GetEnemy2Kill() const { return ENEMY_2_KILL; }
    void ResetEnemy2Kill() { ENEMY_2_KILL = 0; }
    void SetEnemy3Kill() { ENEMY_3_KILL = counted(ENEMY_3_KILL, 1); }
    int GetEnemy3Kill() const { return ENEMY_3_KILL; }
    void ResetEnemy3Kill() { ENEMY_3_KILL = 0; }
    void SetTotalGameSession() { TOTAL_GAME_SESSION = counted(TOTAL_GAME_SESSION, 1); }
    int GetTotalGameSession() const { return TOTAL_GAME_SESSION; }
    void ResetTotalGameSession() { TOTAL_GAME_SESSION = 0; }
    void SetPoint(int val) { POINT = counted(POINT, val); }
    int GetPoint() const { return POINT; }
    void ResetPoint() { POINT = 0; }
    void SetCoin(int val);
    int GetCoin() const { return COIN; }
    void ResetCoin() { COIN = 0; }

    // Coins, scores, gauge, weapons
    int GetTotalCoin() const;
    void SetTotalCoin(int val);
    int GetBestScoreByMode(int modeType) const;
    void SetBestScoreByMode(int modeType, int bestScore);
    float GetVorr() const;
    void SetVorr();
    void resetVorr();
    void SetWeapon(int id);
    int GetWeapon() const;
    void SetWeaponArray(int i);
    int GetWeaponArray(int i) const;

  protected:
    void on_created() override;

  private:
    // Counters stop at the ends of the 32-bit range: a balance or a count from an imported save
    // near its end never wraps round to a negative one.
    static constexpr int counted(int a, int b) { return platform::math::saturating_add(a, b); }

    // The save store of this behaviour's scene, or nullptr (said once in the log) without one.
    platform::KeyValueStore* store() const;
    int read_int(const std::string& key) const;
    bool read_flag(const std::string& key) const;
    void write_int(const std::string& key, int value);
    void delete_key(const std::string& key);

    mutable bool missing_store_reported_ = false;
};

}  // namespace dojo
