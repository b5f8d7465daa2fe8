#include "rewards/end_game_controller.h"

#include <string>

#include "arena/environment_manager.h"
#include "game/gamemanager.h"
#include "platform/core/scene.h"
#include "platform/tween/object_tweens.h"
#include "progress/player_preferences.h"
#include "rewards/coin_spawner.h"
#include "rewards/result_screen_steps.h"

namespace dojo {

namespace {
constexpr float kCountUpSeconds = 1.5f;
}  // namespace

void EndGameController::on_created() {
    wait = 5.0f;
}

void EndGameController::on_enabled() {
    PlayerPreferences& prefs = *PlayerPreferences::instance;
    Gamemanager& manager = *Gamemanager::instance;

    // 1. Any slow motion left from the fight's finish ends here.
    mutable_time().set_time_scale(1.0f);
    manager.cam->timeScale = 1.0f;
    manager.cam->targetTimeScale = 1.0f;
    // 2.
    ClickcloseButton();
    // 3.
    if (manager.battleMode) prefs.SetBestScoreByMode(manager.GameType, PlayerPreferences::POINT);
    // 4.
    closeButton->set_active(false);
    result_screen::set_interactable(*collectButtonn, true);
    wait = 5.0f;
    EndGameCanvas->set_active(true);
    // 5.
    totalCoin->text = std::to_string(prefs.GetTotalCoin());
    Coin->text = std::to_string(PlayerPreferences::COIN);
    // 6.
    closeButton->transform().set_local_scale(platform::vec3::zero);
    closeButton->set_active(true);
    platform::tweens::scale(*closeButton, platform::vec3::one, 1.0f)
        .delay(1.0f)
        .ease(platform::Ease::OutBounce);
    // 7. and 8.
    if (result_screen::credit_fight_coins(*Coin, *totalCoin))
        start_routine(addCoin());
    else
        openButton();
}

void EndGameController::ClickcloseButton() {
    result_screen::show_buttons(*menuButton, *collectButtonn, false);
}

void EndGameController::openButton() {
    result_screen::show_buttons(*menuButton, *collectButtonn, true);
}

platform::Routine EndGameController::addCoin() {
    co_await platform::WaitForSeconds{kCountUpSeconds};
    // The total jumps in one step while the coins are still flying.
    result_screen::count_up(*totalCoin, *Coin);
    openButton();
}

void EndGameController::collectButton() {
    Gamemanager& manager = *Gamemanager::instance;
    result_screen::set_interactable(*collectButtonn, false);
    manager.AdjustCharacter();
    environmentManager::instance->GenerateEnvironment(manager.GameType);
    // A lost stage is replayed with the same fight type, a battle mode with the same mode.
    if (manager.battleMode)
        manager.StartGameBattleModeByType(manager.GameType);
    else
        manager.StartGameByType();
}

void EndGameController::clickMenuButton() {
    result_screen::set_interactable(*menuButton, false);
    BackMainMenu();
}

void EndGameController::BackMainMenu() {
    PlayerPreferences::instance->resetMissionfalse();
    Gamemanager::instance->MainState->change_state(0);
    result_screen::camera_to_menu(scene(), "EndGameController");
}

void EndGameController::closeEndButton() {
    EndGameCanvas->set_active(true);
    timerCanvas->set_active(false);
}

void EndGameController::ShowAdsButton() {
    // No coin doubling in this game: the button is there for the layout only.
}

}  // namespace dojo
