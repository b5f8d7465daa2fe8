#pragma once
// The game manager: the one central behaviour of the game scene. It holds the references that
// tie the subsystems together, the main screen state machine, the state of the running fight and
// its score display, and it ends fights. Everything else reaches it through `instance`.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/advert_manager.h"
#include "camera/camera_director.h"
#include "game/startup_opener.h"
#include "hero/hero_strike.h"
#include "inventory/inventory_controller.h"
#include "melee/enemy_ring.h"
#include "melee/melee_hero.h"
#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/screen_state_machine.h"
#include "platform/math/vec.h"
#include "platform/render/blade_trail.h"
#include "platform/render/material.h"
#include "platform/services/push_service.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

namespace platform {
class KeyValueStore;
}

namespace dojo {

class GameManager : public platform::Cloneable<GameManager, platform::Behaviour> {
  public:
    // Kind of the running (or last) fight, stored as a 32-bit integer.
    enum FightType : std::int32_t {
        Normal = 0,      // the hero defends himself; enemies walk in from both sides
        GuardSword = 1,  // the hero guards a sword in the arena centre
    };

    // The one manager; set when it is created.
    static inline platform::Ref<GameManager> instance;

    platform::Ref<InventoryController> inventory;  // the inventory model; authored

    platform::Ref<StartupOpener> startup_opener;      // the start-up holder; authored
    platform::Ref<platform::GameObject> hero_body;    // the hero's body that taps turn; authored
    platform::Ref<HeroStrike> hero_contacts;          // the hero's contact handler; authored
    platform::Ref<platform::Animator> hero_animator;  // the hero's animation controller; authored
    platform::Sequence hit_sequence;                  // killed by every sword hit of the hero
    platform::Sequence unused_sequence;               // made when created; nothing else uses it
    float combo_time_left = 0.0f;                     // seconds left in the combo window
    float combo_kills = 0.0f;                         // kills chained inside the combo window
    FightType fight_type = Normal;                    // type of the running (or last) fight
    platform::Ref<platform::ScreenStateMachine> screens;  // the screens; authored
    platform::Ref<platform::GameObject> guarded_sword;    // the guarded sword of a GuardSword fight
    platform::Ref<platform::GameObject> hero_root;        // the hero's root object; authored
    std::vector<platform::Ref<platform::GameObject>>
        enemy_templates;  // the three ordinary enemy templates
    std::vector<platform::Ref<platform::GameObject>>
        boss_templates;                                 // boss templates, one per level
    platform::Ref<platform::GameObject> belt_template;  // belt template; authored
    std::vector<platform::MaterialRef> belt_materials;  // index = level - 1; authored
    std::vector<platform::Color> belt_colors;           // read by the main menu; authored
    std::vector<platform::Ref<platform::GameObject>>
        weapon_templates;  // weapon templates; authored

    // A fight is running and accepts input.
    static inline bool fight_running = false;

    // Authored references to screens; no operation reads them.
    platform::Ref<platform::GameObject> start_screen;
    platform::Ref<platform::GameObject> game_screen;
    platform::Ref<platform::GameObject> end_screen;

    platform::Ref<platform::GameObject>
        enemy_container;                           // its children are the live enemies; authored
    platform::Ref<platform::Text> score_text;      // the fight's score, "<POINT> p"; authored
    platform::Ref<platform::Text> end_score_text;  // authored; no operation writes it
    platform::Ref<platform::Text> end_best_score_text;  // authored; no operation writes it
    platform::Ref<platform::GameObject> pelvis;         // the hero's pelvis bone; authored
    platform::Ref<platform::GameObject> coin_object;    // authored; no operation reads it

    // Rage mode.
    float rage_charge_target = 20.0f;                 // gauge charge that shows the rage button
    bool rage_mode_on = false;                        // rage mode is on
    float rage_seconds_left = 20.0f;                  // seconds of rage left
    platform::Ref<platform::GameObject> rage_effect;  // shown while rage mode runs; authored
    platform::MaterialRef rage_material;              // the hero's body material in rage mode
    platform::MaterialRef normal_material;            // the hero's body material otherwise
    platform::Ref<platform::GameObject> hero_mesh;    // carries the hero's swapped material
    bool rage_spawning = false;                       // rage spawning pace is on

    // Spawners.
    bool beside_hero_spawner_on = false;  // the Normal spawner runs
    bool drop_in_spawner_on = false;      // the GuardSword drop-in spawner runs
    bool ring_spawner_on = false;         // the ring spawner runs; authored
    float spawn_countdown = 3.0f;         // seconds until the next spawn
    float spawn_interval = 3.0f;          // the current spawn interval, seconds
    float unused_value = 0.0f;            // authored; no operation reads it
    std::vector<platform::Ref<platform::GameObject>> effects;  // authored; no operation reads it

    platform::Ref<platform::GameObject> boss_health_panel;  // the boss health display
    platform::Ref<platform::Text> boss_health_text;         // hits the boss still needs
    platform::Ref<platform::GameObject> arena_center;       // arena centre for the ring spawner
    platform::Ref<platform::GameObject> left_enemy;   // last enemy placed on the positive side
    platform::Ref<platform::GameObject> right_enemy;  // last enemy placed on the negative side
    platform::Ref<platform::BladeTrail> sword_trail;  // the sword's trail, 1 s per strike
    platform::RoutineHandle trail_routine;            // trail routine of the last strike
    bool battle_mode = false;                         // the running fight is a battle mode
    platform::Ref<AdvertManager> advert_manager;      // interstitial adverts; authored
    platform::Ref<MeleeHero> hero_fighter;            // the hero's melee fighter; authored
    platform::Ref<EnemyRing> enemy_ring;              // the enemy ring; authored
    platform::Ref<CameraDirector> camera_director;    // the camera director; authored

    // The game's app-store page, opened by the rate button; the scene fills it from the
    // deployment settings.
    std::string store_page_address;

  private:
    int previous_attack_ = 0;  // the attack (0-2) chosen by the previous tap

  public:
    platform::Tween spawn_interval_tween;  // the last spawn-interval tween

    /// Clears the arena and the fight counters (the main menu calls it when it opens).
    void reset_for_menu();
    /// A copy of the belt of `levelsFinished` finished levels at the origin: every part of it
    /// takes that belt's material (the log names a level past the materials).
    platform::GameObject& spawn_belt(int levels_finished);
    /// Puts the hero back at the world origin, facing its default way.
    void reset_hero_position();
    /// Ends a fight: stops everything running, reports it, opens the win or lose screen and
    /// books the best score and the fight count.
    void end_fight(bool win);
    /// Writes how a fight ended to the event log ("fight": win, points, coins, stage, level):
    /// End does for every fight it ends, a boss's death for the boss fight it wins.
    void write_fight_event(bool win) const;
    /// The bookkeeping part of End alone (best score, fight counts); `win` is not used.
    void book_ended_fight(bool win);
    /// Keeps the fight's score as it stands now, the moment the fight is decided: End books that
    /// one, since the stage pass and a lost fight's stage check zero the score before End runs.
    void keep_decided_score();
    /// The score the last ended fight was booked with (0 before any fight ends): the one it was
    /// decided with. Set by End before it opens the result screen.
    int last_fight_points() const { return last_fight_points_; }
    /// The best story fight score the save keeps under "totalscore3" (0 before the first).
    int best_story_score();
    /// True when the lose screen may offer to resume the fight just lost after a rewarded advert:
    /// a story stage fight of type Normal (not a battle, not a boss fight), once per fight.
    bool can_resume_after_advert() const;
    /// Coins of the running fight not yet added to the balance: all of them, but for a fight
    /// resumed after its lose screen, which credited those gathered before the resume.
    int coins_to_credit() const;
    /// Keeps the stage a won fight has passed, for End to report: a level's last stage keeps its
    /// index when it is passed, so the stage counter alone cannot tell which one it was.
    void keep_passed_stage(int stage);
    /// Shows the fight's score on score_text.
    void show_score();
    /// Combo hook, called with the combo count; the game shows no combo effect.
    void show_combo_effect(int id);
    /// Opens the mission screen, pausing the game when called during a fight.
    void open_mission_screen();
    /// Opens the weapon screen.
    void open_weapon_screen();
    /// Opens the battle-mode panel.
    void open_battle_panel();
    /// Opens the game's page in the app store.
    void open_store_page();

    // Push-message notifications; both only log.
    void on_push_token(const std::string& token);
    void on_push_message(const platform::PushMessage& message);

    // --- starting a fight ----------------------------------------------------------------------
    /// A story fight of the type already chosen in fight_type.
    void start_story_fight();
    /// The Normal story start.
    void start_normal_fight();
    /// The GuardSword story start: the hero guards a fresh sword at the origin.
    void start_guard_sword_fight();
    /// Battle mode `mode_id`: 0 a Normal battle, any other a GuardSword battle; `mode_id` is
    /// also the arena template generated for it.
    void start_battle(int mode_id);
    /// Resumes a Normal fight after an advert, keeping its score, coins and counters.
    void resume_after_advert();
    /// Spawns the current level's boss 5 m beside the hero.
    void spawn_boss();
    /// Calls off a fight whose start is still pending (the player left the boss introduction):
    /// its start routines stop, so no screen opens and nothing spawns, and no spawner runs.
    void cancel_pending_start();

    /// Zeroes the kill counters, then after `waitTime` game seconds starts the spawn-interval
    /// tween and (outside a boss fight) accepts input.
    platform::Routine begin_normal_fight_after(float wait_time);
    /// As begin_normal_fight_after, switching the drop-in spawner on first.
    platform::Routine begin_guard_sword_fight_after(float wait_time);
    /// Opens the game screen after `waitTime` game seconds (after the boss introduction, 2.5 s,
    /// when a boss fight is due), then spawns the boss or switches the Normal spawner on.
    platform::Routine open_game_screen_after(float wait_time);
    /// Accepts input after `waitTime` game seconds.
    platform::Routine accept_input_after(float wait_time);

    // --- spawning ------------------------------------------------------------------------------
    /// The Normal spawner: an enemy 3 to 6 m to either side of the hero, inside the safe area,
    /// while the container holds at most two children. `enemyId` is not used.
    void spawn_beside_hero(int enemy_id);
    /// The drop-in spawner: an enemy falls in 14 to 17 m from the origin and runs at the sword.
    void spawn_drop_in();
    /// The ring spawner: an enemy 50 m from the arena centre, 50 degrees off the hero's bearing.
    void spawn_on_ring();
    /// An ordinary enemy template drawn with the current level's odds.
    platform::Ref<platform::GameObject> random_enemy_template();
    /// Seconds over which the spawn interval falls to its minimum, by story level.
    float spawn_ramp_seconds();
    /// The shortest spawn interval of the current story level, seconds.
    float min_spawn_interval();
    /// The point at `angleDegrees` on the circle of `radius` around the origin.
    static platform::Vec2 point_on_circle(float angle_degrees, float radius);
    /// Bearing from `from` to `to` in degrees, in [0, 360).
    static float angle_to(platform::Vec2 from, platform::Vec2 to);

    // --- tap input -----------------------------------------------------------------------------
    /// Normal fights: a tap turns the hero to the tapped half of the screen and strikes.
    void normal_tap_input();
    /// GuardSword fights: a tap on an enemy dashes the hero at it and strikes.
    void guard_sword_tap_input();
    /// The melee attack control.
    void attack();
    /// Shows both sword trails for 1 s of game time, cutting the previous strike's trail short.
    platform::Routine show_trails();

    // --- rage mode -----------------------------------------------------------------------------
    /// Rage looks: the timer and the rage effect shown, the rage body material on.
    void start_rage_looks();
    /// Back to normal looks: timer and effect hidden, the normal body material on.
    void stop_rage_looks();

  protected:
    void on_created() override;
    void on_first_frame() override;
    void on_update() override;
    void on_destroyed() override;

  private:
    // The subscriptions of this manager to the push service. A copy of the manager holds none:
    // it subscribes on its own first frame.
    struct PushSubscriptions {
        std::weak_ptr<platform::PushService> service;
        platform::PushSubscription token = 0;
        platform::PushSubscription message = 0;
        PushSubscriptions() = default;
        PushSubscriptions(const PushSubscriptions&) {}
        // Copies subscribe nothing: a copied manager keeps no hold on the pushes of the original.
        // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
        PushSubscriptions& operator=(const PushSubscriptions&) { return *this; }
    };

    // The scene's save store, or nullptr (said once in the log) without one.
    platform::KeyValueStore* save_store();
    // Destroys every child of enemy_container (the live enemies and anything else placed there) and
    // drops the ring's records of them.
    void clear_arena();
    // Stops the routines of a start still under way. A later start replaces it, and the menu's
    // reset drops it: left running, they would switch its spawners on, or open its screen, in
    // another fight or over an arena made anew without its sword.
    void stop_pending_start();
    // Tweens spawn_interval down to this level's minimum; its handle goes to `id`.
    void start_spawn_interval_tween();
    // A fresh sword from the "sword" resource at the origin, inside the current arena.
    void make_sword();
    // The camera director on the object tagged "MainCamera", or nullptr (logged).
    CameraDirector* find_camera_director();
    // Opens the strike window and the trails, as every tap strike does.
    void begin_strike();
    // Counts `spawn_countdown` down by `dt`; true when it has run out and a spawner is due.
    bool spawn_due(float dt);
    // Hands a spawned melee enemy to the ring coordinator.
    void register_with_ring(platform::GameObject& copy);
    // Books the best score and counts the fight.
    void book_fight(int points);
    void book_best_score(int points);
    // Every fresh fight (not a resume) starts with nothing kept of the last one.
    void begin_fresh_fight();
    // The score End books: the one kept when the fight was decided, else the running one.
    int fight_points() const;
    // Drops what was kept of the last fight's decision; every start and every End do.
    void forget_decided_fight();

    PushSubscriptions push_;
    bool missing_store_reported_ = false;
    std::optional<int> decided_points_;  // the fight's score when it was decided
    int last_fight_points_ = 0;          // the score End booked last
    std::optional<int> passed_stage_;    // the stage a won fight passed
    bool resumed_fight_ = false;         // the running fight was resumed after an advert
    int credited_coins_ = 0;             // coins of the running fight already in the balance
};

}  // namespace dojo
