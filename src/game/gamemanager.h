#pragma once
// The game manager: the one central behaviour of the game scene. It holds the references that
// tie the subsystems together, the main screen state machine, the state of the running fight and
// its score display, and it ends fights. Everything else reaches it through `instance`.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/admob_manager.h"
#include "camera/kamera_script.h"
#include "game/tutorial_manager.h"
#include "hero/character.h"
#include "inventory/inventory_controller.h"
#include "melee/enemy_collective_controller.h"
#include "melee/fighter_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/screen_state_machine.h"
#include "platform/math/vec.h"
#include "platform/render/material.h"
#include "platform/services/push_service.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

namespace platform {
class KeyValueStore;
}

namespace dojo {

class Gamemanager : public platform::Cloneable<Gamemanager, platform::Behaviour> {
  public:
    // Kind of the running (or last) fight, stored as a 32-bit integer.
    enum gameType : std::int32_t {
        Normal = 0,          // the hero defends himself; enemies walk in from both sides
        ProtectToSword = 1,  // the hero guards a sword in the arena centre
    };

    // The one manager; set when it is created.
    static inline platform::Ref<Gamemanager> instance;

    platform::Ref<InventoryController> inventoryController;  // the inventory model; authored

    platform::Ref<TutorialManager> tutorialManager;  // the start-up holder; authored
    platform::Ref<platform::GameObject> character;   // the hero's body that taps turn; authored
    platform::Ref<Character> characterScript;        // the hero's contact handler; authored
    platform::Ref<platform::Animator> animator;      // the hero's animation controller; authored
    platform::Sequence mySequence;                   // killed by every sword hit of the hero
    platform::Sequence timerSeq;                     // made when created; nothing else uses it
    float comboTime = 0.0f;                          // seconds left in the combo window
    float comboCount = 0.0f;                         // kills chained inside the combo window
    gameType GameType = Normal;                      // type of the running (or last) fight
    platform::Ref<platform::ScreenStateMachine> MainState;  // the screens; authored
    platform::Ref<platform::GameObject> Sword;        // the guarded sword of a ProtectToSword fight
    platform::Ref<platform::GameObject> myCharacter;  // the hero's root object; authored
    std::vector<platform::Ref<platform::GameObject>> enemy;    // the three ordinary enemy templates
    std::vector<platform::Ref<platform::GameObject>> boss;     // boss templates, one per level
    platform::Ref<platform::GameObject> belt;                  // belt template; authored
    std::vector<platform::MaterialRef> beltmaterials;          // index = level - 1; authored
    std::vector<platform::Color> beltsColor;                   // read by the main menu; authored
    std::vector<platform::Ref<platform::GameObject>> weapons;  // weapon templates; authored

    // A fight is running and accepts input.
    static inline bool start = false;

    // Authored references to screens; no operation reads them.
    platform::Ref<platform::GameObject> startCanvas;
    platform::Ref<platform::GameObject> gamePlayCanvas;
    platform::Ref<platform::GameObject> endGameCanvas;

    platform::Ref<platform::GameObject> enemiesGo;   // its children are the live enemies; authored
    platform::Ref<platform::Text> scoreText;         // the fight's score, "<POINT> p"; authored
    platform::Ref<platform::Text> endscore;          // authored; no operation writes it
    platform::Ref<platform::Text> endbestscore;      // authored; no operation writes it
    platform::Ref<platform::GameObject> pelvis;      // the hero's pelvis bone; authored
    platform::Ref<platform::GameObject> CoinObject;  // authored; no operation reads it

    // Rage mode.
    float vorrModeTarget = 20.0f;                    // gauge charge that shows the rage button
    bool vorrMode = false;                           // rage mode is on
    float vorrModeTime = 20.0f;                      // seconds of rage left
    platform::Ref<platform::GameObject> vorrModeGo;  // shown while rage mode runs; authored
    platform::MaterialRef vorrmode;                  // the hero's body material in rage mode
    platform::MaterialRef normalmode;                // the hero's body material otherwise
    platform::Ref<platform::GameObject> meshMale;    // carries the hero's swapped material
    bool vorrSpawn = false;                          // rage spawning pace is on

    // Spawners.
    bool timerStarted = false;        // the Normal spawner runs
    bool timerStarted2 = false;       // the ProtectToSword drop-in spawner runs
    bool timerStarted3 = false;       // the ring spawner runs; authored
    float timeRemaining = 3.0f;       // seconds until the next spawn
    float TotaltimeRemaining = 3.0f;  // the current spawn interval, seconds
    float test = 0.0f;                // authored; no operation reads it
    std::vector<platform::Ref<platform::GameObject>> effects;  // authored; no operation reads it

    platform::Ref<platform::GameObject> bossHealthPanel;  // the boss health display
    platform::Ref<platform::Text> bossHealthText;         // hits the boss still needs
    platform::Ref<platform::GameObject> center;           // arena centre for the ring spawner
    platform::Ref<platform::GameObject> leftEnemy;        // last enemy placed on the positive side
    platform::Ref<platform::GameObject> rightEnemy;       // last enemy placed on the negative side
    platform::Ref<platform::GameObject> leftTrail;        // sword trails, shown for 1 s per strike
    platform::Ref<platform::GameObject> rightTrail;
    platform::RoutineHandle trailCoroutine;                    // trail routine of the last strike
    bool battleMode = false;                                   // the running fight is a battle mode
    platform::Ref<AdmobManager> admobManager;                  // interstitial adverts; authored
    platform::Ref<FighterController> fighterController;        // the hero's melee fighter; authored
    platform::Ref<EnemyCollectiveController> enemyController;  // the enemy ring; authored
    platform::Ref<KameraScript> cam;                           // the camera director; authored

    // The game's app-store page, opened by the rate button; the scene fills it from the
    // deployment settings.
    std::string storePageAddress;

  private:
    int preAttack = 0;  // the attack (0-2) chosen by the previous tap

  public:
    platform::Tween id;  // the last spawn-interval tween

    /// Clears the arena and the fight counters (the main menu calls it when it opens).
    void resetGame();
    /// A copy of the belt of `levelsFinished` finished levels at the origin: every part of it
    /// takes that belt's material (the log names a level past the materials).
    platform::GameObject& SpawnBelt(int levelsFinished);
    /// Puts the hero back at the world origin, facing its default way.
    void AdjustCharacter();
    /// Ends a fight: stops everything running, reports it, opens the win or lose screen and
    /// books the best score and the fight count.
    void End(bool win);
    /// Writes how a fight ended to the event log ("fight": win, points, coins, stage, level):
    /// End does for every fight it ends, a boss's death for the boss fight it wins.
    void WriteFightEvent(bool win) const;
    /// The bookkeeping part of End alone (best score, fight counts); `win` is not used.
    void EndPass(bool win);
    /// Keeps the fight's score as it stands now, the moment the fight is decided: End books that
    /// one, since the stage pass and a lost fight's stage check zero the score before End runs.
    void KeepDecidedScore();
    /// The score the last ended fight was booked with (0 before any fight ends): the one it was
    /// decided with. Set by End before it opens the result screen.
    int LastFightPoints() const { return lastFightPoints_; }
    /// The best story fight score the save keeps under "totalscore3" (0 before the first).
    int BestStoryScore();
    /// True when the lose screen may offer to resume the fight just lost after a rewarded advert:
    /// a story stage fight of type Normal (not a battle, not a boss fight), once per fight.
    bool CanContinueAfterAdvert() const;
    /// Coins of the running fight not yet added to the balance: all of them, but for a fight
    /// resumed after its lose screen, which credited those gathered before the resume.
    int CoinsToCredit() const;
    /// Keeps the stage a won fight has passed, for End to report: a level's last stage keeps its
    /// index when it is passed, so the stage counter alone cannot tell which one it was.
    void KeepPassedStage(int stage);
    /// Shows the fight's score on scoreText.
    void updateScore();
    /// Combo hook, called with the combo count; the game shows no combo effect.
    void SpawnEffect(int id);
    /// Opens the mission screen, pausing the game when called during a fight.
    void ShowMission();
    /// Opens the weapon screen.
    void ShowWeapon();
    /// Opens the battle-mode panel.
    void OpenBattleModePanel();
    /// Opens the game's page in the app store.
    void RateButton();

    // Push-message notifications; both only log.
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const platform::PushMessage& message);

    // --- starting a fight ----------------------------------------------------------------------
    /// A story fight of the type already chosen in GameType.
    void StartGameByType();
    /// The Normal story start.
    void startGame();
    /// The ProtectToSword story start: the hero guards a fresh sword at the origin.
    void startGame2();
    /// Battle mode `modeId`: 0 a Normal battle, any other a ProtectToSword battle; `modeId` is
    /// also the arena template generated for it.
    void StartGameBattleModeByType(int modeId);
    /// Resumes a Normal fight after an advert, keeping its score, coins and counters.
    void startgameAfterAds();
    /// Spawns the current level's boss 5 m beside the hero.
    void SpawnBoss();
    /// Calls off a fight whose start is still pending (the player left the boss introduction):
    /// its start routines stop, so no screen opens and nothing spawns, and no spawner runs.
    void CancelPendingStart();

    /// Zeroes the kill counters, then after `waitTime` game seconds starts the spawn-interval
    /// tween and (outside a boss fight) accepts input.
    platform::Routine StartGame(float waitTime);
    /// As StartGame, switching the drop-in spawner on first.
    platform::Routine StartGame2(float waitTime);
    /// Opens the game screen after `waitTime` game seconds (after the boss introduction, 2.5 s,
    /// when a boss fight is due), then spawns the boss or switches the Normal spawner on.
    platform::Routine gameCanvas(float waitTime);
    /// Accepts input after `waitTime` game seconds.
    platform::Routine StartGameads(float waitTime);

    // --- spawning ------------------------------------------------------------------------------
    /// The Normal spawner: an enemy 3 to 6 m to either side of the hero, inside the safe area,
    /// while the container holds at most two children. `enemyId` is not used.
    void SpawnObject(int enemyId);
    /// The drop-in spawner: an enemy falls in 14 to 17 m from the origin and runs at the sword.
    void SpawnObject2();
    /// The ring spawner: an enemy 50 m from the arena centre, 50 degrees off the hero's bearing.
    void SpawnObject3();
    /// An ordinary enemy template drawn with the current level's odds.
    platform::Ref<platform::GameObject> getRandomEnemy();
    /// Seconds over which the spawn interval falls to its minimum, by story level.
    float getTimeByLevel();
    /// The shortest spawn interval of the current story level, seconds.
    float getMinByLevel();
    /// The point at `angleDegrees` on the circle of `radius` around the origin.
    static platform::Vec2 GetUnitOncircle(float angleDegrees, float radius);
    /// Bearing from `this_` to `to` in degrees, in [0, 360).
    static float AngleTo(platform::Vec2 this_, platform::Vec2 to);

    // --- tap input -----------------------------------------------------------------------------
    /// Normal fights: a tap turns the hero to the tapped half of the screen and strikes.
    void NormalInput();
    /// ProtectToSword fights: a tap on an enemy dashes the hero at it and strikes.
    void ProtectToSwordInput();
    /// The melee attack control.
    void Attack();
    /// Shows both sword trails for 1 s of game time, cutting the previous strike's trail short.
    platform::Routine StartTrail();

    // --- rage mode -----------------------------------------------------------------------------
    /// Rage looks: the timer and the rage effect shown, the rage body material on.
    void StartVorrMode();
    /// Back to normal looks: timer and effect hidden, the normal body material on.
    void StopVorrMode();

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
        PushSubscriptions& operator=(const PushSubscriptions&) { return *this; }
    };

    // The scene's save store, or nullptr (said once in the log) without one.
    platform::KeyValueStore* store();
    // Destroys every child of enemiesGo (the live enemies and anything else placed there) and
    // drops the ring's records of them.
    void ClearArena();
    // Stops the routines of a start still under way. A later start replaces it, and the menu's
    // reset drops it: left running, they would switch its spawners on, or open its screen, in
    // another fight or over an arena made anew without its sword.
    void StopPendingStart();
    // Tweens TotaltimeRemaining down to this level's minimum; its handle goes to `id`.
    void StartSpawnIntervalTween();
    // A fresh sword from the "sword" resource at the origin, inside the current arena.
    void MakeSword();
    // The camera director on the object tagged "MainCamera", or nullptr (logged).
    KameraScript* MainCamera();
    // Opens the strike window and the trails, as every tap strike does.
    void BeginStrike();
    // Counts `timeRemaining` down by `dt`; true when it has run out and a spawner is due.
    bool SpawnDue(float dt);
    // Hands a spawned melee enemy to the ring coordinator.
    void RegisterWithRing(platform::GameObject& copy);
    // Books the best score and counts the fight.
    void BookFight(int points);
    void BookBestScore(int points);
    // Every fresh fight (not a resume) starts with nothing kept of the last one.
    void BeginFreshFight();
    // The score End books: the one kept when the fight was decided, else the running one.
    int FightPoints() const;
    // Drops what was kept of the last fight's decision; every start and every End do.
    void ForgetDecidedFight();

    PushSubscriptions push_;
    bool missing_store_reported_ = false;
    std::optional<int> decidedPoints_;  // the fight's score when it was decided
    int lastFightPoints_ = 0;           // the score End booked last
    std::optional<int> passedStage_;    // the stage a won fight passed
    bool resumedFight_ = false;         // the running fight was resumed after an advert
    int creditedCoins_ = 0;             // coins of the running fight already in the balance
};

}  // namespace dojo
