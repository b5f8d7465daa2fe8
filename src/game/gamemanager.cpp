#include "game/gamemanager.h"

#include <string>

#include "ads/analytics_events.h"
#include "arena/environment_manager.h"
#include "game/dialog_canvas_controller.h"
#include "melee/hit_controller.h"
#include "missions/mission_screen.h"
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
        platform::GameObject& copy = scene().spawn(*belt);
        const std::size_t material = static_cast<std::size_t>(level - 1);
        if (auto* renderer = copy.get_component_in_children<platform::MeshRenderer>(true)) {
            if (material < beltmaterials.size())
                renderer->set_shared_material(beltmaterials[material]);
            else
                Log::error("Gamemanager: no belt material for level " + std::to_string(level) +
                           " (beltmaterials holds " + std::to_string(beltmaterials.size()) + ")");
        }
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
    // 1.
    dialogCanvasController::instance->ResetNotifications();
    // 2. Nothing of the fight may finish after it: no completion callbacks run.
    scene().tweens().kill_all(false);
    platform::tweens::kill_object(game_object(), false);
    // 3.
    TotaltimeRemaining = 3.0f;
    // 4.
    admobManager->ShowInterstitial();
    // 5.
    const int stage = PlayerPreferences::instance->GetMissionLevel();
    // For developers and scenario tests: how the fight ended, before any screen reacts to it.
    platform::EventLog::write("fight", {{"win", win},
                                        {"points", PlayerPreferences::POINT},
                                        {"coins", PlayerPreferences::COIN},
                                        {"stage", stage},
                                        {"level", PlayerPreferences::instance->GetLevel()}});
    // 6. A win has already advanced the stage counter, so stage - 1 is the one just passed.
    if (win) {
        SendEvent(scene(), kLevelCompleted, stage - 1);
        MainState->change_state(7);
    } else {
        SendEvent(scene(), kLevelFailed, stage);
        MainState->change_state(2);
    }
    // 7.
    timerStarted = false;
    timerStarted2 = false;
    // 8.
    environmentManager::instance->CancelInvokeGenerate();
    // 9. and 10.
    EndPass(win);
}

void Gamemanager::EndPass(bool win) {
    (void)win;
    // 9. The best score is written straight to the save store.
    if (platform::KeyValueStore* kv = store()) {
        const int point = PlayerPreferences::POINT;
        if (kv->has_key(kTotalScoreKey)) {
            if (kv->get_int(kTotalScoreKey) < point) kv->set_int(kTotalScoreKey, point);
        } else {
            // The first fight ever opens the record with its own score: a best score that
            // ignores the first fight is wrong.
            kv->set_int(kTotalScoreKey, point);
        }
    }
    // 10.
    PlayerPreferences::instance->SetTotalGame();
    PlayerPreferences::instance->SetTotalGameSession();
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
    const bool from_fight = MainState->current_state() == 1;
    if (from_fight) mutable_time().set_time_scale(0.0f);
    if (mission::instance) mission::instance->openedFromFight = from_fight;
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
