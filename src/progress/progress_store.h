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

class ProgressStore : public platform::Cloneable<ProgressStore, platform::Behaviour> {
  public:
    // The one behaviour of the scene; set when it is created.
    static inline platform::Ref<ProgressStore> instance;

    // Counters of the running fight: memory only, read directly by the fight code.
    static inline int fight_kills = 0;
    static inline int fight_normal_kills = 0;  // tag "nullenemy"; battle-mode kills count here too
    static inline int fight_green_kills = 0;   // tag "nullenemy2"
    static inline int fight_red_kills = 0;     // tag "nullenemy3"
    static inline int session_fights = 0;      // fights ended since the program started
    static inline int fight_points = 0;
    static inline int fight_coins = 0;  // picked up this fight, not yet added to the balance

    // Stored key names. The lifetime kill count lives under "TUTORIAL3", as saved games have it.
    static constexpr const char* kLifetimeKills = "TUTORIAL3";
    static constexpr const char* kSelectedWeapon = "DEFAULT_WEAPON3";
    static constexpr const char* kOwnedWeapon = "WEAPON3";
    static constexpr const char* kLifetimeFights = "TOTAL_GAME3";
    static constexpr const char* kLevel = "LEVEL3";
    static constexpr const char* kStage = "MISSIONLEVEL3";
    static constexpr const char* kCoinBalance = "COIN3";
    static constexpr const char* kStagePassed = "MISSION_COMPLETED3";
    static constexpr const char* kLevelFinished = "LEVEL_COMPLETED3";
    static constexpr const char* kRageCharge = "VORR3";
    static constexpr const char* kBattleBestScore = "BEST_SCORE3";  // after the mode number
    // The nine flags of the stage being played now.
    static constexpr const char* kLifetimeKillsMissionMet = "TOTAL_KILL_COMPLETED3";
    static constexpr const char* kLifetimeFightsMissionMet = "TOTAL_GAME_COMPLETED3";
    static constexpr const char* kFightKillsMissionMet = "ROUND_KILL_COMPLETED3";
    static constexpr const char* kFightNormalKillsMissionMet = "ENEMY_1_KILL_COMPLETED3";
    static constexpr const char* kFightGreenKillsMissionMet = "ENEMY_2_KILL_COMPLETED3";
    static constexpr const char* kFightRedKillsMissionMet = "ENEMY_3_KILL_COMPLETED3";
    static constexpr const char* kSessionFightsMissionMet = "TOTAL_GAME_SESSION_COMPLETED3";
    static constexpr const char* kFightPointsMissionMet = "POINT_COMPLETED3";
    static constexpr const char* kFightCoinsMissionMet = "COIN_COMPLETED3";

    static platform::Ref<ProgressStore> get_instance() { return instance; }

    /// Zeroes the seven fight counters, as a fresh program has them (tests, a new game scene).
    static void reset_for_new_program();

    // Level and stage
    int get_level() const;
    void finish_level();
    int get_stage() const;
    void pass_stage();
    void reset_stage_index();
    void mark_level_finished(int id);
    bool is_level_finished(int id) const;
    void mark_stage_passed(int level, int mission);
    bool is_stage_passed(int level, int mission) const;

    // Stage-mission flags
    void mark_lifetime_kills_mission_met();
    bool is_lifetime_kills_mission_met() const;
    void mark_lifetime_fights_mission_met();
    bool is_lifetime_fights_mission_met() const;
    void mark_fight_kills_mission_met();
    bool is_fight_kills_mission_met() const;
    void mark_fight_normal_kills_mission_met();
    bool is_fight_normal_kills_mission_met() const;
    void mark_fight_green_kills_mission_met();
    bool is_fight_green_kills_mission_met() const;
    void mark_fight_red_kills_mission_met();
    bool is_fight_red_kills_mission_met() const;
    void mark_session_fights_mission_met();
    bool is_session_fights_mission_met() const;
    void mark_fight_points_mission_met();
    bool is_fight_points_mission_met() const;
    void mark_fight_coins_mission_met();
    bool is_fight_coins_mission_met() const;

    // Resets of the stage and the fight
    void clear_stage_missions();
    void reset_fight_counters();

    // Lifetime counters
    void add_lifetime_kill();
    int get_lifetime_kills() const;
    void add_lifetime_fight();
    int get_lifetime_fights() const;

    // Fight counters
    void add_fight_kill() { fight_kills = capped_add(fight_kills, 1); }
    int get_fight_kills() const { return fight_kills; }
    void reset_fight_kills() { fight_kills = 0; }
    void add_fight_normal_kill() { fight_normal_kills = capped_add(fight_normal_kills, 1); }
    int get_fight_normal_kills() const { return fight_normal_kills; }
    void reset_fight_normal_kills() { fight_normal_kills = 0; }
    void add_fight_green_kill() { fight_green_kills = capped_add(fight_green_kills, 1); }
    int get_fight_green_kills() const { return fight_green_kills; }
    void reset_fight_green_kills() { fight_green_kills = 0; }
    void add_fight_red_kill() { fight_red_kills = capped_add(fight_red_kills, 1); }
    int get_fight_red_kills() const { return fight_red_kills; }
    void reset_fight_red_kills() { fight_red_kills = 0; }
    void add_session_fight() { session_fights = capped_add(session_fights, 1); }
    int get_session_fights() const { return session_fights; }
    void reset_session_fights() { session_fights = 0; }
    void add_fight_points(int val) { fight_points = capped_add(fight_points, val); }
    int get_fight_points() const { return fight_points; }
    void reset_fight_points() { fight_points = 0; }
    void add_fight_coins(int val);
    int get_fight_coins() const { return fight_coins; }
    void reset_fight_coins() { fight_coins = 0; }

    // Coins, scores, gauge, weapons
    int get_coin_balance() const;
    void set_coin_balance(int val);
    int get_battle_best_score(int mode_type) const;
    void record_battle_best_score(int mode_type, int best_score);
    float get_rage_charge() const;
    void add_rage_charge();
    void reset_rage_charge();
    void set_selected_weapon(int id);
    int get_selected_weapon() const;
    void mark_weapon_owned(int i);
    int get_weapon_owned(int i) const;

  protected:
    void on_created() override;

  private:
    // Counters stop at the ends of the 32-bit range: a balance or a count from an imported save
    // near its end never wraps round to a negative one.
    static constexpr int capped_add(int a, int b) { return platform::math::saturating_add(a, b); }

    // The save store of this behaviour's scene, or nullptr (said once in the log) without one.
    platform::KeyValueStore* save_store() const;
    int read_int(const std::string& key) const;
    bool read_flag(const std::string& key) const;
    void write_int(const std::string& key, int value);
    void delete_key(const std::string& key);

    mutable bool missing_store_reported_ = false;
};

}  // namespace dojo
