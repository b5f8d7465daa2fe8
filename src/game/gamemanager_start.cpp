// The starts of a fight: story fights of either type, battle modes and the resume after an
// advert, with the timed routines that open the game screen, switch the spawners on, start the
// spawn-interval tween and finally accept input.

#include <string>

#include "ads/analytics_events.h"
#include "arena/environment_manager.h"
#include "game/gamemanager.h"
#include "melee/hit_controller.h"
#include "missions/mission_manager.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/tween/object_tweens.h"
#include "progress/player_preferences.h"

namespace dojo {

using platform::Log;

namespace {

constexpr const char* kSwordResource = "sword";

// Every fight start zeroes the kill counters the missions count within one fight.
void ResetFightKills(PlayerPreferences& prefs) {
    prefs.ResetRoundKill();
    prefs.ResetEnemy1Kill();
    prefs.ResetEnemy2Kill();
    prefs.ResetEnemy3Kill();
}
constexpr float kBossIntroSeconds = 2.5f;
constexpr float kBossSide = 5.0f;

bool BossDue() {
    return MissionManager::instance->checkBelt();
}

// The score the current stage asks for, or nullptr when the stored level or stage lies beyond
// the mission catalogue.
const InventoryItem* CurrentStage(int level, int stage) {
    const auto& levels = MissionManager::instance->missions.itemList;
    if (level < 0 || level >= static_cast<int>(levels.size())) return nullptr;
    const auto& stages = levels[static_cast<std::size_t>(level)].itemList;
    if (stage < 0 || stage >= static_cast<int>(stages.size())) return nullptr;
    return &stages[static_cast<std::size_t>(stage)];
}

}  // namespace

void Gamemanager::StartGameByType() {
    // 1.
    battleMode = false;
    leftEnemy = nullptr;
    rightEnemy = nullptr;
    // 2.
    if (GameType == ProtectToSword)
        startGame2();
    else
        startGame();
}

void Gamemanager::startGame() {
    StopPendingStart();
    PlayerPreferences& prefs = *PlayerPreferences::instance;
    // 1.
    const int level = prefs.GetLevel();
    const int stage = prefs.GetMissionLevel();
    SendEvent(scene(), kStartStory, stage);
    // 2. The experience bar runs up to the score the stage asks for.
    // With every level finished there is no stage left: the fights go on without a target.
    const int levels = static_cast<int>(MissionManager::instance->missions.itemList.size());
    if (const InventoryItem* entry = CurrentStage(level, stage))
        fighterController->SetExp(0, entry->POINT);
    else if (level == levels)
        fighterController->SetExp(0, 0);
    else
        Log::error("Gamemanager: level " + std::to_string(level) + " stage " +
                   std::to_string(stage) +
                   " is not in the mission catalogue; the experience bar is left as it is");
    // 3.
    GameType = Normal;
    BeginFreshFight();
    // 4. Clearing the arena resets the ring too.
    ClearArena();
    // 5.
    prefs.ResetPoint();
    prefs.ResetCoin();
    updateScore();
    // 6. and 7.
    start_routine(StartGame(0.2f), "StartGame");
    start_routine(gameCanvas(0.0f), "gameCanvas");
    // 8.
    if (KameraScript* camera = MainCamera()) camera->followCamera();
    // 9.
    fighterController->hitController->Revive(BossDue());
}

void Gamemanager::startGame2() {
    StopPendingStart();
    PlayerPreferences& prefs = *PlayerPreferences::instance;
    // 1.
    SendEvent(scene(), kStartStory, prefs.GetMissionLevel());
    // 2.
    GameType = ProtectToSword;
    BeginFreshFight();
    // 3. The ring coordinator and the experience bar are not touched here.
    ClearArena();
    // 4.
    prefs.ResetPoint();
    prefs.ResetCoin();
    updateScore();
    // 5.
    start_routine(StartGame2(1.4f), "StartGame2");
    // 6.
    MakeSword();
    // 7.
    AdjustCharacter();
    // 8.
    start_routine(gameCanvas(2.0f), "gameCanvas");
    // 9.
    if (KameraScript* camera = MainCamera()) camera->ProtectToSwordCamera();
}

void Gamemanager::StartGameBattleModeByType(int modeId) {
    StopPendingStart();
    PlayerPreferences& prefs = *PlayerPreferences::instance;
    // 1.
    SendEvent(scene(), kStartBattle, modeId);
    // 2.
    battleMode = true;
    BeginFreshFight();
    // 3.
    environmentManager::instance->GenerateEnvironment(modeId);
    // 4.
    ClearArena();
    prefs.ResetPoint();
    prefs.ResetCoin();
    updateScore();
    // 5.
    if (modeId != 0) {
        GameType = ProtectToSword;
        MakeSword();
        timerStarted2 = true;
        if (KameraScript* camera = MainCamera()) camera->ProtectToSwordCamera();
    } else {
        GameType = Normal;
        timerStarted = true;
        if (KameraScript* camera = MainCamera()) camera->followCamera();
    }
    // 6.
    AdjustCharacter();
    // 7.
    ResetFightKills(prefs);
    // 8.
    StartSpawnIntervalTween();
    // 9.
    fighterController->hitController->Revive(false);
    // 10.
    MainState->change_state(1);
    // 11.
    start = true;
}

void Gamemanager::startgameAfterAds() {
    // Score, coins, kill counters and the experience bar carry on; the spawn interval stays
    // where the fight's end left it. The lose screen has credited the coins gathered so far, and
    // the fight was counted and reported when it was lost.
    StopPendingStart();
    resumedFight_ = true;
    creditedCoins_ = PlayerPreferences::COIN;
    ForgetDecidedFight();
    // 1.
    ClearArena();
    // 2.
    start_routine(StartGameads(0.1f), "StartGameads");
    // 3.
    timerStarted = true;
    // 4.
    environmentManager::instance->invokeGenerate();
    // 5.
    start_routine(gameCanvas(2.0f), "gameCanvas");
    // 6.
    if (KameraScript* camera = MainCamera()) camera->followCamera();
    // 7.
    fighterController->hitController->Revive(false);
}

platform::Routine Gamemanager::StartGame(float waitTime) {
    // 1.
    ResetFightKills(*PlayerPreferences::instance);
    // 2.
    co_await platform::WaitForSeconds{waitTime};
    // 3.
    StartSpawnIntervalTween();
    // 4. In a boss fight input comes on when the boss introduction closes.
    if (!BossDue()) start = true;
}

platform::Routine Gamemanager::StartGame2(float waitTime) {
    ResetFightKills(*PlayerPreferences::instance);
    co_await platform::WaitForSeconds{waitTime};
    timerStarted2 = true;
    StartSpawnIntervalTween();
    if (!BossDue()) start = true;
}

platform::Routine Gamemanager::gameCanvas(float waitTime) {
    // 1.
    if (BossDue()) {
        waitTime = kBossIntroSeconds;
        MainState->change_state(8);
    }
    // 2.
    co_await platform::WaitForSeconds{waitTime};
    // 3.
    MainState->change_state(1);
    // 4. The Normal spawner comes on whatever the fight type.
    if (BossDue()) {
        SpawnBoss();
    } else {
        timerStarted = true;
        environmentManager::instance->invokeGenerate();
    }
}

platform::Routine Gamemanager::StartGameads(float waitTime) {
    co_await platform::WaitForSeconds{waitTime};
    start = true;
}

void Gamemanager::SpawnBoss() {
    // 1.
    const int level = PlayerPreferences::instance->GetLevel();
    SendEvent(scene(), kStartBossfight, level);
    // 2.
    const float side = platform::Random::global().range(0, 2) == 0 ? -kBossSide : kBossSide;
    // 3.
    if (level < 0 || level >= static_cast<int>(boss.size())) {
        Log::error("Gamemanager: no boss template for level " + std::to_string(level) +
                   " (boss holds " + std::to_string(boss.size()) + ")");
        return;
    }
    const platform::Vec3 hero = myCharacter->transform().position();
    platform::GameObject& copy =
        scene().spawn(*boss[static_cast<std::size_t>(level)], hero + platform::Vec3(side, 0, 0),
                      platform::identity_rotation(), &*enemiesGo);
    // 4.
    RegisterWithRing(copy);
}

void Gamemanager::StopPendingStart() {
    for (const char* routine : {"StartGame", "StartGame2", "gameCanvas", "StartGameads"})
        stop_routine(routine);
}

void Gamemanager::CancelPendingStart() {
    StopPendingStart();
    timerStarted = false;
    timerStarted2 = false;
    id.kill();
    environmentManager::instance->CancelInvokeGenerate();
}

void Gamemanager::ClearArena() {
    for (platform::GameObject* live : enemiesGo->children()) scene().destroy(*live);
    // The ring's records are of those enemies: kept, the next spawn would re-form the ring
    // around fighters that are gone (a lost boss fight followed by a battle, say).
    if (enemyController) enemyController->Reset();
}

void Gamemanager::StartSpawnIntervalTween() {
    // Linear from the interval's value when the tween starts down to the level's minimum.
    platform::Ref<Gamemanager> self(this);
    id = platform::tweens::value(
             game_object(), [self] { return self ? self->TotaltimeRemaining : 0.0f; },
             [self](float v) {
                 if (self) self->TotaltimeRemaining = v;
             },
             getMinByLevel(), getTimeByLevel())
             .ease(platform::Ease::Linear);
}

void Gamemanager::MakeSword() {
    const platform::GameObject* resource = scene().load_template(kSwordResource);
    if (resource == nullptr) {
        Log::error("Gamemanager: no \"sword\" resource; the fight has no sword to guard");
        return;
    }
    // Placed at the origin first, then put in the arena keeping that world position, so that
    // it goes with the arena when the arena is regenerated.
    platform::GameObject& sword = scene().spawn(*resource);
    sword.transform().set_local_position(platform::vec3::zero);
    if (environmentManager::instance->currentEnvironment)
        sword.set_parent(&environmentManager::instance->currentEnvironment->game_object(), true);
    Sword = sword;
}

KameraScript* Gamemanager::MainCamera() {
    platform::GameObject* camera = scene().find_with_tag("MainCamera");
    KameraScript* director = camera ? camera->get_component<KameraScript>() : nullptr;
    if (director == nullptr)
        Log::error("Gamemanager: no camera director on an object tagged \"MainCamera\"");
    return director;
}

}  // namespace dojo
