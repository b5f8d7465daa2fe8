#include "game/gamemanager.h"

#include <algorithm>
#include <string>

#include "ads/analytics_events.h"
#include "arena/environment_manager.h"
#include "game/dialog_canvas_controller.h"
#include "melee/hit_controller.h"
#include "missions/mission_manager.h"
#include "platform/core/scene.h"
#include "platform/log/event_log.h"
#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/services_module.h"
#include "platform/store/key_value_store.h"
#include "platform/store/store_module.h"
#include "platform/tween/object_tweens.h"
#include "platform/tween/tween_manager.h"
#include "progress/player_preferences.h"

namespace dojo {

using platform::Log;

namespace {

// The best score of all fights, kept in the save store beside the progress store's keys.
constexpr const char* kTotalScoreKey = "totalscore3";

}  // namespace

void Gamemanager::on_created() {
    // 1.
    battleMode = false;
    // 2.
    bossHealthPanel->set_active(false);
    bossHealthText->text = "0";
    // 3.
    mySequence = scene().tweens().sequence();
    timerSeq = scene().tweens().sequence();
    // 4.
    instance = this;
}

void Gamemanager::on_first_frame() {
    PlayerPreferences& prefs = *PlayerPreferences::instance;

    // 1. The earned belt goes on the hero; level 0 has none yet.
    const int level = prefs.GetLevel();
    if (level >= 1) {
        platform::GameObject& copy = SpawnBelt(level);
        copy.set_parent(&*pelvis);
        copy.transform().set_local_position(platform::vec3::zero);
    }
    // 2.
    prefs.ResetPoint();
    prefs.ResetCoin();
    // 3.
    updateScore();
    // 4.
    start = false;
    // 5. Push messages only reach the log.
    auto* services = scene().module<platform::ServicesModule>();
    std::shared_ptr<platform::PushService> push = services ? services->services().push : nullptr;
    if (push == nullptr) {
        Log::error("Gamemanager: no push service in the scene; push messages are not logged");
        return;
    }
    platform::Ref<Gamemanager> self(this);
    push_.service = push;
    push_.token = push->subscribe_token([self](std::string token) {
        if (self) self->OnTokenReceived(token);
    });
    push_.message = push->subscribe_message([self](const platform::PushMessage& message) {
        if (self) self->OnMessageReceived(message);
    });
}

void Gamemanager::on_destroyed() {
    if (auto push = push_.service.lock()) {
        push->unsubscribe(push_.token);
        push->unsubscribe(push_.message);
    }
}

void Gamemanager::OnTokenReceived(const std::string& token) {
    // The token identifies the device to the messaging service: it stays out of the log.
    (void)token;
    Log::info("Received Registration Token.");
}

void Gamemanager::OnMessageReceived(const platform::PushMessage& message) {
    Log::info("Received a new message from: " + message.from);
}

platform::GameObject& Gamemanager::SpawnBelt(int levelsFinished) {
    platform::GameObject& copy = scene().spawn(*belt);
    const std::size_t material = static_cast<std::size_t>(std::max(levelsFinished - 1, 0));
    const std::vector<platform::MeshRenderer*> parts =
        copy.get_components_in_children<platform::MeshRenderer>(true);
    if (!parts.empty() && (levelsFinished < 1 || material >= beltmaterials.size())) {
        Log::error("Gamemanager: no belt material for level " + std::to_string(levelsFinished) +
                   " (beltmaterials holds " + std::to_string(beltmaterials.size()) + ")");
        return copy;
    }
    for (platform::MeshRenderer* part : parts) part->set_shared_material(beltmaterials[material]);
    return copy;
}

void Gamemanager::resetGame() {
    // The menu shows no fight: one left on the way here (its boss introduction backed out of,
    // say) or a start pressed just before stops with its spawners, or a later screen would
    // take it for a fight still running.
    StopPendingStart();
    start = false;
    timerStarted = false;
    timerStarted2 = false;
    // 1.
    for (platform::GameObject* live : enemiesGo->children()) scene().destroy(*live);
    // 2.
    PlayerPreferences::instance->ResetPoint();
    PlayerPreferences::instance->ResetCoin();
    // 3. Only a fighter with a hit controller can be revived.
    if (fighterController && fighterController->hitController)
        fighterController->hitController->Revive(false);
}

void Gamemanager::AdjustCharacter() {
    myCharacter->transform().set_position(platform::vec3::zero);
    myCharacter->transform().set_euler_angles(platform::vec3::zero);
    // The melee fighter puts its ragdoll parts back where they started.
    if (fighterController) fighterController->AdjustCharacterPos();
}

void Gamemanager::End(bool win) {
    dialogCanvasController::instance->ResetNotifications();
    // Nothing of the fight may finish after it: no completion callbacks run.
    scene().tweens().kill_all(false);
    platform::tweens::kill_object(game_object(), false);
    TotaltimeRemaining = 3.0f;
    admobManager->ShowInterstitial();
    const int stage = PlayerPreferences::instance->GetMissionLevel();
    const int points = FightPoints();
    lastFightPoints_ = points;
    WriteFightEvent(win);
    if (win) {
        // Without a kept stage, a win has advanced the stage counter past the stage it passed.
        SendEvent(scene(), kLevelCompleted, passedStage_.value_or(stage - 1));
        MainState->change_state(7);
    } else {
        // A fight resumed after an advert was reported as failed when it was first lost.
        if (!resumedFight_) SendEvent(scene(), kLevelFailed, stage);
        MainState->change_state(2);
    }
    timerStarted = false;
    timerStarted2 = false;
    environmentManager::instance->CancelInvokeGenerate();
    // A resumed fight was counted when it was first lost; only its best score can still rise.
    if (resumedFight_)
        BookBestScore(points);
    else
        BookFight(points);
    ForgetDecidedFight();
}

void Gamemanager::WriteFightEvent(bool win) const {
    // For developers and scenario tests: how the fight ended, before any screen reacts to it.
    const PlayerPreferences& prefs = *PlayerPreferences::instance;
    nlohmann::json fight = {{"win", win},
                            {"points", FightPoints()},
                            {"coins", PlayerPreferences::COIN},
                            {"stage", prefs.GetMissionLevel()},
                            {"level", prefs.GetLevel()}};
    if (resumedFight_) fight["resumed"] = true;
    platform::EventLog::write("fight", std::move(fight));
}

void Gamemanager::EndPass(bool win) {
    (void)win;
    BookFight(FightPoints());
}

void Gamemanager::BookFight(int points) {
    BookBestScore(points);
    PlayerPreferences::instance->SetTotalGame();
    PlayerPreferences::instance->SetTotalGameSession();
}

void Gamemanager::BookBestScore(int points) {
    // The best score is written straight to the save store.
    platform::KeyValueStore* kv = store();
    if (kv == nullptr) return;
    // The first fight ever opens the record with its own score: a best score that ignores the
    // first fight is wrong.
    if (!kv->has_key(kTotalScoreKey) || kv->get_int(kTotalScoreKey) < points)
        kv->set_int(kTotalScoreKey, points);
}

int Gamemanager::BestStoryScore() {
    platform::KeyValueStore* kv = store();
    return kv ? kv->get_int(kTotalScoreKey) : 0;
}

void Gamemanager::KeepDecidedScore() {
    decidedPoints_ = PlayerPreferences::POINT;
}

void Gamemanager::KeepPassedStage(int stage) {
    passedStage_ = stage;
}

int Gamemanager::FightPoints() const {
    return decidedPoints_.value_or(PlayerPreferences::POINT);
}

void Gamemanager::ForgetDecidedFight() {
    decidedPoints_.reset();
    passedStage_.reset();
}

void Gamemanager::BeginFreshFight() {
    ForgetDecidedFight();
    resumedFight_ = false;
    creditedCoins_ = 0;
}

bool Gamemanager::CanContinueAfterAdvert() const {
    // The resume runs the Normal spawner, which a boss fight has no use for.
    return !battleMode && GameType == Normal && !resumedFight_ &&
           !MissionManager::instance->checkBelt();
}

int Gamemanager::CoinsToCredit() const {
    if (!resumedFight_) return PlayerPreferences::COIN;
    return std::max(0, PlayerPreferences::COIN - creditedCoins_);
}

void Gamemanager::updateScore() {
    scoreText->text = std::to_string(PlayerPreferences::POINT) + " p";
}

void Gamemanager::SpawnEffect(int id) {
    // Called with the combo count at each kill; the game shows no combo effect.
    (void)id;
}

void Gamemanager::ShowMission() {
    // The mission screen pauses a running fight; its back button resumes it.
    if (MainState->current_state() == 1) mutable_time().set_time_scale(0.0f);
    MainState->change_state(3);
}

void Gamemanager::ShowWeapon() {
    if (KameraScript* camera = MainCamera()) camera->ShopCamera();
    myCharacter->transform().set_euler_angles(platform::vec3::zero);
    MainState->change_state(5);
}

void Gamemanager::OpenBattleModePanel() {
    MainState->change_state(10);
}

void Gamemanager::RateButton() {
    auto* services = scene().module<platform::ServicesModule>();
    if (services == nullptr || services->services().opener == nullptr) {
        Log::error("Gamemanager: no address opener in the scene; the store page is not opened");
        return;
    }
    services->services().opener->open(storePageAddress);
}

platform::KeyValueStore* Gamemanager::store() {
    if (auto* module = scene().module<platform::StoreModule>()) return &module->store();
    if (!missing_store_reported_) {
        missing_store_reported_ = true;
        Log::error("Gamemanager: the scene has no save store; the best score is not kept");
    }
    return nullptr;
}

}  // namespace dojo
