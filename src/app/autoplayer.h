#pragma once
// The built-in player. It plays the way a person would: it looks at the screen (where each
// enemy shows, how close it is to the hero or the sword), taps the side an enemy comes from or
// the enemy itself, steers the joystick and swings in melee fights, and moves on through the
// result screens. Between story fights it now and then plays a battle mode, looks at the mission
// and level screens, and buys an item it can afford. It follows the fights through the event log
// and keeps one record per fight.
//
// The fair player holds itself to what a person has: it acts only on enemies the screen shows,
// a reaction time after it first saw each, and never taps without one to strike at. In melee
// fights it keeps its foe beside the hero on the screen, so that it sees both.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/fair_sight.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/ui/button.h"

namespace platform {
class Scene;
class GameObject;
}  // namespace platform

namespace app {

struct FightRecord {
    std::string mode;  // "story", "boss" or "battle <id>"
    int level = 0;
    int stage = 0;
    bool won = false;
    int points = 0;
    int coins = 0;
    double sim_seconds = 0.0;   // unscaled game time from the fight's start to its end
    double wall_seconds = 0.0;  // wall time over the same span
};

/// Simulated and wall seconds spent in one mode's fights.
struct ModeSpeed {
    double sim_seconds = 0.0;
    double wall_seconds = 0.0;
    int fights = 0;
};

/// Scene objects but the hero with what he wears, the current arena and the inventory's page:
/// back at the menu, what a fight left behind shows as a count above the first menu's.
std::size_t objects_left_over(const platform::Scene& scene);

class Autoplayer {
  public:
    /// `fights` > 0 stops after that many fights; 0 plays on. A `fair` player acts only on what
    /// the screen shows, with a person's reaction time.
    Autoplayer(platform::Scene& scene, int fights, bool fair = false);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    /// Looks at the scene and queues this frame's inputs.
    void before_frame();
    /// True once the wanted fights are played and the last one is reported from the menu.
    bool finished() const {
        return fights_wanted_ > 0 && static_cast<int>(records_.size()) >= fights_wanted_ &&
               fights_reported_ >= fights_wanted_;
    }
    const std::vector<FightRecord>& records() const { return records_; }

    /// One line per fight as it ends.
    static std::string describe_fight(const FightRecord& r, int number);
    /// The totals of the run.
    std::string summary() const;
    /// Simulated seconds per wall second of each mode's fights, one line per mode.
    std::string speed_report() const;
    /// Speed of the fights of each mode ("story", "boss", "battle 0", "battle 1").
    const std::map<std::string, ModeSpeed>& speeds() const { return speeds_; }

  private:
    void on_event(const nlohmann::json& line);
    void record_fight(const FightRecord& record);
    // The menu: report the fight just played, then press on with the plan for the next fight.
    void at_menu();
    void report_fight();
    // Presses queued for the next fight, made one per settled screen.
    void plan_next_fight();
    void at_battle_screen();
    void at_inventory_screen();
    void at_result_screen();
    bool control_usable(const char* control);
    void play_tap_fight();
    bool rage_button_usable();
    void play_normal();
    void play_protect();
    // Melee fights: walk the joystick to the attacker, swing in reach, back off when hurt.
    void play_melee();
    // The fair player's ways of playing.
    void play_normal_fair();
    void play_protect_fair();
    void play_melee_fair();
    // The boss fight's record, once from whichever of its ends is heard first.
    void record_boss_win(int level);
    void steer(platform::Vec2 stick);  // -1..1 each way; zero lets the stick go
    // Near the floor's edge, steers the hero back onto it; false when he is clear of it.
    bool steer_off_edge(platform::Vec3 hero);
    // True when open floor (no wall, no piece, no edge) lies under `point`.
    bool floor_under(platform::Vec3 point) const;
    // The stick pushed towards `way` on the ground, as the camera shows it; a `strength` below
    // 0.1 walks the hero slowly, enough to turn him.
    void steer_towards(platform::Vec3 way, float strength = 1.0f);
    void press(const char* control);
    void tap(platform::Vec2 pixels);
    // Where `object` (raised by `height`) shows on the screen; false behind the camera, or
    // outside the view when `in_view`.
    bool screen_point(const platform::GameObject& object, float height, platform::Vec2& out,
                      bool in_view) const;

    platform::Scene& scene_;
    int fights_wanted_;
    bool fair_ = false;
    FairSight sight_;
    bool boss_recorded_ = false;  // this boss fight already has its record
    int balance_at_start_ = 0;    // the coin balance when the running fight began
    std::uint64_t event_listener_ = 0;
    std::vector<FightRecord> records_;
    FightRecord current_fight_;
    platform::Ref<platform::Button> rage_button_;
    int current_screen_ = -1;
    double screen_since_ = 0.0;  // game time when the current screen opened (unscaled)
    double fight_since_ = 0.0;   // when the game screen last opened for a fight
    double last_tap_ = -1.0;
    int next_touch_ = 100;
    std::vector<int> touches_to_lift_;  // touches to lift at the next frame
    int stick_touch_ = -1;              // the finger on the joystick, -1 for none
    int last_health_ = 0;               // the hero's health at the previous frame
    double back_off_until_ = -1.0;
    double last_swing_ = -1.0;

    // What the player does at the menu before the next fight, in order.
    std::deque<std::string> plan_;
    int planned_for_ = -1;     // the fight number the plan was made for
    int battle_wanted_ = -1;   // the battle mode the plan opens the battle screen for
    int next_slot_ = 1;        // the inventory slot looked at next
    int fights_reported_ = 0;  // fights reported from the menu
    std::size_t first_menu_objects_ = 0;
    double fight_sim_start_ = 0.0;
    std::chrono::steady_clock::time_point fight_wall_start_{};
    std::map<std::string, ModeSpeed> speeds_;
};

}  // namespace app
